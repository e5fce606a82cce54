// The headless test harness: a back end that feeds the machine a script of
// keys, shift keys, mouse actions and passing time as the program polls and
// reads back what a user would see (screen rows as UTF-8, colours), and a
// command recorder (commands, on_command) for the command lines the program
// runs. A System built on it uses it for both. It keeps the machine's clock:
// time passes only in Wait steps, or when a test sets now_ms.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/headless/command_recorder.h"
#include "platform/machine/backend.h"

namespace platform {

class Headless : public Backend, public CommandRecorder {
 public:
  // A step is applied once the keyboard buffer is empty and the program has
  // polled this many times since the previous step.
  static constexpr int kSettlePolls = 4;
  // Polls after the script ran out before the run is ended (ScriptEnded).
  static constexpr int kEndPolls = 20000;

  // --- script -------------------------------------------------------------------
  // A key string: one byte ("a", "\r", "\x1b"), 00h + scan letter ("\0H"), or
  // a two-byte character (delivered as two codes, as the converter does).
  Headless& Key(std::string_view key_string);
  // Each byte of text as its own key (two-byte characters kept together).
  Headless& Type(std::string_view text);
  Headless& Shift(uint8_t bits, bool down);
  Headless& GrphDown();
  Headless& GrphUp();
  // GRPH held while the key with this letter is struck, then released.
  Headless& GrphLetter(char letter);
  Headless& MouseTo(int row, int col);  // centre of the cell
  Headless& MouseDown(int button = 0);
  Headless& MouseUp(int button = 0);
  Headless& Idle(int polls);
  // ms milliseconds pass on the machine's clock, one at each poll.
  Headless& Wait(int ms);
  bool ScriptDone() const { return steps_.empty(); }

  // --- read-back ------------------------------------------------------------------
  // The 80 cells of a row as UTF-8; a half character alone, and a cell whose
  // attribute is not "shown", show as a blank.
  std::string Row(int row) const;
  std::string ScreenText() const;  // all 25 rows, each ending with "\n"
  struct Colour {
    int colour;  // 0-7 in the console's numbering
    bool reverse;
    int graphics;  // graphics-plane colour under the cell's centre
    bool operator==(const Colour&) const = default;
  };
  Colour ColourAt(int row, int col) const;

  int bells = 0;
  std::string clipboard;  // the text last put on the clipboard
  int clipboard_writes = 0;
  // The machine's clock, in ms; tests may also set it themselves.
  int64_t now_ms = 0;

  // --- back end -------------------------------------------------------------------
  void Attach(Machine& m) override;
  void Poll(bool idle) override;
  void Bell() override { ++bells; }
  void SetClipboard(const std::string& utf8) override {
    clipboard = utf8;
    ++clipboard_writes;
  }

 private:
  struct KeyStep {
    uint8_t scan, code;
  };
  struct ShiftStep {
    uint8_t bits;
    bool down;
  };
  struct MoveStep {
    int x, y;
  };
  struct ButtonStep {
    int button;
    bool down;
  };
  struct IdleStep {
    int polls;
  };
  struct WaitStep {
    int ms;
  };
  using Step = std::variant<KeyStep, ShiftStep, MoveStep, ButtonStep, IdleStep, WaitStep>;
  void Apply(const Step& s);
  std::deque<Step> steps_;
  int since_step_ = 0;
  int after_end_ = 0;
};

}  // namespace platform
