// The state of one WindowDo run, shared by its key and mouse halves, and the
// key-to-event mapping that the line editor uses too. Internal to the window
// sources.
#pragma once
#include <array>
#include <string>

#include "toolkit/window/window.h"

namespace toolkit::window_detail {

constexpr int kSpotButton = 1, kSpotEditField = 2, kSpotClose = 4, kSpotSize = 5, kSpotMoveBar = 15;
constexpr int kMaxSpots = 50;

// A click rectangle in screen cells, inclusive.
struct HotSpot {
  int row1 = 0, row2 = 0, col1 = 0, col2 = 0;
  int kind = 0;
  int id = 0;          // button or edit-field handle, or window handle
  int buttonType = 0;  // for buttons
  bool Holds(int row, int col) const {
    return row >= row1 && row <= row2 && col >= col1 && col <= col2;
  }
};

struct SpotTable {
  std::array<HotSpot, kMaxSpots + 1> spots{};
  int count = 0;
  void Clear() { count = 0; }
  void Add(const HotSpot& s) {
    if (count < kMaxSpots) spots[static_cast<size_t>(++count)] = s;
  }
  // The first entry holding the cell, nullptr if none.
  const HotSpot* Find(int row, int col) const {
    for (int i = 1; i <= count; ++i)
      if (spots[static_cast<size_t>(i)].Holds(row, col)) return &spots[static_cast<size_t>(i)];
    return nullptr;
  }
};

struct Run {
  int window = 0;
  bool editMode = false;
  bool exit = false;
  SpotTable press, release;
  int focusButton = 0;             // handle, 0 none
  int focusRow = 0, focusCol = 0;  // 0: no focus position
  int cursorButton = 0;            // the button at the cursor position
  int cursorRow = 0, cursorCol = 0;
  int pressed = 0;       // push button shown pressed, 0 none
  int pressedState = 0;  // its own state
};

// The event code a key gives a WindowDo pass, 0 for none. While an edit field
// has the focus (editing), the keys the line editor uses (cursor left and
// right, space, Home, End) give none.
int KeyEventCode(const std::string& key, bool editing);

void BuildTables(Run& run);
void MouseStep(Run& run);
void PlaceCursor(const Run& run);
void Unpress(Run& run);
// Sets the event code with its details, clearing the other pending ones.
void SetEvent(Run& run, int code, const EventDetails& details = {});

}  // namespace toolkit::window_detail
