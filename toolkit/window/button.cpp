// The button table, the seven button types' drawings, and opening, closing
// and changing buttons.
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/general/general.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/window/window.h"
#include "toolkit/window/window_state.h"

namespace toolkit {

namespace {

// Box characters of the scroll bars.
constexpr int kUpArrow = 17, kDownArrow = 18, kRightArrow = 19, kLeftArrow = 20, kVerticalTrack = 4,
              kHorizontalTrack = 2, kThumb = 16;

platform::Console& Con() { return platform::console(); }
int& Count() { return Windows().WindowStatus.buttons; }
// Slots count from 1, and those in use are 1 to Count() without gaps.
ButtonRecord& Slot(int i) { return ButtonTable()[static_cast<size_t>(i)]; }

// Ends the program with exit code 1. Being noreturn, it lets callers go on as if the bad case
// could not reach their next line.
[[noreturn]] void Fatal(const char* utf8) {
  Con().Print(platform::Sjis(utf8), true);
  platform::dos().End(1);
}

// Stored labels are exactly kLabelWidth bytes, cut without splitting a two-byte character and
// padded with blanks, which ButtonLabel trims off again.
std::string FixedLabel(const std::string& text) {
  std::string t = platform::CutBytes(text, kLabelWidth);
  t.resize(kLabelWidth, ' ');
  return t;
}

// Areas and bars accept any state. An unknown type is refused for every state, so ButtonOpen ends
// the program before such a button enters the table.
bool StateValid(int type, int state) {
  switch (type) {
    case kPushButton: return state >= 1 && state <= 3;
    case kCheckBox:
    case kOptionButton: return state == 1 || state == 2;
    case kPressArea:
    case kReleaseArea:
    case kVerticalBar:
    case kHorizontalBar: return true;
    default: return false;
  }
}

void Draw(const WindowRecord& w, const ButtonRecord& b) {
  // Button positions are relative to the window's inside and start at 1: with the window's row1 at
  // 5, button row 1 lands on screen row 5.
  int row = w.row1 + b.row1 - 1, col = w.col1 + b.col1 - 1;
  std::string label = ButtonLabel(b);
  Con().Locate(row, col);
  MouseHide();
  switch (b.buttonType) {
    case kPushButton:
      if (b.state == 1) {
        SetColor(w.textFore, w.textBack);
        Con().Print("< " + label + " >");
      } else if (b.state == 2) {
        // Only the brackets take the highlight colour; the label keeps the window's text pair, so
        // the text does not change between states 1 and 2.
        SetColor(w.highlight, w.textBack);
        Con().Print("<");
        SetColor(w.textFore, w.textBack);
        Con().Print(" " + label + " ");
        SetColor(w.highlight, w.textBack);
        Con().Print(">");
      } else if (b.state == 3) {
        // The pressed look swaps the text pair. The remainder by 8 brings both colours into 0-7,
        // so 14 becomes 6.
        SetColor(w.textBack % 8, w.textFore % 8);
        Con().Print("< " + label + " >");
      }
      break;
    case kCheckBox:
    case kOptionButton:
      if (b.state == 1 || b.state == 2) {
        bool box = b.buttonType == kCheckBox;
        const char* mark = b.state == 2 ? (box ? "[X] " : "(*) ") : (box ? "[ ] " : "( ) ");
        SetColor(w.textFore, w.textBack);
        Con().Print(mark + label);
      }
      break;
    case kPressArea:
    case kReleaseArea: break;
    case kVerticalBar: {
      SetColor(w.back % 8, w.fore % 8);
      PrintRaw(GetBoxChars(kUpArrow));
      // Track cells between the two arrows: rows 3 to 10 leave 6. The thumb replaces the track in
      // cell b.state, and a state outside 1 to 6 draws a track without a thumb.
      int positions = b.row2 - b.row1 - 1;
      for (int i = 1; i <= positions; ++i) {
        Con().Locate(row + i, col);
        PrintRaw(GetBoxChars(i == b.state ? kThumb : kVerticalTrack));
      }
      Con().Locate(row + positions + 1, col);
      PrintRaw(GetBoxChars(kDownArrow));
      break;
    }
    case kHorizontalBar: {
      SetColor(w.back % 8, w.fore % 8);
      int positions = b.col2 - b.col1 - 1;
      // The whole bar is printed as one string first and the thumb then laid over it; col is the
      // left arrow, so state 1 is the cell just right of it.
      std::string bar = GetBoxChars(kLeftArrow);
      for (int i = 0; i < positions; ++i) bar += GetBoxChars(kHorizontalTrack);
      PrintRaw(bar + GetBoxChars(kRightArrow));
      // A thumb outside the track is not drawn over the arrows or beyond.
      if (b.state >= 1 && b.state <= positions) {
        Con().Locate(row, col + b.state);
        PrintRaw(GetBoxChars(kThumb));
      }
      break;
    }
    default: Fatal("エラー：ボタンタイプが異常です．");
  }
  MouseShow();
}

// Erases what the button in slot drew and removes it, keeping the order of
// the others.
void CloseSlot(const WindowRecord& w, int slot) {
  const ButtonRecord& b = Slot(slot);
  int row = w.row1 + b.row1 - 1, col = w.col1 + b.col1 - 1;
  // The window's own pair, not the text pair, so the erased cells match the window's fill.
  SetColor(w.fore, w.back);
  MouseHide();
  switch (b.buttonType) {
    case kPushButton:
    case kCheckBox:
    case kOptionButton:
      Con().Locate(row, col);
      // Brackets and blanks add 4 cells to the label in all three types: "< OK >" and "[X] OK" are
      // both 6 wide.
      Con().Print(std::string(ButtonLabel(b).size() + 4, ' '));
      break;
    case kVerticalBar:
      for (int r = b.row1; r <= b.row2; ++r) {
        Con().Locate(w.row1 + r - 1, col);
        Con().Print(" ");
      }
      break;
    case kHorizontalBar:
      Con().Locate(row, col);
      Con().Print(std::string(static_cast<size_t>(std::max(0, b.col2 - b.col1 + 1)), ' '));
      break;
    default: break;
  }
  MouseShow();
  // Later slots move down by one and the last is cleared: closing slot 2 of 4 moves 3 to 2 and 4
  // to 3, then empties 4. Slot numbers held from before are stale afterwards.
  for (int i = slot; i < Count(); ++i) Slot(i) = Slot(i + 1);
  Slot(Count()) = ButtonRecord{};
  Slot(Count()).text.clear();
  --Count();
}

}  // namespace

ButtonTableArray& ButtonTable() { return window_detail::State().buttons; }

std::string ButtonLabel(const ButtonRecord& b) { return platform::RTrim(b.text); }

void ButtonTableInit() {
  for (int i = 1; i <= kMaxButtons; ++i) {
    Slot(i) = ButtonRecord{};
    Slot(i).text.clear();
  }
  Count() = 0;
  // The event values kept with the window status start afresh as well.
  WindowEventReset();
}

// Handles are looked up within the current window only, so two windows can use the same handle.
// Gives the slot, or 0 if there is none.
int FindButton(int handle) {
  int current = WindowCurrent();
  for (int i = 1; i <= Count(); ++i)
    if (Slot(i).handle == handle && Slot(i).window == current) return i;
  return 0;
}

void ButtonOpen(int handle, int state, const std::string& text, int row1, int col1, int row2,
                int col2, int buttonType) {
  if (!CurrentWindowRecord()) return;
  // A sizable window takes only scroll bars. The test relies on the other types having codes below
  // kVerticalBar.
  if (BorderSizable(CurrentBorder()) && buttonType < kVerticalBar) return;
  int positions = buttonType == kVerticalBar     ? row2 - row1 - 1
                  : buttonType == kHorizontalBar ? col2 - col1 - 1
                                                 : 0;
  if (buttonType == kVerticalBar || buttonType == kHorizontalBar) {
    // The state is clamped to the track: on a bar from row 3 to 10, state 9 becomes 6. The upper
    // limit comes last, so a bar with no track cells ends at 0 or less and shows no thumb.
    if (state < 1) state = 1;
    if (state > positions) state = positions;
  }
  if (!StateValid(buttonType, state)) Fatal("エラー：ボタンをオープンすることができません。");
  // Closing an open button of this handle first keeps the handle unique in the window and frees
  // its slot before the table is tested for room.
  ButtonClose(handle);
  if (Count() >= kMaxButtons) return;
  ButtonRecord& b = Slot(++Count());
  b.handle = handle;
  b.window = WindowCurrent();
  b.text = FixedLabel(text);
  b.state = state;
  b.row1 = row1, b.col1 = col1, b.row2 = row2, b.col2 = col2;
  b.buttonType = buttonType;
  // ButtonShow looks the button up again by handle and current window, so both must be stored by
  // now.
  ButtonShow(handle);
}

void ButtonClose(int handle) {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  // CloseSlot runs through the callback because it needs the window's position and colours to
  // erase the drawing, and it lowers Count() and shifts the table while slots are being closed.
  window_detail::CloseControls(ButtonTable(), Count(), w->handle, handle,
                               [&](int slot) { CloseSlot(*w, slot); });
}

int ButtonState(int handle) {
  int slot = FindButton(handle);
  return slot ? Slot(slot).state : 0;
}

void ButtonSetState(int handle, int state) {
  if (!CurrentWindowRecord()) return;
  int slot = FindButton(handle);
  if (slot == 0) return;
  ButtonRecord& b = Slot(slot);
  // A state the type does not allow leaves the old one in place, but the button is still redrawn.
  // Bars take any number here without the clamping of ButtonOpen; Draw copes by leaving out the
  // thumb.
  bool ok = b.buttonType == kPushButton ? state >= 1 && state <= 3
            : b.buttonType == kCheckBox || b.buttonType == kOptionButton
                ? state == 1 || state == 2
                : b.buttonType == kVerticalBar || b.buttonType == kHorizontalBar;
  if (ok) b.state = state;
  ButtonShow(handle);
}

void ButtonToggle(int handle) {
  int slot = FindButton(handle);
  // 3 minus the state turns 1 into 2 and 2 into 1; a pressed push button (3) stays as it is.
  if (slot && (Slot(slot).state == 1 || Slot(slot).state == 2))
    Slot(slot).state = 3 - Slot(slot).state;
  ButtonShow(handle);
}

void ButtonShow(int handle) {
  int slot = FindButton(handle);
  const WindowRecord* w = CurrentWindowRecord();
  if (slot == 0 || !w) return;
  Draw(*w, Slot(slot));
}

// The highest state at which the thumb is visible, by the same count Draw uses for its track; 0
// for other types or an unknown handle.
int MaxScrollLength(int handle) {
  int slot = FindButton(handle);
  if (slot == 0) return 0;
  const ButtonRecord& b = Slot(slot);
  if (b.buttonType == kVerticalBar) return b.row2 - b.row1 - 1;
  if (b.buttonType == kHorizontalBar) return b.col2 - b.col1 - 1;
  return 0;
}

}  // namespace toolkit
