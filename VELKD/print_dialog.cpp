/*
 * Asks for the page range and the page numbering before a print job. PrintDialog opens the window
 * and then loops: WindowDo runs with the current focus, and PrintDialogEvent turns the resulting
 * event into a new focus, a toggled box or the end of the dialog. The toolkit holds the state of
 * the boxes and the field texts, while the focus is kept here as a button number and a field
 * number, 0 meaning none. On confirmation TakeChoices copies the toolkit's state into d.Print;
 * cancelling leaves the stored range and numbering as they were.
 */
#include "VELKD/print_dialog.h"

#include <string>

#include "VELKD/number.h"
#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/rounding.h"
#include "platform/text/sjis.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

namespace velkd {

namespace {

using platform::Sjis;

// Check boxes 1-4 (1 and 2, 3 and 4 are partners), push buttons 5 and 6.
enum { kAllPages = 1, kPageRange = 2, kNumbersOn = 3, kNumbersOff = 4, kConfirm = 5, kCancel = 6 };
enum { kStartField = 1, kEndField = 2 };
constexpr int kChecked = 2;

bool Checked(int box) { return toolkit::ButtonState(box) == kChecked; }
// Works by parity: an odd box pairs with the next number, an even one with the number before.
// Renumbering the check boxes must keep each pair as odd, then even.
int PartnerOf(int box) { return box % 2 == 1 ? box + 1 : box - 1; }

// Toggles a check box; a box that is now checked unchecks its partner.
// true when it is checked.
bool Toggle(int box) {
  toolkit::ButtonToggle(box);
  // Unchecking leaves the partner alone, so both boxes of a pair can be off at once; TakeChoices
  // allows for that.
  if (!Checked(box)) return false;
  if (Checked(PartnerOf(box))) toolkit::ButtonToggle(PartnerOf(box));
  return true;
}

// A page number as the field shows it: a blank where the sign goes.
std::string FieldText(int n) { return (n < 0 ? "" : " ") + std::to_string(n); }

// Maps each decimal digit to its full-width form, so 55 gives "５５". n must not be negative,
// because a minus sign would be shifted as if it were a digit.
std::string FullWidthDigits(int n) {
  std::string s;
  for (char c : std::to_string(n))
    s += platform::EncodeUtf8(U'０' + static_cast<char32_t>(c - '0'));
  return Sjis(s);
}

std::string PaperText(const DocumentState& d) {
  const bool short_pages = d.LinesPerPage == 55;
  if (d.Print.Layout != 0)
    return Sjis(short_pages ? "Ｂ４、Y15×T11連続用紙　袋とじ印刷  左端セット"
                            : "Y15×T11連続用紙　袋とじ印刷  左端セット");
  return Sjis(short_pages ? "Ｂ５、Y10×T11連続用紙　  左端セット"
                          : "Y10×T11連続用紙　  左端セット");
}

void PrintAt(int row, int col, const std::string& sjis) {
  toolkit::WindowLocate(row, col);
  toolkit::WindowPrint(toolkit::kPrintCut, sjis);
}

// Enter accepts the current item and moves on. Checking "all pages" skips the two page fields and
// goes to the numbering boxes, checking the page range leads into the start field, and checking a
// numbering box leads to the confirm button.
PrintDialogEnd EnterKey(PrintFocus& f) {
  int& b = f.button;
  int& e = f.field;
  if (b >= kAllPages && b <= kNumbersOff) {
    if (!Toggle(b)) {
      // The box was just unchecked, so the focus only moves to the next button: from 2 to 3, or
      // from 4 to 5.
      ++b;
    } else if (b == kAllPages) {
      b = kNumbersOn;
    } else if (b == kPageRange) {
      b = 0, e = kStartField;
    } else {
      b = kConfirm;
    }
  } else if (b == kConfirm) {
    return PrintDialogEnd::kConfirmed;
  } else if (b == kCancel) {
    return PrintDialogEnd::kCancelled;
  } else if (b == 0) {
    if (e == kStartField) {
      e = kEndField;
    } else if (e == kEndField) {
      e = 0, b = kNumbersOn;
    }
  }
  return PrintDialogEnd::kOpen;
}

void UpKey(PrintFocus& f) {
  if (f.button > 1) {
    --f.button;
  } else if (f.field == kEndField) {
    f.field = kStartField;
  } else if (f.field == kStartField) {
    f.field = 0, f.button = kPageRange;
  }
}

// Goes through box 1, box 2, the start field, the end field, box 3 and on to the cancel button,
// where it stops. The fields have their own numbers, so entering and leaving them is spelled out
// instead of counted.
void DownKey(PrintFocus& f) {
  if (f.button == kAllPages) {
    f.button = kPageRange;
  } else if (f.button == kPageRange) {
    f.button = 0, f.field = kStartField;
  } else if (f.field == kStartField) {
    f.field = kEndField;
  } else if (f.field == kEndField) {
    f.field = 0, f.button = kNumbersOn;
  } else if (f.button >= kNumbersOn && f.button <= kConfirm) {
    ++f.button, f.field = 0;
  }
}

PrintDialogEnd ButtonChosen(PrintFocus& f, int button) {
  if (button >= kAllPages && button <= kNumbersOff) {
    // The focus stays on the chosen box, unlike with Enter, which moves on after toggling.
    f = {button, 0};
    Toggle(button);
  } else if (button == kConfirm) {
    f.button = kConfirm;
    return PrintDialogEnd::kConfirmed;
  } else if (button == kCancel) {
    f = {kCancel, 0};
    return PrintDialogEnd::kCancelled;
  }
  return PrintDialogEnd::kOpen;
}

// The checked boxes, read before the window closes.
void TakeChoices(DocumentState& d) {
  PrintChoices& p = d.Print;
  // When neither box of a pair is checked, the value from the previous print command stays, or 0
  // if there was none. The page fields are read only for a page range, so after "all pages" the
  // earlier StartPage and EndPage are kept and offered again.
  if (Checked(kAllPages)) {
    p.RangeMode = 1;
  } else if (Checked(kPageRange)) {
    p.RangeMode = -1;
    p.StartPage = PageNumberOf(toolkit::EditFieldGet(kStartField));
    p.EndPage = PageNumberOf(toolkit::EditFieldGet(kEndField));
  }
  if (Checked(kNumbersOn)) {
    p.PageNumbers = 1;
  } else if (Checked(kNumbersOff)) {
    p.PageNumbers = -1;
  }
}

}  // namespace

void OpenPrintDialog(const DocumentState& d) {
  toolkit::WindowOpen(1, 4, 10, 22, 60, 0, 7, 0, 7, 5, 0, 0, 0, 0, 1, Sjis("プリント"));
  toolkit::ButtonOpen(kAllPages, 1, Sjis("全部の印刷"), 2, 5, 0, 0, toolkit::kCheckBox);
  toolkit::ButtonOpen(kPageRange, 1, Sjis("ページ指定"), 3, 5, 0, 0, toolkit::kCheckBox);
  PrintAt(3, 24, Sjis("開始"));
  PrintAt(3, 39, Sjis("終了"));
  // Shows the pages last stored, " 0" at first. ReadNumber skips the leading blank, so an unedited
  // field reads back as the same number.
  toolkit::EditFieldOpen(kStartField, FieldText(d.Print.StartPage), 3, 29, 0, 5, 6, 7);
  toolkit::EditFieldOpen(kEndField, FieldText(d.Print.EndPage), 3, 44, 0, 5, 6, 7);
  toolkit::ButtonOpen(kNumbersOn, 1, Sjis("最下段にページを入れる"), 6, 5, 0, 0,
                      toolkit::kCheckBox);
  toolkit::ButtonOpen(kNumbersOff, 1, Sjis("最下段にページを入れない"), 7, 5, 0, 0,
                      toolkit::kCheckBox);
  toolkit::ButtonOpen(kConfirm, 1, Sjis("確認"), 10, 15, 0, 0, toolkit::kPushButton);
  toolkit::ButtonOpen(kCancel, 1, Sjis("中止"), 10, 32, 0, 0, toolkit::kPushButton);
  toolkit::WindowBox(1, 2, 4, 50);
  toolkit::WindowBox(5, 2, 8, 50);
  PrintAt(12, 3, Sjis("プリント条件"));
  PrintAt(14, 5, PaperText(d));
  PrintAt(15, 5,
          Sjis("１ページ行数 ") + FullWidthDigits(d.LinesPerPage) +
              Sjis(d.LinesPerPage == 55 ? "    上下の余白は必要なし" : "    上下の余白は必要"));
  PrintAt(
      17, 5,
      Sjis(d.PrinterModel == 0 ? "機種モード  ＰＣ－ＰＲモード" : "機種モード  ＥＳＣ／Ｐモード"));
}

// detail is the button number for a button event, the field number for an edit-field event and 0
// for others. Events that do not end the dialog give kOpen.
PrintDialogEnd PrintDialogEvent(PrintFocus& f, int event, int detail) {
  switch (event) {
    case toolkit::kEventButton: return ButtonChosen(f, detail);
    case toolkit::kEventEditField: f = {0, detail}; break;
    case toolkit::kEventEnter: return EnterKey(f);
    // Tab steps through the buttons by number and goes from 6 back to 1.
    case toolkit::kEventTab: f.button = f.button < kCancel ? f.button + 1 : 1; break;
    case toolkit::kEventEscape: return PrintDialogEnd::kCancelled;
    case toolkit::kEventUp: UpKey(f); break;
    case toolkit::kEventDown: DownKey(f); break;
    case toolkit::kEventLeft:
      if (f.button == kCancel) f.button = kConfirm;
      break;
    case toolkit::kEventRight:
      if (f.button == kConfirm) f.button = kCancel;
      break;
    case toolkit::kEventMenu:
      toolkit::MenuCheck(0);  // a menu choice made meanwhile is dropped
      break;
    default: break;
  }
  return PrintDialogEnd::kOpen;
}

int16_t PageNumberOf(std::string_view text) {
  double n = platform::RoundHalfEven(ReadNumber(text));
  // Values beyond 16 bits are held at the limit, since converting such a double to int16_t is
  // undefined: "40000" gives 32767, "2.5" gives 2 and an empty field 0.
  if (n < INT16_MIN) return INT16_MIN;
  if (n > INT16_MAX) return INT16_MAX;
  return static_cast<int16_t>(n);
}

bool PrintDialog(DocumentState& d) {
  OpenPrintDialog(d);
  PrintFocus focus;
  for (;;) {
    toolkit::WindowDo(focus.button, focus.field);
    int event = toolkit::WindowEvent(0);
    int detail = event == toolkit::kEventButton ? toolkit::WindowEvent(toolkit::kDetailButton)
                 : event == toolkit::kEventEditField
                     ? toolkit::WindowEvent(toolkit::kDetailEditField)
                     : 0;
    PrintDialogEnd end = PrintDialogEvent(focus, event, detail);
    if (end == PrintDialogEnd::kConfirmed) {
      // Must run while the window is open, as the boxes and fields are read from it. The window
      // then stays open for PrintCommand to close after the job.
      TakeChoices(d);
      return true;
    }
    if (end == PrintDialogEnd::kCancelled) {
      toolkit::WindowClose(1);
      platform::console().Color(7, 0);
      return false;
    }
  }
}

}  // namespace velkd
