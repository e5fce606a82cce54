// Text form of the hand-over block: a header with a version, the mode, each
// string with its byte length, the edited lines with their count, and a
// check sum over everything before it. Any deviation reads as an empty block.
#include "platform/start/handover.h"

#include <charconv>
#include <cstdio>

#include "platform/host/host.h"

namespace platform {
namespace {

constexpr std::string_view kHeader = "VELK-HANDOVER 1\n";
// Both limits are checked on reading only: a block beyond them still encodes, but decodes as an
// empty one.
constexpr size_t kMaxString = 1 << 20;
constexpr size_t kMaxLines = 10000;

// "abc" becomes "3:abc" and a newline. Since the length comes first, the string itself may hold
// colons, newlines or zero bytes.
void PutString(std::string& out, const std::string& s) {
  out += std::to_string(s.size());
  out += ':';
  out += s;
  out += '\n';
}

// Reads forward through a view it does not own, so the text must outlive it. String can fail with
// its length already consumed; the caller must then give up, not try another form.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  bool Literal(std::string_view lit) {
    if (s_.substr(i_, lit.size()) != lit) return false;
    i_ += lit.size();
    return true;
  }
  // A decimal number ending at stop.
  bool Number(long long& v, char stop) {
    size_t j = s_.find(stop, i_);
    // An empty number is refused, and at most 12 characters cannot overflow a long long.
    if (j == std::string_view::npos || j == i_ || j - i_ > 12) return false;
    auto [p, ec] = std::from_chars(s_.data() + i_, s_.data() + j, v);
    // The digits must reach right up to stop, so "12x" before it is refused.
    if (ec != std::errc() || p != s_.data() + j) return false;
    i_ = j + 1;
    return true;
  }
  bool String(std::string& out) {
    long long n;
    if (!Number(n, ':') || n < 0 || static_cast<size_t>(n) > kMaxString) return false;
    // The 1 is the closing newline. For "3:abc" and its newline, 4 bytes remain after the colon
    // and 4 are needed. The subtraction cannot wrap, as i_ never passes the end.
    if (s_.size() - i_ < static_cast<size_t>(n) + 1) return false;
    out.assign(s_.substr(i_, static_cast<size_t>(n)));
    i_ += static_cast<size_t>(n);
    return Literal("\n");
  }
  size_t Pos() const { return i_; }
  bool AtEnd() const { return i_ == s_.size(); }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

// The order of the fields is the format: DecodeHandOver must read them in the same order.
std::string EncodeHandOver(const HandOverBlock& b) {
  std::string out(kHeader);
  out += std::to_string(b.HandOverMode) + "\n";
  for (const std::string* s :
       {&b.HandOverViewFile, &b.HandOverFileName, &b.Slot4, &b.Slot5, &b.ReturnProgram})
    PutString(out, *s);
  out += std::to_string(b.EditedLines.size()) + "\n";
  for (const std::string& l : b.EditedLines) PutString(out, l);
  char sum[16];
  // Taken before "END " is appended, so the sum covers exactly the bytes the reader hashes up to
  // its own position there.
  std::snprintf(sum, sizeof sum, "%08x", Fnv1a(out));
  out += "END ";
  out += sum;
  out += "\n";
  return out;
}

HandOverBlock DecodeHandOver(std::string_view text) {
  HandOverBlock b;
  Reader r(text);
  long long mode, count;
  if (!r.Literal(kHeader) || !r.Number(mode, '\n') || mode < INT16_MIN || mode > INT16_MAX)
    return {};
  b.HandOverMode = static_cast<int16_t>(mode);
  for (std::string* s :
       {&b.HandOverViewFile, &b.HandOverFileName, &b.Slot4, &b.Slot5, &b.ReturnProgram})
    if (!r.String(*s)) return {};
  if (!r.Number(count, '\n') || count < 0 || static_cast<size_t>(count) > kMaxLines) return {};
  // The count is checked first, so a damaged one cannot ask for more than kMaxLines strings.
  b.EditedLines.resize(static_cast<size_t>(count));
  for (std::string& l : b.EditedLines)
    if (!r.String(l)) return {};
  size_t body = r.Pos();
  char sum[16];
  std::snprintf(sum, sizeof sum, "%08x", Fnv1a(text.substr(0, body)));
  if (!r.Literal("END ") || !r.Literal(sum) || !r.Literal("\n") || !r.AtEnd()) return {};
  return b;
}

}  // namespace platform
