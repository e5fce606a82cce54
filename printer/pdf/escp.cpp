// Epson ESC/P with its kanji commands. How each command is read is listed in
// the README ("Print to PDF"); in short: FS & and FS . switch kanji mode on
// and off, inside it two bytes are a JIS code, drawn in a cell of 24 dots and
// the FS S spacing on either side; FS 2 defines a character by its dots.
#include <map>
#include <string>

#include "printer/pdf/characters.h"
#include "printer/pdf/command_sets.h"

namespace pdf_printer {

namespace {

constexpr int kPica = kInch / 10;
constexpr int kElite = kInch / 12;
constexpr int kFifteen = kInch / 15;

class EscPReader {
 public:
  EscPReader(std::string_view s, PrintHead& head, Document& doc) : r_(s), head_(head), doc_(doc) {}
  void Run();

 private:
  void Control(uint8_t b);
  void Escape();
  void EscapeMotion(uint8_t c);
  bool SkipCommand(uint8_t c);
  void FileSeparator();
  void Kanji(uint8_t first);
  void Reset();
  void TabStops();
  void DefineCharacter();
  // The byte after a command, false (and the reading ended) when the stream
  // has no more.
  bool Param(uint8_t& v, const char* prefix, uint8_t letter);
  bool SkipBytes(size_t n, const char* prefix, uint8_t letter);
  // A column of the pitch, without and with enlargement.
  int Pitch() const;
  int Magnify() const { return wide_ || wide_line_ ? 2 : 1; }
  int KanjiWidth() const { return (kanji_left_ + 24 + kanji_right_) * kDot; }

  ByteReader r_;
  PrintHead& head_;
  Document& doc_;
  int base_ = kPica;
  bool condensed_ = false, wide_ = false, wide_line_ = false;
  bool kanji_ = false, letter_quality_ = false;
  int kanji_left_ = 3, kanji_right_ = 3;  // dots beside a kanji (1/6 inch in all)
  std::map<int, int> defined_;            // JIS code -> index of its dot pattern
};

int EscPReader::Pitch() const {
  if (!condensed_ || base_ == kFifteen) return base_;
  return base_ == kElite ? kInch / 20 : kInch * 7 / 120;  // 20 or 17 characters per inch
}

void EscPReader::Run() {
  while (!r_.AtEnd()) {
    uint8_t b = r_.Next();
    if (b == 0x1B)
      Escape();
    else if (b == 0x1C)
      FileSeparator();
    else if (b < 0x20)
      Control(b);
    else if (b == 0x7F)
      continue;
    else if (kanji_)
      Kanji(b);
    else
      head_.Print(AnkCharacter(b), Pitch() * Magnify());
  }
}

void EscPReader::Control(uint8_t b) {
  switch (b) {
    case 0x0D: head_.CarriageReturn(); break;
    case 0x0A:
    case 0x0B:
      wide_line_ = false;
      head_.LineFeed();
      break;
    case 0x0C:
      wide_line_ = false;
      head_.FormFeed();
      break;
    case 0x09: head_.Tab(); break;
    case 0x08: head_.MoveTo(head_.x() - Pitch() * Magnify()); break;
    case 0x0E: wide_line_ = true; break;
    case 0x14: wide_line_ = false; break;
    case 0x0F: condensed_ = true; break;
    case 0x12: condensed_ = false; break;
    default: break;  // the other control codes print nothing
  }
}

void EscPReader::Kanji(uint8_t first) {
  uint8_t second = 0;
  if (!KanjiSecondByte(r_, head_, first, second)) return;
  auto defined = defined_.find(first << 8 | second);
  if (defined != defined_.end())
    return head_.PrintPattern(defined->second, KanjiWidth(), kanji_left_);
  char32_t cp = KanjiCharacter(first, second, false);
  if (cp == 0)
    head_.Note("kanji codes outside the character set", "JIS " + HexByte(first) + HexByte(second));
  head_.Print(cp ? cp : U' ', KanjiWidth());
}

bool EscPReader::Param(uint8_t& v, const char* prefix, uint8_t letter) {
  if (r_.AtEnd()) {
    head_.Note("commands cut off by the end of the stream", CommandName(prefix, letter));
    return false;
  }
  v = r_.Next();
  return true;
}

bool EscPReader::SkipBytes(size_t n, const char* prefix, uint8_t letter) {
  if (!r_.Has(n)) {
    head_.Note("commands cut off by the end of the stream", CommandName(prefix, letter));
    r_.SkipToEnd();
    return false;
  }
  r_.Skip(n);
  return true;
}

void EscPReader::Escape() {
  uint8_t c = 0, n = 0;
  if (!Param(c, "ESC", 0)) return;
  switch (c) {
    case '@': Reset(); break;
    case 'M': base_ = kElite; break;
    case 'P': base_ = kPica; break;
    case 'g': base_ = kFifteen; break;
    case 0x0F: condensed_ = true; break;
    case 0x0E: wide_line_ = true; break;
    case 'W':
      if (Param(n, "ESC", c)) wide_ = n == 1 || n == '1';
      break;
    case '!':
      if (!Param(n, "ESC", c)) break;
      base_ = n & 0x01 ? kElite : kPica;
      condensed_ = n & 0x04;
      wide_ = n & 0x20;
      break;
    case 'x':
      if (Param(n, "ESC", c)) letter_quality_ = n & 1;
      break;
    case 'D': TabStops(); break;
    default: EscapeMotion(c); break;
  }
}

// Page format, spacing and head motion; the rest is skipped.
void EscPReader::EscapeMotion(uint8_t c) {
  uint8_t n = 0, m = 0;
  switch (c) {
    case 'C':  // page length: ESC C n lines, ESC C 0 n inches
      if (!Param(n, "ESC", c)) break;
      if (n != 0)
        head_.SetPageLength(n * head_.line_spacing, 0, 0);
      else if (Param(m, "ESC", c) && m != 0)
        head_.SetPageLength(m * kInch, 0, 0);
      break;
    case 'N':
      if (Param(n, "ESC", c)) head_.SetBottomSkip(n * head_.line_spacing);
      break;
    case 'O': head_.SetBottomSkip(0); break;
    case 'l':
      if (Param(n, "ESC", c)) head_.SetLeftMargin(n * Pitch());
      break;
    case 'Q':
      if (Param(n, "ESC", c)) head_.SetRightMargin(n * Pitch());
      break;
    case '3':
      if (Param(n, "ESC", c)) head_.line_spacing = n * kDot;
      break;
    case '+':
      if (Param(n, "ESC", c)) head_.line_spacing = n * kInch / 360;
      break;
    case 'A':
      if (Param(n, "ESC", c)) head_.line_spacing = n * kInch / 60;
      break;
    case '2': head_.line_spacing = kInch / 6; break;
    case '0': head_.line_spacing = kInch / 8; break;
    case '1': head_.line_spacing = kInch * 7 / 72; break;
    case 'J':
      if (Param(n, "ESC", c)) head_.Feed(n * kDot, false);
      break;
    case 'j':
      if (Param(n, "ESC", c)) head_.Feed(-n * kDot, false);
      break;
    case '$':
      if (Param(n, "ESC", c) && Param(m, "ESC", c))
        head_.MoveTo(head_.left_margin() + (n + 256 * m) * kInch / 60);
      break;
    case '\\':
      if (Param(n, "ESC", c) && Param(m, "ESC", c))
        head_.MoveTo(head_.x() +
                     static_cast<int16_t>(n | m << 8) * (letter_quality_ ? kDot : kInch / 120));
      break;
    default:
      if (!SkipCommand(c)) head_.Note("unknown commands skipped", CommandName("ESC", c));
      break;
  }
}

// Commands that change nothing on the page: skipped by their length. False
// for a command not known at all.
bool EscPReader::SkipCommand(uint8_t c) {
  uint8_t m = 0, lo = 0, hi = 0;
  switch (c) {
    case '*': {  // bit image: m nL nH, then 1, 3 or 6 bytes a column
      if (!Param(m, "ESC", c) || !Param(lo, "ESC", c) || !Param(hi, "ESC", c)) return true;
      size_t per = m >= 71 ? 6 : m >= 32 ? 3 : 1;
      if (SkipBytes(per * (lo + 256u * hi), "ESC", c)) head_.Note("bit images not drawn", "ESC *");
      return true;
    }
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':
    case '^':
    case '(': {
      if (c == '^' || c == '(') SkipBytes(1, "ESC", c);
      if (!Param(lo, "ESC", c) || !Param(hi, "ESC", c)) return true;
      size_t n = (lo + 256u * hi) * (c == '^' ? 2 : 1);
      if (SkipBytes(n, "ESC", c) && c != '(')
        head_.Note("bit images not drawn", CommandName("ESC", c));
      return true;
    }
    case '&': {  // ESC & 0 n m, then per character a0 a1 a2 and a1 columns of 3 bytes
      if (!SkipBytes(1, "ESC", c) || !Param(lo, "ESC", c) || !Param(hi, "ESC", c)) return true;
      for (int k = lo; k <= hi; ++k) {
        uint8_t a0 = 0, a1 = 0, a2 = 0;
        if (!Param(a0, "ESC", c) || !Param(a1, "ESC", c) || !Param(a2, "ESC", c)) return true;
        if (!SkipBytes(3u * a1, "ESC", c)) return true;
      }
      return true;
    }
    case 'B':
    case 'b': {  // vertical tabs, up to 16 and a NUL
      if (c == 'b' && !SkipBytes(1, "ESC", c)) return true;
      std::string_view list;
      if (!r_.TakeUntil('\0', 17, list)) SkipBytes(r_.Has(17) ? 16 : 17, "ESC", c);
      return true;
    }
    case ':': SkipBytes(3, "ESC", c); return true;
    case 'X': SkipBytes(3, "ESC", c); return true;
    case 'c':
    case 'e':
    case 'f': SkipBytes(2, "ESC", c); return true;
    case 't':
    case 'R':
    case 'k':
    case 'p':
    case 'q':
    case 'r':
    case 'S':
    case 'U':
    case 'a':
    case '-':
    case 'w':
    case ' ':
    case '/':
    case 'I':
    case 'i':
    case 's':
    case 'm':
    case '%':
    case 'h':
    case 0x19: SkipBytes(1, "ESC", c); return true;
    case 'E':
    case 'F':
    case 'G':
    case 'H':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
    case '<':
    case 'T':
    case '#':
    case '=':
    case '>': return true;
    default: return false;
  }
}

void EscPReader::FileSeparator() {
  uint8_t c = 0, a = 0, b = 0;
  if (!Param(c, "FS", 0)) return;
  switch (c) {
    case '&': kanji_ = true; break;
    case '.': kanji_ = false; break;
    case 'S':
      if (Param(a, "FS", c) && Param(b, "FS", c)) {
        kanji_left_ = a;
        kanji_right_ = b;
      }
      break;
    case '2': DefineCharacter(); break;
    case 'T': SkipBytes(2, "FS", c); break;
    case '!':
    case '-':
    case 'W':
    case 'r':
    case 'x':
    case 'k':
    case 'C': SkipBytes(1, "FS", c); break;
    case 'J':
    case 'K': break;  // vertical and horizontal writing: lines are printed across
    default: head_.Note("unknown commands skipped", CommandName("FS", c)); break;
  }
}

void EscPReader::DefineCharacter() {
  if (!r_.Has(2 + 72)) {
    head_.Note("commands cut off by the end of the stream", "FS 2");
    r_.SkipToEnd();
    return;
  }
  uint8_t j1 = r_.Next(), j2 = r_.Next();
  std::string_view dots = r_.Take(72);
  DotPattern p;
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(dots[i]);
  defined_[j1 << 8 | j2] = static_cast<int>(doc_.patterns.size());
  doc_.patterns.push_back(p);
}

void EscPReader::TabStops() {
  // Up to 32 columns of the pitch of the moment, ascending, ended by NUL.
  std::vector<int> stops;
  int previous = 0;
  for (int k = 0; k < 32; ++k) {
    uint8_t n = 0;
    if (!Param(n, "ESC", 'D')) return;
    if (n == 0 || n <= previous) break;
    stops.push_back(head_.left_margin() + n * Pitch());
    previous = n;
  }
  if (stops.size() == 32 && r_.Peek() == 0 && !r_.AtEnd()) r_.Next();
  head_.SetTabs(stops);
}

void EscPReader::Reset() {
  base_ = kPica;
  condensed_ = wide_ = wide_line_ = kanji_ = false;
  kanji_left_ = kanji_right_ = 3;
  head_.line_spacing = kInch / 6;
  head_.SetLeftMargin(0);
  head_.ClearRightMargin();
}

}  // namespace

void ReadEscP(std::string_view stream, PrintHead& head, Document& doc) {
  EscPReader(stream, head, doc).Run();
}

}  // namespace pdf_printer
