#include "VELKD/main_loop.h"

#include "VELKD/display.h"
#include "VELKD/jumps.h"
#include "VELKD/menus.h"
#include "VELKD/movement.h"
#include "VELKD/search.h"
#include "VELKD/settings.h"
#include "platform/text/keys.h"
#include "toolkit/menu/menu.h"
#include "toolkit/mouse/mouse.h"

namespace velkd {

namespace keys = platform::keys;

namespace {

constexpr int kIndicatorRow = 24;
// The search keys.
const std::string kCtrlF = "\x06", kCtrlG = "\x07", kCtrlR = "\x12";

struct MouseState {
  int row = 0, col = 0, left = 0, right = 0;
  void Poll() { toolkit::MousePoll(row, col, left, right); }
};

// A click that ended on row: on a text row it moves the cursor there, and a
// second click on the same row gives Enter.
void TakeClick(DocumentState& d, int row, std::string& ev) {
  if (row >= 3 && row <= 2 + kTextRows) {
    d.CursorTextRow = static_cast<int16_t>(row - 2);
    // The second click is recognised by its row alone, with no time limit; clearing LastClickRow
    // makes a third click start a new pair.
    if (d.CursorTextRow == d.LastClickRow) {
      ev = keys::kEnter;
      d.LastClickRow = 0;
    } else {
      RedrawText(d);
      d.LastClickRow = d.CursorTextRow;
    }
  } else {
    d.LastClickRow = 0;
  }
}

}  // namespace

void MainLoopPass(DocumentState& d) {
  std::string ev = toolkit::MenuInkey();
  const bool menu = ev == "menu";
  MouseState m;
  m.Poll();
  bool on_indicator = false;
  if (!menu && m.left) {
    d.MouseDown = true;
    on_indicator = m.row == kIndicatorRow && m.col >= 60 && m.col <= 76;
  }
  if (!on_indicator) {
    bool released = false;
    // A click counts at the release: MouseDown remembers the press from this or an earlier pass,
    // and the second poll tells whether the button is up by now.
    if (!menu && d.MouseDown) {
      m.Poll();
      released = d.Clicked = !m.left;
    }
    if (!released && ev.empty()) return;
  }
  // Also clears a press on the indicator, so that letting go there is not taken as a click.
  d.MouseDown = false;
  if (!menu && d.Clicked) {
    TakeClick(d, m.row, ev);
    d.Clicked = false;
  }
  // The indicator's key replaces the polled event, so a held press runs the same commands as the
  // real keys.
  if (m.left && m.row == kIndicatorRow) {
    std::string key = HeldIndicatorKey(m.col);
    if (!key.empty()) ev = key;
  }
  Dispatch(d, ev);
}

void Dispatch(DocumentState& d, const std::string& ev) {
  ClearSearchMarks(d);
  if (ev == "menu") {
    int menu = toolkit::MenuCheck(0);
    int item = toolkit::MenuCheck(1);
    RunMenuCommand(d, menu, item);
  } else if (ev == keys::kUp) {
    MoveUp(d);
  } else if (ev == keys::kDown) {
    MoveDown(d);
  } else if (ev == keys::kPageDown) {
    PageDown(d);
  } else if (ev == keys::kPageUp) {
    PageUp(d);
  } else if (ev == keys::kEnter) {
    ContentsJump(d);
  } else if (ev == keys::kShiftF1) {
    ShowBanner();
  } else if (ev == keys::kWheelUp || ev == keys::kWheelDown) {
    // Three lines a notch, as three Up or Down keys; a notch is no held key,
    // so it neither counts towards nor causes the flush of keys typed ahead.
    const int16_t count = d.RepeatCount;
    for (int i = 0; i < 3; ++i) {
      d.RepeatCount = 0;
      ev == keys::kWheelUp ? MoveUp(d) : MoveDown(d);
    }
    d.RepeatCount = count;
  } else if (ev == kCtrlF) {
    SearchCommand(d, SearchKey::kAsk);
  } else if (ev == kCtrlG) {
    SearchCommand(d, SearchKey::kNext);
  } else if (ev == kCtrlR) {
    SearchCommand(d, SearchKey::kPrevious);
  }
}

}  // namespace velkd
