// The fonts the PDF is drawn with: a Japanese font from the system's
// fontconfig (IPA Mincho, else IPA Gothic), and for a character it lacks the
// font fontconfig offers for that character.
#pragma once
#include <cairo.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace pdf_printer {

class PdfFonts {
 public:
  // size: the em in the units the page is drawn in.
  explicit PdfFonts(double size);
  ~PdfFonts();
  PdfFonts(const PdfFonts&) = delete;
  PdfFonts& operator=(const PdfFonts&) = delete;

  // "" when a font was found, else why not.
  const std::string& error() const { return error_; }
  const std::string& family() const { return family_; }

  struct Glyph {
    int font = -1;  // -1: no font has the character
    unsigned long index = 0;
    double advance = 0;
  };
  Glyph Find(char32_t cp);
  cairo_font_face_t* Face(int font) const { return fonts_[font].face; }
  double size() const { return size_; }

 private:
  struct Font {
    std::string file;
    cairo_font_face_t* face = nullptr;
    cairo_scaled_font_t* scaled = nullptr;
  };
  int Load(void* pattern);  // an FcPattern from a match; the font's index or -1
  int FallbackFor(char32_t cp);
  bool GlyphIn(int font, char32_t cp, Glyph& g);

  double size_;
  std::string error_, family_;
  std::vector<Font> fonts_;
  cairo_font_options_t* options_ = nullptr;
  std::unordered_map<char32_t, Glyph> known_;
};

}  // namespace pdf_printer
