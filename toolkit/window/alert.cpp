// The alert box: text lines over a separator and one to three push buttons.
#include <cmath>
#include <string>
#include <vector>

#include "platform/text/sjis.h"
#include "toolkit/general/general.h"
#include "toolkit/window/window.h"

namespace toolkit {

namespace {

// Opens a modal window on a free handle, prints the text line by line, lays out the buttons and
// handles events until one is chosen or ESC ends the box. The result is the number of the chosen
// button. It is 0 after ESC, unless a label reads CANCEL in upper or lower case, and also when the
// box cannot be shown. Button handles run from 1 in screen order, so focus serves as handle,
// position and result at once.
int Len(const std::string& s) { return static_cast<int>(s.size()); }

void MoveFocus(int& focus, int count, bool next) {
  ButtonSetState(focus, 1);
  // With three buttons, next from 3 gives 3 % 3 + 1 = 1, and back from 1 gives (3 + 1 - 2) % 3 + 1
  // = 3. With a single button old and new focus are the same, so state 2 has to be set last.
  focus = next ? focus % count + 1 : (count + focus - 2) % count + 1;
  ButtonSetState(focus, 2);
}

// The text's lines as the box has room for them: no more than rows, each at
// most width columns, cut at a character boundary or, for the wrapping
// styles, broken into several lines. Only a "|" of its own ends a line, not
// the second byte of a two-byte character ("－" is 81h 7Ch).
std::vector<std::string> FitLines(const std::string& text, int style, int width, int rows) {
  const bool wrap = style == kPrintWrap || style == kPrintWordWrap;
  std::vector<std::string> lines;
  std::string rest = text + "|";
  while (!rest.empty() && static_cast<int>(lines.size()) < rows) {
    int c = platform::CharFind(rest, "|");
    size_t bar = c == 0 ? rest.size() : static_cast<size_t>(platform::CharBytePos(rest, c) - 1);
    std::string line = rest.substr(0, bar);
    rest.erase(0, bar + 1);
    do {
      std::string piece = platform::CutBytes(line, static_cast<size_t>(width));
      if (piece.empty() && !line.empty()) piece = line.substr(0, 1);
      if (style == kPrintWordWrap && piece.size() < line.size()) {
        size_t blank = piece.rfind(' ');
        if (blank != std::string::npos && blank > 0) piece.resize(blank + 1);
      }
      lines.push_back(piece);
      line.erase(0, piece.size());
    } while (wrap && !line.empty() && static_cast<int>(lines.size()) < rows);
  }
  return lines;
}

}  // namespace

int Alert(int style, const std::string& text, int row1, int col1, int row2, int col2,
          const std::string& b1In, const std::string& b2In, const std::string& b3In) {
  if (row1 < 2 || row2 > 25 || col1 < 1 || col2 > 80) return 0;
  std::string b1 = b1In, b2 = b2In, b3 = b3In;
  if (b1.empty()) b1 = platform::Sjis("確認"), b2.clear(), b3.clear();
  if (b2.empty()) b3.clear();
  int h = WindowNext();
  if (h == 0) return 0;
  const std::string labels[3] = {b1, b2, b3};
  int count = 0, need = 3, total = 0;
  for (const std::string& l : labels) {
    if (l.empty()) continue;
    ++count;
    need += Len(l) + 7;
    total += Len(l) + 4;
  }
  int width = col2 - col1 + 1, height = row2 - row1 + 1;
  if (need > width || height < 3) return 0;

  WindowOpen(h, row1, col1, row2, col2, 0, 7, 0, 7, 14, 0, 0, 0, 1, 1, "");
  // A rectangle the window table refuses shows nothing either.
  if (WindowCurrent() != h) return 0;
  WindowLine(height - 1);
  // Lines over the separator only; a wrapped line is printed as its pieces.
  const bool wrap = style == kPrintWrap || style == kPrintWordWrap;
  for (const std::string& line : FitLines(text, style, width, height - 2))
    WindowPrint(wrap ? kPrintCut : style, line);

  int gap = static_cast<int>(
      std::floor(static_cast<float>(width - total) / static_cast<float>(count + 1)));
  ButtonOpen(1, 2, b1, height, gap + 1, 0, 0, kPushButton);
  if (!b2.empty()) ButtonOpen(2, 1, b2, height, 2 * gap + Len(b1) + 5, 0, 0, kPushButton);
  if (!b3.empty()) ButtonOpen(3, 1, b3, height, 3 * gap + Len(b1) + Len(b2) + 9, 0, 0, kPushButton);

  int result = 0, focus = 1;
  for (bool done = false; !done;) {
    WindowDo(focus, 0);
    switch (WindowEvent(0)) {
      case kEventButton: result = WindowEvent(kDetailButton), done = true; break;
      case kEventEnter:
      case kEventSpace: result = focus, done = true; break;
      case kEventTab: MoveFocus(focus, count, !GetShiftState(0)); break;
      case kEventShiftTab:
      case kEventLeft: MoveFocus(focus, count, false); break;
      case kEventRight: MoveFocus(focus, count, true); break;
      case kEventEscape:
        for (int i = 0; i < 3; ++i)
          if (!labels[i].empty() && platform::UpperAscii(labels[i]) == "CANCEL") result = i + 1;
        done = true;
        break;
      default: break;
    }
  }
  WindowClose(h);
  return result;
}

}  // namespace toolkit
