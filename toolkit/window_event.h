// The window event loop: WindowDo runs the interaction with the current
// window until one event happens; WindowEvent tells what it was.
#pragma once

namespace toolkit {

// Event codes (WindowEvent (0)).
constexpr int kEventButton = 1, kEventEditField = 2, kEventOtherWindow = 3, kEventClose = 4,
              kEventResized = 5, kEventEnter = 6, kEventTab = 7, kEventShiftTab = 8,
              kEventEscape = 9, kEventUp = 10, kEventDown = 11, kEventLeft = 12,
              kEventRight = 13, kEventSpace = 14, kEventMoved = 15, kEventHome = 16,
              kEventEnd = 17, kEventPageUp = 18, kEventPageDown = 19, kEventMenu = 20;

// WindowEvent selectors for the details.
constexpr int kDetailButton = 1, kDetailEditField = 2, kDetailWindow = 3, kDetailAreaRow = 17,
              kDetailAreaCol = 18, kDetailScroll = 19;

// The event values that go with the window status: what WindowDo last set
// (pending) and what WindowEvent (0) took over for the detail queries.
struct EventDetails {
  int button = 0;     // button handle
  int editField = 0;  // edit-field handle
  int window = 0;     // another window's handle
  int scroll = 0;     // scroll-bar value: -1 first arrow, -2 last, else track
  int areaRow = 0;    // click in a press area, relative to its top-left cell
  int areaCol = 0;
};
struct WindowEventState {
  int eventCode = 0;
  EventDetails pending;
  EventDetails reported;
};
WindowEventState& WindowEvents();
// Back to no event and no details (part of emptying the window tables).
void WindowEventReset();

// startButton, startEditField: handles of the focus (0 = none). With an edit
// field of the current window the line editor handles the keys.
void WindowDo(int startButton, int startEditField);
// 0: the last event's code, taking over its details; 1, 2, 3, 17, 18, 19:
// the details; other: 0.
int WindowEvent(int selector);

}  // namespace toolkit
