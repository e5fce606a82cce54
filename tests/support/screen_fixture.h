// A headless machine per test (with a toolkit record bound for the toolkit's
// tests) and whole-screen read-back: the text rows, and the colours as one
// letter a cell (digit = colour 0-7 on black, capital = reverse of that
// colour: A black, B blue, C red, D magenta, E green, F cyan, G yellow,
// H white; '?' = an attribute the toolkit never writes).
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/text/sjis.h"
#include "toolkit/toolkit.h"

namespace screen_test {

struct Vram {
  std::array<uint16_t, 2000> words{};
  std::array<uint8_t, 2000> attrs{};
  bool operator==(const Vram&) const = default;
};

inline char ColourLetter(uint8_t a) {
  if ((a & 0x1B) != 0x01) return '?';
  int colour = (a & 0x20 ? 1 : 0) | (a & 0x40 ? 2 : 0) | (a & 0x80 ? 4 : 0);
  return static_cast<char>(a & 0x04 ? 'A' + colour : '0' + colour);
}

inline Vram SnapshotOf(const platform::Machine& m) {
  Vram v;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      v.words[(r - 1) * 80 + c - 1] = m.vram.Word(r, c);
      v.attrs[(r - 1) * 80 + c - 1] = m.vram.Attr(r, c);
    }
  return v;
}

// Rows first..last as text without trailing blanks, one line each.
inline std::string TextOf(const platform::Headless& hl, int first = 1, int last = 25) {
  std::string s;
  for (int r = first; r <= last; ++r) s += platform::RTrim(hl.Row(r)) + "\n";
  return s;
}

// Colour letters of rows first..last, columns 1..width.
inline std::string ColoursOf(const platform::Machine& m, int first = 1, int last = 25,
                             int width = 80) {
  std::string s;
  for (int r = first; r <= last; ++r) {
    for (int c = 1; c <= width; ++c) s += ColourLetter(m.vram.Attr(r, c));
    s += "\n";
  }
  return s;
}

class MachineTest : public ::testing::Test {
 protected:
  platform::Headless hl;
  platform::System m{&hl};
  platform::SystemScope bind{m};

  platform::Console& con() { return m.console(); }

  // Print Shift-JIS bytes (from UTF-8) at a cell in console colours.
  void At(int row, int col, const std::string& utf8, int fore = 7, int back = 0) {
    con().Color(fore, back);
    con().Locate(row, col);
    con().Print(platform::Sjis(utf8));
  }

  Vram Snapshot() const { return SnapshotOf(m); }
  std::string Text(int first = 1, int last = 25) const { return TextOf(hl, first, last); }
  std::string Colours(int first = 1, int last = 25, int width = 80) const {
    return ColoursOf(m, first, last, width);
  }

  // The whole screen: text, then colours.
  std::string Screen() const { return Text() + Colours(); }
};

// A machine with a toolkit record bound for the test, as a program binds one
// at its start.
class ToolkitTest : public MachineTest {
 protected:
  toolkit::Toolkit tk;
  toolkit::ToolkitScope bindToolkit{tk};
};

// Fills the screen with text, two-byte characters at odd and even columns and
// several colours, so that rectangles cut characters at every edge.
inline void BusyScreen(platform::Console& con) {
  static const char* pieces[] = {"漢字", "ab", "表示", "c", "全角文字", "de", "ｶﾅ", "窓"};
  for (int r = 1; r <= 25; ++r) {
    con.Locate(r, 1);
    int col = 1, i = r;
    while (col <= 78) {
      std::string p = platform::Sjis(pieces[i % 8]);
      con.Color(i % 7 + 1, (i % 3 == 0) ? (i % 5 + 1) : 0);
      if (col + static_cast<int>(p.size()) > 80) break;
      con.Print(p);
      col += static_cast<int>(p.size());
      ++i;
    }
  }
}

}  // namespace screen_test
