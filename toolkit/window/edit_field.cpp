// The edit-field table and the line editor.
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "toolkit/general/general.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/window/window.h"
#include "toolkit/window/window_event_run.h"
#include "toolkit/window/window_state.h"

namespace toolkit {

namespace {

using window_detail::LineEditor;

// There is one line editor for the whole toolkit, so only one field can be under edit at a time.
LineEditor& Ed() { return window_detail::State().editor; }

platform::Console& Con() { return platform::console(); }
int& Count() { return Windows().WindowStatus.editFields; }
EditFieldRecord& Slot(int i) { return EditFieldTable()[static_cast<size_t>(i)]; }

// Results of KanjiCheck and Kind for the two halves of a two-byte character.
constexpr int kFirstByte = 1, kSecondByte = 2;

// The text of a stored area: up to its 00h byte, or all of it.
std::string StoredText(const std::string& area) {
  size_t end = area.find('\0');
  return end == std::string::npos ? area : area.substr(0, end);
}

// Text, a 00h byte, then blanks up to kEditTextArea. A text that fills the area loses the 00h in
// the resize, and StoredText then takes the whole area as text.
std::string TextArea(const std::string& t) {
  std::string a = t + '\0';
  a.resize(kEditTextArea, ' ');
  return a;
}

// The field's window handle serves as the index into WindowTable, and field row and column 1 are
// the first inside cell.
void ScreenPosition(const EditFieldRecord& f, int& row, int& col) {
  const WindowRecord& w = Windows().WindowTable[static_cast<size_t>(f.window)];
  row = w.row1 + f.row - 1;
  col = w.col1 + f.col - 1;
}

// vis cells of text from byte first; a two-byte character cut at either
// edge shows as "<".
std::string Visible(const std::string& t, int first, int vis) {
  if (vis <= 0) return "";
  // The added blanks let the view reach past the text's end: with "abc", first 4 and vis 3, the
  // result is three blanks.
  std::string s = t + std::string(static_cast<size_t>(vis), ' ');
  auto mid = [&s](int from, int n) {
    if (from > static_cast<int>(s.size()) || n <= 0) return std::string();
    return s.substr(static_cast<size_t>(from - 1), static_cast<size_t>(n));
  };
  std::string v =
      KanjiCheck(t, first) == kSecondByte ? "<" + mid(first + 1, vis - 1) : mid(first, vis);
  v.resize(static_cast<size_t>(vis), ' ');
  if (KanjiCheck(t, first + vis - 1) == kFirstByte) v.back() = '<';
  return v;
}

// Prints the full visible width each time, which also wipes what a shorter text leaves behind. The
// text cursor is left hidden.
void Redraw() {
  MouseHide();
  const LineEditor& e = Ed();
  SetColor(e.fore, e.back);
  Con().Locate(e.row, e.col);
  Con().SetCursorVisible(false);
  Con().Print(Visible(e.text, e.first, e.visible));
  MouseShow();
}

void SetInsertShape(bool insert) {
  int h = ScreenInfo().cellHeight;
  // Start and end lines of the cursor within the cell: with a height of 16, insert mode gives
  // 14-15, a thin bar, and overwrite gives 0-15, a full block.
  Con().SetCursorShape(insert ? h - 2 : 0, h - 1);
}

// Moves by a whole character, scrolling when the cursor leaves the field. Typing relies on it too,
// calling it after the text has changed.
void CursorRight() {
  LineEditor& e = Ed();
  ++e.offset;
  if (e.Kind(e.Pos()) == kSecondByte) ++e.offset;
  // The cursor may stand one byte past the text but no further: with 5 bytes, position 6 is kept
  // and 7 is undone, by two steps if the first step back lands on a second half.
  if (e.Pos() - 1 > e.Len() || e.Pos() - 1 > e.maxLength) {
    --e.offset;
    if (e.Kind(e.Pos()) == kSecondByte) --e.offset;
  } else if (e.offset >= e.visible) {
    // Scrolls by the overshoot and leaves the text position unchanged: with 10 visible cells,
    // offset 11 becomes 9 and first grows by 2.
    e.first += e.offset - e.visible + 1;
    e.offset = e.visible - 1;
    if (e.Kind(e.Pos()) == kFirstByte) --e.offset, ++e.first;
    Redraw();
  }
  // A two-byte character never sits half in the last cell.
  if (e.offset == e.visible - 1 && e.Kind(e.Pos()) == kFirstByte) {
    --e.offset, ++e.first;
    Redraw();
  }
}

void CursorLeft() {
  LineEditor& e = Ed();
  --e.offset;
  if (e.Kind(e.Pos()) == kSecondByte) --e.offset;
  // Left of the first cell the view scrolls instead of the cursor, back to the start of the
  // previous character; at the start of the text nothing moves.
  if (e.offset < 0) {
    e.offset = 0;
    if (e.first > 1) {
      --e.first;
      if (e.Kind(e.first) == kSecondByte) --e.first;
      Redraw();
    }
  }
}

// The cursor after the text, with as much of the text shown as fits.
void CursorToEnd() {
  LineEditor& e = Ed();
  if (e.Len() >= e.visible) {
    // One cell is kept free for the cursor: 20 bytes in 10 cells give first 12 and offset 9, so
    // bytes 12-20 show and the cursor stands in the tenth cell. A two-byte character cut at the
    // left edge shows as "<".
    e.first = e.Len() - e.visible + 2;
    e.offset = e.visible - 1;
  } else {
    e.first = 1;
    e.offset = e.Len();
  }
  Redraw();
}

// from counts bytes from 1, like the cursor position.
void Erase(int from, int n) {
  Ed().text.erase(static_cast<size_t>(from - 1), static_cast<size_t>(n));
}

void Backspace() {
  LineEditor& e = Ed();
  if (e.Pos() <= 1) return;
  // The byte before the cursor tells whether one or two bytes go; the cursor moves back by as
  // many, so it stays before the same following text.
  if (e.Kind(e.Pos() - 1) == kSecondByte) {
    Erase(e.Pos() - 2, 2);
    e.offset -= 2;
  } else {
    Erase(e.Pos() - 1, 1);
    e.offset -= 1;
  }
  Redraw();
  // Deleting at the left edge makes the offset negative; moving the view back by that amount keeps
  // the text position. With first 5 and offset 0, deleting one byte gives first 4 and offset 0.
  if (e.offset < 0) {
    e.first += e.offset;
    e.offset = 0;
  }
  // One character comes back into view before the cursor, where the field
  // has a cell for it beside the cursor's.
  if (e.offset == 0 && e.first > 1) {
    int first = e.first - 1, offset = 1;
    if (e.Kind(first) == kSecondByte) --first, ++offset;
    if (offset < e.visible) {
      e.first = first, e.offset = offset;
      Redraw();
    }
  }
  Redraw();
}

void TypeSingle(char k) {
  LineEditor& e = Ed();
  if (e.insert) {
    // Inserting makes the text longer, so a full field beeps and stays unchanged; overwriting
    // within the text works even when it is full.
    if (e.Len() >= e.maxLength) {
      Con().Beep();
      return;
    }
    e.text.insert(static_cast<size_t>(e.Pos() - 1), 1, k);
    Redraw();
    CursorRight();
    return;
  }
  // The cursor stands after the text, so there is nothing to overwrite and the character is
  // appended, within maxLength.
  if (e.Len() < e.Pos()) {
    if (e.Len() >= e.maxLength) return;
    e.text.push_back(k);
  } else if (e.Kind(e.Pos()) == kFirstByte) {
    // Both halves are replaced, by the character and a blank, so no lone half remains and the text
    // keeps its length.
    e.text.replace(static_cast<size_t>(e.Pos() - 1), 2, std::string{k, ' '});
  } else {
    e.text[static_cast<size_t>(e.Pos() - 1)] = k;
  }
  // Redrawn whole: the halves of a replaced character go with it.
  Redraw();
  CursorRight();
}

void TypeDouble(const std::string& k) {
  LineEditor& e = Ed();
  if (e.insert) {
    // Two free bytes are needed: with maxLength 10, a text of 8 still takes the character and one
    // of 9 does not.
    if (e.Len() >= e.maxLength - 1) {
      Con().Beep();
      return;
    }
    e.text.insert(static_cast<size_t>(e.Pos() - 1), k);
    Redraw();
    CursorRight();
    return;
  }
  if (e.Pos() >= e.Len()) {
    if (e.Len() >= e.maxLength - 1) {
      CursorRight();
      return;
    }
    // On the last byte the character replaces it and the text grows by one; past the end it is
    // appended and the text grows by two.
    if (e.Pos() == e.Len())
      e.text.replace(static_cast<size_t>(e.Pos() - 1), 1, k);
    else
      e.text += k;
  } else if (e.Kind(e.Pos() + 1) == kFirstByte) {
    // The two bytes to overwrite would end in the middle of the next character, so all three go
    // and a blank fills the spare one: the length stays the same.
    e.text.replace(static_cast<size_t>(e.Pos() - 1), 3, k + " ");
  } else {
    e.text.replace(static_cast<size_t>(e.Pos() - 1), 2, k);
  }
  // In the last cell only half of the new character would show, so the view moves on by one while
  // the text position stays.
  if (e.offset == e.visible - 1) --e.offset, ++e.first;
  Redraw();
  CursorRight();
}

// Tests only the first byte's range, which lets EditKey recognise a lone lead byte by appending
// "@" to it.
bool IsTwoByteKey(const std::string& k) {
  return k.size() == 2 && platform::IsLeadByte(static_cast<unsigned char>(k[0])) &&
         static_cast<unsigned char>(k[0]) <= 0xFC;
}

bool IsOneByteKey(const std::string& k) {
  if (k.size() != 1) return false;
  unsigned char c = static_cast<unsigned char>(k[0]);
  // Printable ASCII and the single-byte kana range; control bytes fail here and are ignored by
  // EditWith.
  return (c >= 0x20 && c <= 0x7F) || (c >= 0xA0 && c <= 0xDF);
}

// A key that is not an event: it moves the cursor, deletes, switches insert
// mode or types a character; anything else is ignored.
void EditWith(const std::string& k) {
  LineEditor& e = Ed();
  namespace keys = platform::keys;
  if (k == keys::kRight) {
    CursorRight();
  } else if (k == keys::kLeft) {
    CursorLeft();
  } else if (k == keys::kDel) {
    // Behind the last character there is nothing to delete.
    if (e.Pos() <= e.Len()) {
      Erase(e.Pos(), e.Kind(e.Pos()) == kFirstByte ? 2 : 1);
      Redraw();
    }
  } else if (k == keys::kBackspace) {
    Backspace();
  } else if (k == keys::kHome || k == keys::kCtrlHome) {
    e.first = 1, e.offset = 0;
    Redraw();
  } else if (k == keys::kEnd) {
    CursorToEnd();
  } else if (k == keys::kCtrlEnd) {
    // Drops everything from the cursor on: at position 4 the first 3 bytes stay.
    e.text = e.text.substr(0, static_cast<size_t>(std::min(e.Len(), e.Pos() - 1)));
    Redraw();
  } else if (k == keys::kIns) {
    e.insert = !e.insert;
    SetInsertShape(e.insert);
  } else if (IsOneByteKey(k)) {
    TypeSingle(k[0]);
  } else if (IsTwoByteKey(k)) {
    TypeDouble(k);
  }
}

// Blanks the field in slot and removes it, keeping the order of the others.
void CloseSlot(const WindowRecord& w, int slot) {
  int r, c;
  // The position must be read before the table shifts, since the slot then holds the next field or
  // nothing.
  ScreenPosition(Slot(slot), r, c);
  Con().Locate(r, c);
  SetColor(w.fore, w.back);
  MouseHide();
  Con().Print(std::string(static_cast<size_t>(std::max(0, Slot(slot).visibleLength)), ' '));
  MouseShow();
  for (int i = slot; i < Count(); ++i) Slot(i) = Slot(i + 1);
  Slot(Count()) = EditFieldRecord{};
  --Count();
}

}  // namespace

EditFieldTableArray& EditFieldTable() { return window_detail::State().editFields; }

void EditFieldTableInit() {
  for (int i = 1; i <= kMaxEditFields; ++i) Slot(i) = EditFieldRecord{};
  Count() = 0;
  // The editor holds a slot number, which means nothing once the table is emptied.
  Ed() = LineEditor{};
}

int FindEditField(int handle) {
  int current = WindowCurrent();
  for (int i = 1; i <= Count(); ++i)
    if (Slot(i).handle == handle && Slot(i).window == current) return i;
  return 0;
}

void EditFieldOpen(int handle, const std::string& text, int row, int col, int fore, int back,
                   int visibleLength, int maxLength) {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  // Unlike ButtonOpen, which just returns, opening a field in a sizable window ends the program.
  if (BorderSizable(CurrentBorder())) {
    Con().Print(platform::Sjis("エラー：編集領域をオープンできません．"), true);
    platform::dos().End(1);
  }
  // The old field of this handle goes first, which keeps handles unique in the window and can free
  // the slot needed below.
  EditFieldClose(handle);
  if (Count() >= kMaxEditFields) return;
  // Colours 0 and 0 together ask for the window's own pair, so black on black cannot be chosen.
  if (fore == 0 && back == 0) fore = w->fore, back = w->back;
  EditFieldRecord& f = Slot(++Count());
  f.handle = handle;
  f.window = w->handle;
  f.fore = fore, f.back = back;
  f.row = row, f.col = col;
  f.visibleLength = visibleLength, f.maxLength = maxLength;
  // Trailing blanks are dropped so that the cursor starts right after the last visible character.
  // maxLength is not applied here but in EditStart.
  std::string t = platform::RTrim(StoredText(text));
  f.text = TextArea(t.substr(0, std::min<size_t>(t.size(), kEditTextArea)));
  int r, c;
  ScreenPosition(f, r, c);
  MouseHide();
  Con().Locate(r, c);
  SetColor(fore, back);
  Con().Print(Visible(t, 1, visibleLength));
  MouseShow();
}

void EditFieldClose(int handle) {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  window_detail::CloseControls(EditFieldTable(), Count(), w->handle, handle,
                               [&](int slot) { CloseSlot(*w, slot); });
}

// Gives the text last stored: changes under way in the line editor appear only after EditEnd. An
// unknown handle and an empty field both give an empty string.
std::string EditFieldGet(int handle) {
  int slot = FindEditField(handle);
  return slot ? StoredText(Slot(slot).text) : std::string();
}

// Copies the field into the line editor; EditKey then works on that copy until EditEnd writes it
// back. Takes a table slot, not a handle.
void EditStart(int slot) {
  const EditFieldRecord& f = Slot(slot);
  LineEditor& e = Ed();
  e = LineEditor{};
  e.slot = slot;
  e.fore = f.fore, e.back = f.back;
  // At least one cell, because the cursor needs one and offsets are worked out as visible - 1.
  e.visible = std::max(1, f.visibleLength);
  e.maxLength = f.maxLength;
  ScreenPosition(f, e.row, e.col);
  // The first max bytes, without a two-byte character that max would split.
  e.text = platform::CutBytes(StoredText(f.text), static_cast<size_t>(std::max(0, e.maxLength)));
  SetInsertShape(e.insert);
  CursorToEnd();
  Con().SetTextWanted(true);  // pasted text goes into the field
}

// Returns an event code for the caller to act on, or 0 when the key was used up by the editor,
// ignored, or held as half a character.
int EditKey(const std::string& key) {
  LineEditor& e = Ed();
  // The converter may hand over a two-byte character as two keys in a row.
  std::string k = key;
  if (k.empty()) return 0;
  if (!e.lead.empty()) {
    // A held lead byte is joined to a fitting second byte. If the next key does not fit, the lead
    // is dropped and that key is handled by itself.
    if (k.size() == 1 && platform::IsTrailByte(static_cast<unsigned char>(k[0]))) k = e.lead + k;
    e.lead.clear();
  }
  if (k.size() == 1 && IsTwoByteKey(k + '@')) {
    e.lead = k;
    return 0;
  }
  // Events are tested before editing, so a key that counts as one never changes the text.
  if (int code = window_detail::KeyEventCode(k, true)) return code;
  EditWith(k);
  return 0;
}

void EditEnd() {
  Con().SetTextWanted(false);
  const LineEditor& e = Ed();
  // The slot is checked because fields may have been closed during the edit, leaving the number
  // beyond those in use.
  if (e.slot >= 1 && e.slot <= Count())
    Slot(e.slot).text = TextArea(e.text.substr(0, std::min<size_t>(e.text.size(), kEditTextArea)));
  Con().SetCursorVisible(false);
  Con().SetCursorShape(14, 15);
}

int EditCursorRow() { return Ed().row; }
// Each byte takes one cell, so the offset in bytes is also the distance in columns from the
// field's left edge.
int EditCursorCol() { return Ed().col + Ed().offset; }

}  // namespace toolkit
