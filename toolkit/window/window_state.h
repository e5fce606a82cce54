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
  int slot = 0;
  std::string t;
  int first = 1;  // first byte shown
  int off = 0;    // cursor cell from the first shown one
  bool insert = true;
  std::string lead;  // first byte of a two-byte character still to come
  int row = 0, col = 0;  // screen position of the field's first cell
  int fore = 0, back = 0, vis = 1, max = 0;
  int Pos() const { return first + off; }
  int Len() const { return static_cast<int>(t.size()); }
  int Kind(int pos) const { return KanjiCheck(t, pos); }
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

}  // namespace toolkit::window_detail
