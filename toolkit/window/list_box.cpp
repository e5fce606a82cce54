// The list box: twelve rows of a longer list in a frame with a scroll bar,
// an OK and a cancel button.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/rounding.h"
#include "platform/text/sjis.h"
#include "toolkit/general/general.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

namespace toolkit {

namespace {

// Shows a modal list window and returns the number of the item picked, counting from 1, or 0 when
// none is. The selection is held as the first item shown plus a row among the twelve, and the
// methods of the list change the two together so that the sum stays inside the list. ListBox runs
// one WindowDo pass after another, asks for the event code before its details, and turns the event
// into a move of the list, a change of focus or the end of the loop.
constexpr int kShown = 12;  // list rows
constexpr int kBar = 1, kOk = 2, kCancel = 3, kLineUp = 4, kRows = 5, kLineDown = 6;
constexpr int kFocusList = 0;

int Round(float v) { return static_cast<int>(platform::RoundHalfEven(v)); }

struct List {
  const std::vector<std::string>& items;
  int count;
  int w;
  // Item 15 may be top 4 with cursor 12. clicks counts presses on the rows since one last changed
  // the row.
  int top = 1, cursor = 1, clicks = 0;

  int Selected() const { return top + cursor - 1; }
  // The chosen item; nothing can be chosen from an empty list.
  int Choice() const { return count > 0 ? Selected() : 0; }

  // The row's text: w + 1 bytes, a two-byte character cut at the end blanked.
  std::string RowText(int i) const {
    std::string t = platform::CutBytes(items[static_cast<size_t>(i - 1)], w + 1);
    // Padding to full width wipes a longer text shown in this row before.
    t.resize(static_cast<size_t>(w + 1), ' ');
    return t;
  }

  void Draw() const {
    for (int i = top; i <= top + kShown - 1 && i <= count; ++i) {
      if (i == Selected())
        WindowColor(7, 0);
      else
        WindowColor(0, 7);
      WindowLocate(i - top + 2, 8);
      WindowPrint(-kPrintCut, RowText(i));
    }
    WindowColor(0, 7);
  }

  void Bar() const {
    int p = 1;
    // Item 1 is set apart because the formula would put it too low in a short list: with 3 items
    // it gives 3, not 1.
    if (!(top == 1 && cursor == 1) && count > 0)
      p = std::clamp(Round(static_cast<float>(Selected()) * 10.0f / static_cast<float>(count)), 1,
                     10);
    ButtonSetState(kBar, p);
  }

  // Redraws when the selected item changed.
  template <typename F>
  void Act(F change) {
    int before = Selected();
    change();
    if (Selected() != before) Draw(), Bar();
  }

  void Up() {
    Act([this] {
      if (--cursor < 1) cursor = 1, top = std::max(1, top - 1);
    });
  }
  void Down() {
    Act([this] {
      if (count > kShown) {
        if (++cursor > kShown) {
          cursor = kShown;
          // On the last page top steps back, so the last row stays filled.
          if (++top + kShown - 1 > count) --top;
        }
      } else if (cursor + 1 <= count) {
        ++cursor;
      }
    });
  }
  void PageUp() {
    Act([this] {
      top -= kShown;
      if (top < 1) top = 1, cursor = 1;
    });
  }
  void PageDown() {
    Act([this] {
      if (count > kShown) {
        top += kShown;
        // With 30 items and top 1, cursor 3, a page leads to top 13 and item 15; the next would
        // start at 25, so it stops at top 19 with the cursor on item 30.
        if (top + kShown > count) top = count - kShown + 1, cursor = kShown;
      } else {
        cursor = std::max(1, count);
      }
    });
  }
  void Jump(int p) {
    // The track ends stand for the first and last item. With 30 items, p = 5 gives item 15; from
    // top 1 that is row 15, so the cursor stops at 12 and top becomes 4.
    int target = p == 1 ? 1 : p == 10 ? count : Round(static_cast<float>(count * p) / 10.0f);
    target = std::clamp(target, 1, std::max(1, count));
    cursor = target - top + 1;
    if (cursor <= 0) top = target, cursor = 1;
    if (cursor > kShown) cursor = kShown, top = target - kShown + 1;
    Draw();
    Bar();
  }
  // A click on the list rows; true when it chose the selected item.
  bool Pick() {
    ++clicks;
    // A press below the end of a short list counts as its last item.
    int r = std::min(WindowEvent(kDetailAreaRow), std::max(1, count));
    // A press on another row only selects it and restarts the count; the third further press there
    // chooses it.
    if (clicks >= 3 && r == cursor) return true;
    if (r != cursor) clicks = 0;
    cursor = r;
    Draw();
    Bar();
    return false;
  }
};

int Highlight() {
  const MenuColours& c = MenuColourValues();
  return c.highlight % 8 == c.back ? 15 : 14;
}

}  // namespace

int ListBox(const std::vector<std::string>& items, int count, const std::string& title) {
  count = std::clamp(count, 0, static_cast<int>(items.size()));
  int w = 14;
  for (const std::string& s : items) w = std::max(w, static_cast<int>(s.size()));
  w = std::min(w, 55);
  // The narrowest box, w = 14, covers columns 26 to 54.
  int left = Round(40.0f - static_cast<float>(w + 14) / 2.0f);
  int right = left + w + 14;
  int h = WindowNext();
  if (h == 0) return 0;
  WindowOpen(h, 4, left, 20, right, 0, 7, 0, 7, Highlight(), 0, 0, 0, 1, 1, title);
  if (WindowCurrent() != h) return 0;
  WindowBox(1, 6, 14, w + 10);
  // Twelve cells, rows 2 to 13: the two ends are the arrows, which leaves the ten track positions
  // that Bar and Jump use.
  ButtonOpen(kBar, 1, "", 2, w + 10, 13, w + 10, kVerticalBar);
  ButtonOpen(kOk, 2, platform::Sjis("確認"), 16, 6, 0, 0, kPushButton);
  ButtonOpen(kCancel, 1, platform::Sjis("取消"), 16, w + 1, 0, 0, kPushButton);
  ButtonOpen(kLineUp, 1, "", 1, 8, 1, w + 8, kPressArea);
  ButtonOpen(kRows, 1, "", 2, 7, 13, w + 9, kPressArea);
  ButtonOpen(kLineDown, 1, "", 14, 8, 14, w + 8, kPressArea);

  List list{items, count, w};
  int focus = kFocusList, result = 0;
  list.Draw();
  // Called just when the focus enters or leaves the cancel button, so OK stays the default while
  // the list has the focus, matching what Enter does.
  auto toggleBoth = [] {
    ButtonToggle(kOk);
    ButtonToggle(kCancel);
  };
  for (bool done = false; !done;) {
    WindowDo(focus, 0);
    switch (WindowEvent(0)) {
      case kEventButton:
        switch (WindowEvent(kDetailButton)) {
          case kBar: {
            int v = WindowEvent(kDetailScroll);
            if (v == -1)
              list.Up();
            else if (v == -2)
              list.Down();
            else
              list.Jump(v);
            break;
          }
          case kOk: result = list.Choice(), done = true; break;
          case kCancel: result = 0, done = true; break;
          case kLineUp: list.Up(); break;
          case kRows:
            if (list.Pick()) result = list.Choice(), done = true;
            break;
          case kLineDown: list.Down(); break;
          default: break;
        }
        break;
      case kEventEnter:
      case kEventSpace:
        result = focus == kCancel ? 0 : list.Choice();
        done = true;
        break;
      case kEventTab:
        if (focus == kFocusList)
          focus = kOk;
        else if (focus == kOk)
          focus = kCancel, toggleBoth();
        else
          focus = kFocusList, toggleBoth();
        break;
      case kEventShiftTab:
        if (focus == kFocusList)
          focus = kCancel, toggleBoth();
        else if (focus == kOk)
          focus = kFocusList;
        else
          focus = kOk, toggleBoth();
        break;
      case kEventEscape: result = 0, done = true; break;
      case kEventUp:
        if (focus == kFocusList) list.Up();
        break;
      case kEventDown:
        if (focus == kFocusList) list.Down();
        break;
      case kEventWheelUp: list.Up(); break;  // the wheel moves the list wherever the focus is
      case kEventWheelDown: list.Down(); break;
      case kEventLeft:
        if (focus == kCancel) focus = kOk, toggleBoth();
        break;
      case kEventRight:
        if (focus == kOk) focus = kCancel, toggleBoth();
        break;
      case kEventHome: list.Jump(1); break;
      case kEventEnd: list.Jump(10); break;
      case kEventPageUp: list.PageUp(); break;
      case kEventPageDown: list.PageDown(); break;
      default: break;
    }
  }
  WindowClose(h);
  return result;
}

}  // namespace toolkit
