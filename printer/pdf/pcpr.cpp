// The NEC PC-PR201 command set. How each command is read is listed in the
// README ("Print to PDF"); in short: ESC K and ESC H switch kanji mode on and
// off, a pitch command (ESC N, E, Q, P) also ends it; inside kanji mode 00h
// and a byte is a half-width character and two bytes from 21h are a JIS code.
#include <string>

#include "printer/pdf/characters.h"
#include "printer/pdf/command_sets.h"

namespace pdf_printer {

namespace {

constexpr int kPica = kInch / 10;
constexpr int kElite = kInch / 12;
constexpr int kCondensed = kInch * 7 / 120;  // 17 characters per inch
constexpr int kSixth = kInch / 6;            // one line of 1/6 inch
// Numbers in a list ("004,085.") run to the full stop within this many bytes.
constexpr size_t kListLimit = 400;

// The numbers of a list like "004,085", in order; a field without digits
// gives -1.
std::vector<int> Numbers(std::string_view list) {
  std::vector<int> out;
  int n = -1;
  for (size_t i = 0; i <= list.size(); ++i) {
    char c = i < list.size() ? list[i] : ',';
    if (c >= '0' && c <= '9') {
      n = (n < 0 ? 0 : n) * 10 + (c - '0');
      if (n > 99999) n = 99999;
    } else if (c == ',') {
      out.push_back(n);
      n = -1;
    }
  }
  return out;
}

class PcPrReader {
 public:
  PcPrReader(std::string_view s, PrintHead& head) : r_(s), head_(head) {}
  void Run();

 private:
  void Control(uint8_t b);
  void Escape();
  void Kanji(uint8_t first);
  void Ank(uint8_t code) { head_.Print(AnkCharacter(code), Column()); }
  int Column() const { return pitch_ * (double_width_ ? 2 : 1); }
  void SetPitch(int pitch) {
    pitch_ = pitch;
    kanji_ = false;
  }
  bool Digits(size_t n, int& value, uint8_t letter);
  bool List(std::vector<int>& numbers, uint8_t letter);
  void TabStops(bool set, uint8_t letter);
  void PageFormat(uint8_t letter);
  void Image(size_t bytes_per_column, uint8_t letter);
  void Cut(uint8_t letter) {
    head_.Note("commands cut off by the end of the stream", CommandName("ESC", letter));
    r_.SkipToEnd();
  }

  ByteReader r_;
  PrintHead& head_;
  int pitch_ = kPica;
  bool kanji_ = false;
  bool double_width_ = false;
};

void PcPrReader::Run() {
  while (!r_.AtEnd()) {
    uint8_t b = r_.Next();
    if (b == 0x1B) {
      Escape();
    } else if (kanji_ && b == 0x00) {
      if (r_.AtEnd())
        head_.Note("characters cut off by the end of the stream", "00h");
      else
        Ank(r_.Next());
    } else if (b < 0x20) {
      Control(b);
    } else if (kanji_) {
      Kanji(b);
    } else {
      Ank(b);
    }
  }
}

void PcPrReader::Control(uint8_t b) {
  switch (b) {
    case 0x0D: head_.CarriageReturn(); break;
    case 0x0A:
    case 0x0B: head_.LineFeed(); break;
    case 0x0C: head_.FormFeed(); break;
    case 0x09: head_.Tab(); break;
    case 0x08: head_.MoveTo(head_.x() - Column()); break;
    case 0x0E: double_width_ = true; break;
    case 0x0F: double_width_ = false; break;
    default: break;  // the other control codes print nothing
  }
}

void PcPrReader::Kanji(uint8_t first) {
  uint8_t second = 0;
  if (!KanjiSecondByte(r_, head_, first, second)) return;
  char32_t cp = KanjiCharacter(first, second, true);
  if (cp == 0)
    head_.Note("kanji codes outside the character set", "JIS " + HexByte(first) + HexByte(second));
  head_.Print(cp ? cp : U' ', 2 * Column());
}

void PcPrReader::Escape() {
  if (r_.AtEnd()) {
    head_.Note("commands cut off by the end of the stream", CommandName("ESC", 0));
    return;
  }
  uint8_t c = r_.Next();
  int n = 0;
  switch (c) {
    case 'K': kanji_ = true; break;
    case 'H': kanji_ = false; break;
    case 'N':
    case 'P': SetPitch(kPica); break;
    case 'E': SetPitch(kElite); break;
    case 'Q': SetPitch(kCondensed); break;
    case '(': TabStops(true, c); break;
    case ')': TabStops(false, c); break;
    case 'L':
      if (Digits(3, n, c)) head_.SetLeftMargin(n * pitch_);
      break;
    case '/':
      if (Digits(3, n, c)) head_.SetRightMargin(n * pitch_);
      break;
    case 'T':
      if (Digits(2, n, c)) head_.line_spacing = n * kInch / 120;
      break;
    case 'A': head_.line_spacing = kSixth; break;
    case 'B': head_.line_spacing = kInch / 8; break;
    case 'v': PageFormat(c); break;
    case 'F':
      if (Digits(4, n, c)) head_.MoveTo(head_.left_margin() + n * kInch / 160);
      break;
    case 'S': Image(1, c); break;
    case 'I': Image(2, c); break;
    case 'J': Image(3, c); break;
    case 'c':  // ESC c 1: reset
      if (!r_.Has(1)) return Cut(c);
      r_.Next();
      pitch_ = kPica;
      kanji_ = double_width_ = false;
      head_.line_spacing = kSixth;
      break;
    case 'e':  // enlargement: two bytes
      if (!r_.Has(2)) return Cut(c);
      r_.Skip(2);
      break;
    case 'X':
    case 'Y':
    case '!':
    case '"':
    case '>':
    case ']':
    case '&':
    case '$': break;  // underline, bold, print direction, kana sets: no effect on the page's layout
    default: head_.Note("unknown commands skipped", CommandName("ESC", c)); break;
  }
}

bool PcPrReader::Digits(size_t n, int& value, uint8_t letter) {
  if (!r_.Has(n)) {
    Cut(letter);
    return false;
  }
  std::vector<int> v = Numbers(r_.Take(n));
  value = v.empty() || v[0] < 0 ? 0 : v[0];
  return true;
}

bool PcPrReader::List(std::vector<int>& numbers, uint8_t letter) {
  std::string_view list;
  if (r_.TakeUntil('.', kListLimit, list)) {
    numbers = Numbers(list);
    return true;
  }
  if (!r_.Has(kListLimit))
    Cut(letter);
  else
    head_.Note("unknown commands skipped", CommandName("ESC", letter) + " without its full stop");
  return false;
}

void PcPrReader::TabStops(bool set, uint8_t letter) {
  std::vector<int> numbers;
  if (!List(numbers, letter)) return;
  // Columns count from 1 at the left margin, in the pitch of the moment.
  std::vector<int> stops;
  for (int col : numbers)
    if (col >= 1) stops.push_back(head_.left_margin() + (col - 1) * pitch_);
  if (set)
    head_.SetTabs(stops);
  else
    head_.ClearTabs(stops);
}

void PcPrReader::PageFormat(uint8_t letter) {
  // ESC v length,bottom,top. in lines of 1/6 inch.
  std::vector<int> f;
  if (!List(f, letter)) return;
  auto field = [&](size_t i, int otherwise) {
    return i < f.size() && f[i] >= 0 ? f[i] * kSixth : otherwise;
  };
  head_.SetPageLength(field(0, head_.page_length()), field(2, 0), field(1, 0));
}

void PcPrReader::Image(size_t bytes_per_column, uint8_t letter) {
  int columns = 0;
  if (!Digits(4, columns, letter)) return;
  size_t bytes = static_cast<size_t>(columns) * bytes_per_column;
  if (!r_.Has(bytes)) return Cut(letter);
  r_.Skip(bytes);
  head_.Note("bit images not drawn", CommandName("ESC", letter));
}

}  // namespace

void ReadPcPr(std::string_view stream, PrintHead& head) { PcPrReader(stream, head).Run(); }

}  // namespace pdf_printer
