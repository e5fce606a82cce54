// The readers of the two command sets: each walks a byte stream once, front
// to back, and moves the print head. A command they do not know is skipped by
// its known length (or alone with its letter); a stream that ends inside a
// command ends the reading there.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "printer/pdf/page_model.h"
#include "printer/pdf/print_head.h"

namespace pdf_printer {

void ReadPcPr(std::string_view stream, PrintHead& head);
void ReadEscP(std::string_view stream, PrintHead& head, Document& doc);

// Bytes read front to back; nothing is ever read past the end.
class ByteReader {
 public:
  explicit ByteReader(std::string_view s) : s_(s) {}
  bool AtEnd() const { return i_ >= s_.size(); }
  bool Has(size_t n) const { return s_.size() - i_ >= n; }
  // The byte k places ahead, 0 past the end.
  uint8_t Peek(size_t k = 0) const { return Has(k + 1) ? static_cast<uint8_t>(s_[i_ + k]) : 0; }
  uint8_t Next() { return AtEnd() ? 0 : static_cast<uint8_t>(s_[i_++]); }
  void Skip(size_t n) { i_ += Has(n) ? n : s_.size() - i_; }
  void SkipToEnd() { i_ = s_.size(); }
  // The next n bytes, fewer at the end.
  std::string_view Take(size_t n) {
    std::string_view t = s_.substr(i_, n);
    i_ += t.size();
    return t;
  }
  // The bytes up to the first stop byte within limit bytes, the stop byte
  // consumed; false (nothing consumed) when there is none.
  bool TakeUntil(char stop, size_t limit, std::string_view& out) {
    size_t end = s_.substr(i_, limit).find(stop);
    if (end == std::string_view::npos) return false;
    out = s_.substr(i_, end);
    i_ += end + 1;
    return true;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// The second byte of a kanji pair begun by first; false (told in the notes,
// nothing consumed) when the stream ends or a control code comes instead.
bool KanjiSecondByte(ByteReader& r, PrintHead& head, uint8_t first, uint8_t& second);

// For the notes: "7F", and "ESC K" or "ESC 7Fh" for a command.
std::string HexByte(uint8_t b);
std::string CommandName(const char* prefix, uint8_t letter);

}  // namespace pdf_printer
