// The page model drawn into a PDF with cairo: characters as text in the
// Japanese font, user-defined characters as their dots.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>
#include <string>

#include "platform/host/host.h"
#include "platform/text/sjis.h"
#include "printer/pdf/command_sets.h"
#include "printer/pdf/pdf_fonts.h"
#include "printer/pdf/pdf_printer.h"
#include "printer/pdf/print_head.h"

namespace pdf_printer {

namespace {

// Continuous paper has a strip of sprocket holes on either side; the head's
// column 0 stands right inside the left one. On the 15-inch paper the fold
// then falls 7 inches from column 0 (kFold), where the booklet's right page
// starts.
constexpr int kStrip = kInch / 2;
constexpr double kPoint = 72.0 / kInch;
// The baseline lies this far down the em (the ideographic em box).
constexpr double kAscent = 0.88;

struct Sink {
  int fd = -1;
  std::string* out = nullptr;
  std::string error;
};

cairo_status_t WriteOut(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  std::string_view bytes(reinterpret_cast<const char*>(data), length);
  if (sink->out) {
    sink->out->append(bytes);
    return CAIRO_STATUS_SUCCESS;
  }
  if (int e = sink->error.empty() ? platform::WriteAll(sink->fd, bytes) : 0)
    sink->error = std::string("cannot write the PDF: ") + std::strerror(e);
  return sink->error.empty() ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Draws the pages; consecutive characters of one font and one shape on one
// line go out as one text run.
class PageDrawer {
 public:
  PageDrawer(cairo_t* cr, PdfFonts& fonts, const Document& doc)
      : cr_(cr), fonts_(fonts), doc_(doc) {}
  void Draw(const Page& page);
  long missing = 0;  // characters no font has

 private:
  void Character(const Mark& m);
  void Dots(const Mark& m);
  void Flush();

  cairo_t* cr_;
  PdfFonts& fonts_;
  const Document& doc_;
  int font_ = -1;
  double baseline_ = 0, sx_ = 1;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::string utf8_;
};

void PageDrawer::Draw(const Page& page) {
  for (const Mark& m : page.marks) {
    if (m.pattern >= 0)
      Dots(m);
    else
      Character(m);
  }
  Flush();
}

void PageDrawer::Character(const Mark& m) {
  PdfFonts::Glyph g = fonts_.Find(m.cp);
  if (g.font < 0) {
    ++missing;
    return;
  }
  // The glyph is the height of the head's 24 dots and as wide as its cell:
  // a 24-dot character and the spacing beside it. Glyphs that meet leave no
  // gaps, so that the text reads back as words; line drawing joins up.
  double sx = g.advance > 0 ? m.width / g.advance : 1;
  double baseline = m.y + kAscent * fonts_.size();
  if (g.font != font_ || baseline != baseline_ || sx != sx_) Flush();
  font_ = g.font;
  baseline_ = baseline;
  sx_ = sx;
  std::string text = platform::EncodeUtf8(m.cp);
  glyphs_.push_back(cairo_glyph_t{g.index, static_cast<double>(m.x), baseline});
  clusters_.push_back(cairo_text_cluster_t{static_cast<int>(text.size()), 1});
  utf8_ += text;
}

void PageDrawer::Flush() {
  if (glyphs_.empty()) return;
  cairo_matrix_t em;
  cairo_matrix_init(&em, sx_ * fonts_.size(), 0, 0, fonts_.size(), 0, 0);
  cairo_set_font_face(cr_, fonts_.Face(font_));
  cairo_set_font_matrix(cr_, &em);
  cairo_show_text_glyphs(cr_, utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(),
                         static_cast<int>(glyphs_.size()), clusters_.data(),
                         static_cast<int>(clusters_.size()), cairo_text_cluster_flags_t{});
  glyphs_.clear();
  clusters_.clear();
  utf8_.clear();
}

void PageDrawer::Dots(const Mark& m) {
  const DotPattern& p = doc_.patterns[static_cast<size_t>(m.pattern)];
  for (int col = 0; col < 24; ++col)
    for (int row = 0; row < 24; ++row)
      if (p[static_cast<size_t>(col * 3 + row / 8)] & (0x80 >> (row % 8)))
        cairo_rectangle(cr_, m.x + (m.dot_left + col) * kDot, m.y + row * kDot, kDot, kDot);
  cairo_fill(cr_);
}

std::string WritePdf(const Document& doc, PdfFonts& fonts, Sink& sink,
                     std::vector<std::string>& notes) {
  double width = (doc.extent >= kFold ? 15 : 10) * kInch * kPoint;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(WriteOut, &sink, width, 11 * kInch * kPoint);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "velk print-pdf");
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kPoint, kPoint);
  cairo_translate(cr, kStrip, 0);
  cairo_set_source_rgb(cr, 0, 0, 0);
  PageDrawer drawer(cr, fonts, doc);
  for (const Page& page : doc.pages) {
    cairo_pdf_surface_set_size(surface, width, page.length * kPoint);
    drawer.Draw(page);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_status_t st = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (drawer.missing > 0)
    notes.push_back("characters without a glyph in any font: " + std::to_string(drawer.missing));
  if (st == CAIRO_STATUS_SUCCESS) return "";
  return sink.error.empty() ? std::string("cannot make the PDF: ") + cairo_status_to_string(st)
                            : sink.error;
}

RenderResult Render(std::string_view stream, CommandSet set, Sink& sink) {
  RenderResult result;
  Document doc;
  PrintHead head(doc);
  std::vector<std::string_view> jobs =
      set == CommandSet::kAuto ? SplitJobs(stream) : std::vector<std::string_view>{stream};
  for (std::string_view job : jobs) {
    CommandSet job_set = set == CommandSet::kAuto ? DetectCommandSet(job) : set;
    if (result.set == CommandSet::kAuto)
      result.set = job_set;
    else if (job_set != result.set)
      result.mixed = true;
    if (job_set == CommandSet::kEscP)
      ReadEscP(job, head, doc);
    else
      ReadPcPr(job, head);
  }
  head.Finish();
  result.pages = static_cast<int>(doc.pages.size());
  result.notes = doc.notes;
  PdfFonts fonts(kCellHeight);
  result.error = fonts.error();
  if (!result.error.empty()) return result;
  if (fonts.family().rfind("IPA", 0) != 0)
    result.notes.push_back("no IPA font: drawn with " + fonts.family());
  result.error = WritePdf(doc, fonts, sink, result.notes);
  return result;
}

}  // namespace

RenderResult RenderPdf(std::string_view stream, CommandSet set, int fd) {
  Sink sink;
  sink.fd = fd;
  return Render(stream, set, sink);
}

RenderResult RenderPdf(std::string_view stream, CommandSet set, std::string& pdf) {
  Sink sink;
  sink.out = &pdf;
  pdf.clear();
  return Render(stream, set, sink);
}

}  // namespace pdf_printer
