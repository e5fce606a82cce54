/*
 * Finds the fonts for the PDF through fontconfig and turns characters into glyph numbers and
 * advances with cairo. The constructor loads the main font into slot 0 of the font list, or leaves
 * an error text and an empty list. Lookups try slot 0 first and then ask fontconfig for a font
 * that has the character, which joins the list on first use. Fonts stay loaded until the
 * destructor, so an index handed out in a glyph remains valid for the object's life.
 */
#include "printer/pdf/pdf_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include "platform/text/sjis.h"

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a few bytes for good while it reads its configuration
// (at its first use); the leak checker of a sanitized build is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace pdf_printer {

namespace {

// The Japanese fonts of Debian's fonts-ipafont-* and fonts-ipaexfont-*
// packages, the first one found is used.
constexpr const char* kFamilies[] = {"IPAMincho", "IPAGothic", "IPAexMincho", "IPAexGothic"};

// A pattern can carry several family names, such as an English and a Japanese one, so each is
// compared, ignoring case. This check is needed because fontconfig answers a request for an absent
// family with its nearest substitute.
bool HasFamily(FcPattern* p, const char* family) {
  FcChar8* f = nullptr;
  for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &f) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(f), family) == 0) return true;
  return false;
}

// The best font for what is asked (which is used up); null when none.
FcPattern* Match(FcPattern* want) {
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result;
  FcPattern* got = FcFontMatch(nullptr, want, &result);
  FcPatternDestroy(want);
  return got;
}

}  // namespace

PdfFonts::PdfFonts(double size) : size_(size) {
  options_ = cairo_font_options_create();
  cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
  // Unrounded metrics keep the advances exact; the page drawer divides cell widths by them.
  cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
  if (!FcInit()) {
    error_ = "fontconfig cannot be set up";
    return;
  }
  for (const char* family : kFamilies) {
    FcPattern* want = FcPatternCreate();
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPattern* got = Match(want);
    // The list is still empty here, so a successful load gives index 0, the slot Find tries first.
    bool found = got && HasFamily(got, family) && Load(got) == 0;
    if (got) FcPatternDestroy(got);
    if (found) {
      family_ = family;
      return;
    }
  }
  // No IPA font: whatever fontconfig offers for Japanese.
  FcPattern* got = Match(FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja")));
  FcChar8* f = nullptr;
  if (got && Load(got) == 0 && FcPatternGetString(got, FC_FAMILY, 0, &f) == FcResultMatch)
    family_ = reinterpret_cast<const char*>(f);
  if (got) FcPatternDestroy(got);
  if (fonts_.empty()) error_ = "no font found (the package fonts-ipafont-mincho has the one meant)";
}

PdfFonts::~PdfFonts() {
  for (Font& f : fonts_) {
    cairo_scaled_font_destroy(f.scaled);
    cairo_font_face_destroy(f.face);
  }
  cairo_font_options_destroy(options_);
}

// Returns the existing index when the same face is already loaded, so fallbacks for many
// characters share one entry.
int PdfFonts::Load(void* pattern) {
  auto* p = static_cast<FcPattern*>(pattern);
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) return -1;
  FcPatternGetInteger(p, FC_INDEX, 0, &index);
  // One collection file can hold several faces, so the face number is part of the key.
  std::string key = std::string(reinterpret_cast<const char*>(file)) + "#" + std::to_string(index);
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].file == key) return static_cast<int>(i);
  Font f;
  f.file = key;
  f.face = cairo_ft_font_face_create_for_pattern(p);
  cairo_matrix_t em, device;
  // With the em scaled to size_ and an identity device matrix, advances come out in page units: at
  // size 192 a glyph one em wide advances 192, and a 240-unit cell stretches it by 1.25.
  cairo_matrix_init_scale(&em, size_, size_);
  cairo_matrix_init_identity(&device);
  f.scaled = cairo_scaled_font_create(f.face, &em, &device, options_);
  if (cairo_scaled_font_status(f.scaled) != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(f.scaled);
    cairo_font_face_destroy(f.face);
    return -1;
  }
  fonts_.push_back(f);
  return static_cast<int>(fonts_.size() - 1);
}

bool PdfFonts::GlyphIn(int font, char32_t cp, Glyph& g) {
  std::string utf8 = platform::EncodeUtf8(cp);
  cairo_glyph_t* glyphs = nullptr;
  int n = 0;
  cairo_status_t st = cairo_scaled_font_text_to_glyphs(fonts_[font].scaled, 0, 0, utf8.data(),
                                                       static_cast<int>(utf8.size()), &glyphs, &n,
                                                       nullptr, nullptr, nullptr);
  // Glyph 0 is the font's "missing character" shape, so it counts as not found.
  bool ok = st == CAIRO_STATUS_SUCCESS && n == 1 && glyphs[0].index != 0;
  if (ok) {
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(fonts_[font].scaled, glyphs, 1, &ext);
    g = Glyph{font, glyphs[0].index, ext.x_advance};
  }
  cairo_glyph_free(glyphs);
  return ok;
}

int PdfFonts::FallbackFor(char32_t cp) {
  FcPattern* want = FcPatternCreate();
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, cp);
  FcPatternAddCharSet(want, FC_CHARSET, chars);
  FcCharSetDestroy(chars);
  FcPattern* got = Match(want);
  if (!got) return -1;
  FcCharSet* has = nullptr;
  int font = -1;
  // The best match may still lack the character, so its character set is checked before loading.
  if (FcPatternGetCharSet(got, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, cp))
    font = Load(got);
  FcPatternDestroy(got);
  return font;
}

PdfFonts::Glyph PdfFonts::Find(char32_t cp) {
  auto known = known_.find(cp);
  if (known != known_.end()) return known->second;
  Glyph g;
  if (!fonts_.empty() && !GlyphIn(0, cp, g)) {
    int font = FallbackFor(cp);
    if (font < 0 || !GlyphIn(font, cp, g)) g = Glyph{};
  }
  // Failures are remembered too, with font -1, so a missing character costs only one fontconfig
  // search.
  known_[cp] = g;
  return g;
}

}  // namespace pdf_printer
