// Reading a PDF back with Debian's poppler-utils: its text page by page
// (pdftotext -layout), its words with their boxes (pdftotext -bbox), its page
// count (pdfinfo), and a page as pixels (pdftoppm, read with cairo).
#pragma once
#include <cairo.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tmux.h"

namespace pdf_test {

inline bool HavePoppler() {
  return std::system(
             "{ command -v pdftotext && command -v pdftoppm && command -v pdfinfo; } >/dev/null "
             "2>&1") == 0;
}

// Each page's non-empty lines, runs of blanks made one blank.
inline std::vector<std::vector<std::string>> PageLines(const std::string& pdf) {
  std::string all =
      testsupport::RunCapture("pdftotext -layout " + testsupport::ShellQuote(pdf) + " -");
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  auto end_line = [&] {
    std::string clean = std::regex_replace(line, std::regex(" +"), " ");
    clean = std::regex_replace(clean, std::regex("^ | $"), "");
    if (!clean.empty()) pages.back().push_back(clean);
    line.clear();
  };
  for (char c : all) {
    if (c == '\n') {
      end_line();
    } else if (c == '\f') {
      end_line();
      pages.emplace_back();
    } else {
      line += c;
    }
  }
  end_line();
  if (pages.back().empty()) pages.pop_back();  // after the last page's form feed
  return pages;
}

struct Word {
  double x0, y0, x1, y1;
  std::string text;
};
struct PageWords {
  double width = 0, height = 0;
  std::vector<Word> words;
  // The first word with this text; a word of nothing when there is none.
  Word Find(const std::string& text) const {
    for (const Word& w : words)
      if (w.text == text) return w;
    return Word{-1, -1, -1, -1, ""};
  }
};

inline std::vector<PageWords> Words(const std::string& pdf) {
  std::string html =
      testsupport::RunCapture("pdftotext -bbox " + testsupport::ShellQuote(pdf) + " -");
  std::vector<PageWords> pages;
  std::regex item(
      R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (std::sregex_iterator m(html.begin(), html.end(), item), end; m != end; ++m) {
    if ((*m)[1].matched) {
      pages.push_back(PageWords{std::stod((*m)[1]), std::stod((*m)[2]), {}});
    } else if (!pages.empty()) {
      pages.back().words.push_back(Word{std::stod((*m)[3]), std::stod((*m)[4]), std::stod((*m)[5]),
                                        std::stod((*m)[6]), (*m)[7]});
    }
  }
  return pages;
}

inline int PageCount(const std::string& pdf) {
  std::istringstream info(
      testsupport::RunCapture("pdfinfo " + testsupport::ShellQuote(pdf) + " 2>/dev/null"));
  for (std::string line; std::getline(info, line);)
    if (line.rfind("Pages:", 0) == 0) return std::atoi(line.c_str() + 6);
  return -1;
}

// The top left corner of the first page at dpi dots per inch, as grey levels
// 0 (black) to 255.
class Pixels {
 public:
  Pixels(const std::string& pdf, int dpi, int width, int height, const std::string& out_base) {
    std::string cmd = "pdftoppm -png -singlefile -f 1 -l 1 -r " + std::to_string(dpi) +
                      " -x 0 -y 0 -W " + std::to_string(width) + " -H " + std::to_string(height) +
                      " " + testsupport::ShellQuote(pdf) + " " + testsupport::ShellQuote(out_base);
    if (std::system(cmd.c_str()) != 0) return;
    cairo_surface_t* png = cairo_image_surface_create_from_png((out_base + ".png").c_str());
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
      cairo_surface_t* grey = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
      cairo_t* cr = cairo_create(grey);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      cairo_set_source_surface(cr, png, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
      cairo_surface_flush(grey);
      width_ = width;
      height_ = height;
      const unsigned char* data = cairo_image_surface_get_data(grey);
      int stride = cairo_image_surface_get_stride(grey);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const unsigned char* p = data + y * stride + x * 4;
          grey_.push_back(static_cast<unsigned char>((p[0] + p[1] + p[2]) / 3));
        }
      cairo_surface_destroy(grey);
    }
    cairo_surface_destroy(png);
  }
  bool ok() const { return !grey_.empty(); }
  // The mean grey of the n x n block with its top left at x, y.
  int Block(int x, int y, int n) const {
    int sum = 0;
    for (int dy = 0; dy < n; ++dy)
      for (int dx = 0; dx < n; ++dx) sum += grey_[static_cast<size_t>((y + dy) * width_ + x + dx)];
    return sum / (n * n);
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> grey_;
};

}  // namespace pdf_test
