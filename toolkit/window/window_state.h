// The window module's part of the toolkit record: the window, button and
// edit-field tables, the line editor and the window event values. Internal to
// the window sources and the record.
#pragma once
#include <string>

#include "toolkit/general/general.h"
#include "toolkit/window/window.h"

namespace toolkit::window_detail {

// The field being edited: its text, what part of it shows, and the cursor.
struct LineEditor {
  int slot = 0;  // the field's slot in the edit-field table
  std::string text;
  int first = 1;   // first byte shown
  int offset = 0;  // cursor cell from the first shown one
  bool insert = true;
  std::string lead;      // first byte of a two-byte character still to come
  int row = 0, col = 0;  // screen position of the field's first cell
  int fore = 0, back = 0, visible = 1, maxLength = 0;
  int Pos() const { return first + offset; }
  int Len() const { return static_cast<int>(text.size()); }
  int Kind(int pos) const { return KanjiCheck(text, pos); }
};

struct WindowState {
  WindowTables tables;
  ButtonTableArray buttons;
  EditFieldTableArray editFields;
  LineEditor editor;
  WindowEventState events;
};

// The bound toolkit's window record.
WindowState& State();

// Closes the control of window with this handle in a table of controls
// (slots 1..count), or with handle 0 every control of the window, last slot
// first (by slot, so that one whose own handle is 0 goes too). close(slot)
// erases a control and removes it from the table.
template <class Table, class Close>
void CloseControls(const Table& table, int count, int window, int handle, Close close) {
  auto at = [&](int i) -> const auto& { return table[static_cast<size_t>(i)]; };
  if (handle == 0) {
    for (int i = count; i >= 1; --i)
      if (at(i).window == window) close(i);
    return;
  }
  for (int i = 1; i <= count; ++i)
    if (at(i).handle == handle && at(i).window == window) {
      close(i);
      return;
    }
}

}  // namespace toolkit::window_detail
