// One-line edit fields in windows and the line editor that the window event
// loop runs while a field has the focus: a visible stretch over a longer text,
// scrolled sideways, insert and overwrite, two-byte characters kept whole.
#pragma once
#include <array>
#include <string>

#include "toolkit/window.h"

namespace toolkit {

// Size of a field's stored text area.
constexpr int kEditTextArea = 255;

struct EditFieldRecord {
  int handle = 0;   // the caller's handle, 0 in a slot never used
  int window = 0;   // window it belongs to
  std::string text; // kEditTextArea bytes: the text, 00h, spaces
  int fore = 0;     // colour pair of the field
  int back = 0;
  int row = 0;      // relative to the window's inside
  int col = 0;
  int visibleLength = 0;
  int maxLength = 0;
};

// Slots 1..count (the window status's edit-field count) in opening order.
using EditFieldTableArray = std::array<EditFieldRecord, kMaxEditFields + 1>;
EditFieldTableArray& EditFieldTable();

void EditFieldOpen(int handle, const std::string& text, int row, int col, int fore, int back,
                   int visibleLength, int maxLength);
// Handle 0: every field of the current window.
void EditFieldClose(int handle);
std::string EditFieldGet(int handle);
// Slot 1..count of the current window's field, 0 if none.
int FindEditField(int handle);

void EditFieldTableInit();

// --- the line editor --------------------------------------------------------------
// Starts editing the field in slot: cursor after the text, insert mode.
void EditStart(int slot);
// One key string; the event code it gives (Enter, Tab, ...) or 0 when the
// key only edited.
int EditKey(const std::string& key);
// Stores the edited text in the field and hides the text cursor.
void EditEnd();
// Screen row and column of the editor's cursor.
int EditCursorRow();
int EditCursorCol();

}  // namespace toolkit
