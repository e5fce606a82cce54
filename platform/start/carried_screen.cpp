/*
 * Packs a screen into one byte string and rebuilds it from one. EncodeScreen appends each field
 * through Put and ends with a check sum over everything before it; DecodeScreen tests header and
 * sum, then pulls the same fields in the same order through a Reader. Nothing in the bytes names
 * the fields, so a change to one function needs its match in the other.
 */
#include "platform/start/carried_screen.h"

#include <cstdint>

#include "platform/host/host.h"
#include "platform/text/sjis.h"

namespace platform {

namespace {

constexpr std::string_view kHeader = "VELK-SCREEN 1\n";

void Put(std::string& out, uint32_t v, int bytes) {
  // Low byte first, whatever the host's byte order: 0x1234 in 2 bytes goes out as 34 12.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  bool Get(uint32_t& v, int bytes) {
    // i_ never passes the end of s_, so this subtraction cannot wrap.
    if (s_.size() - i_ < static_cast<size_t>(bytes)) return false;
    v = 0;
    for (int k = 0; k < bytes; ++k)
      v |= static_cast<uint32_t>(static_cast<unsigned char>(s_[i_ + k])) << (8 * k);
    i_ += static_cast<size_t>(bytes);
    return true;
  }
  bool Bytes(std::string& out, size_t n) {
    if (s_.size() - i_ < n) return false;
    out.assign(s_.substr(i_, n));
    i_ += n;
    return true;
  }
  size_t Pos() const { return i_; }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

std::string EncodeScreen(const CarriedScreen& s) {
  std::string out(kHeader);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      Put(out, s.vram.Word(r, c), 2);
      Put(out, s.vram.Attr(r, c), 1);
    }
  const TextCursor& k = s.cursor;
  Put(out, static_cast<uint32_t>(k.row), 1), Put(out, static_cast<uint32_t>(k.col), 1);
  Put(out, k.visible ? 1 : 0, 1), Put(out, static_cast<uint32_t>(k.start), 1),
      Put(out, static_cast<uint32_t>(k.stop), 1);
  // The plane: (run length, colour) pairs in reading order.
  const GraphicsPlane& g = s.graphics;
  uint32_t run = 0;
  int colour = -1;
  for (int y = 0; y < GraphicsPlane::kHeight; ++y)
    for (int x = 0; x < GraphicsPlane::kWidth; ++x) {
      int d = g.Dot(x, y);
      // Dots 0 0 0 5 5 give the pairs (3, 0) and (2, 5). At the first dot run is 0, so nothing is
      // put for the starting colour -1.
      if (d != colour && run > 0)
        Put(out, run, 4), Put(out, static_cast<uint32_t>(colour), 1), run = 0;
      colour = d, ++run;
    }
  // The loop puts a run only when the colour changes, so the last one is still pending.
  Put(out, run, 4), Put(out, static_cast<uint32_t>(colour), 1);
  Put(out, static_cast<uint32_t>(s.terminal.size()), 4);
  out += s.terminal;
  Put(out, Fnv1a(out), 4);
  return out;
}

std::optional<CarriedScreen> DecodeScreen(std::string_view bytes) {
  // An empty string fails here too; past this test the sum's 4 bytes cannot overlap the header.
  if (bytes.size() < kHeader.size() + 4 || bytes.substr(0, kHeader.size()) != kHeader)
    return std::nullopt;
  std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader sum(bytes.substr(body.size()));
  uint32_t want;
  if (!sum.Get(want, 4) || want != Fnv1a(body)) return std::nullopt;
  Reader r(body.substr(kHeader.size()));
  CarriedScreen s;
  uint32_t v, a;
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      if (!r.Get(v, 2) || !r.Get(a, 1)) return std::nullopt;
      s.vram.SetWord(row, col, static_cast<uint16_t>(v));
      s.vram.SetAttr(row, col, static_cast<uint8_t>(a));
    }
  uint32_t row, col, visible, start, stop;
  if (!r.Get(row, 1) || !r.Get(col, 1) || !r.Get(visible, 1) || !r.Get(start, 1) || !r.Get(stop, 1))
    return std::nullopt;
  // Column 81 passes, being the cursor's place past the last column.
  if (row < 1 || row > kRows || col < 1 || col > kCols + 1 || visible > 1 || start > 15 ||
      stop > 15)
    return std::nullopt;
  s.cursor.row = static_cast<int>(row), s.cursor.col = static_cast<int>(col);
  s.cursor.visible = visible == 1, s.cursor.start = static_cast<int>(start),
  s.cursor.stop = static_cast<int>(stop);
  const uint32_t dots = GraphicsPlane::kWidth * GraphicsPlane::kHeight;
  for (uint32_t at = 0; at < dots;) {
    uint32_t run, colour;
    // A zero run would never advance at; comparing with dots - at keeps at + run from wrapping or
    // leaving the plane.
    if (!r.Get(run, 4) || !r.Get(colour, 1) || run == 0 || run > dots - at) return std::nullopt;
    // Counts on a new plane being colour 0 throughout.
    if (colour != 0) {
      for (uint32_t i = at; i < at + run; ++i)
        s.graphics.SetDot(static_cast<int>(i % GraphicsPlane::kWidth),
                          static_cast<int>(i / GraphicsPlane::kWidth),
                          static_cast<uint8_t>(colour));
    }
    at += run;
  }
  uint32_t n;
  // Bytes left over after the terminal part also make the screen invalid.
  if (!r.Get(n, 4) || !r.Bytes(s.terminal, n) || r.Pos() != body.size() - kHeader.size())
    return std::nullopt;
  return s;
}

}  // namespace platform
