// Keyboard BIOS and the PC-9801 scan codes.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>

namespace platform {

class Backend;

// PC-9801 keyboard scan codes the programs and back ends use.
namespace scan {
constexpr uint8_t kEsc = 0x00, kBackspace = 0x0E, kTab = 0x0F, kReturn = 0x1C, kSpace = 0x34,
                  kRollUp = 0x36, kRollDown = 0x37, kIns = 0x38, kDel = 0x39, kUp = 0x3A,
                  kLeft = 0x3B, kRight = 0x3C, kDown = 0x3D, kHome = 0x3E, kHelp = 0x3F, kF1 = 0x62,
                  kShiftF1 = 0x82,
                  // Not on a real keyboard: CTRL held with HOME and HELP (our End).
    kCtrlHome = 0xBE, kCtrlEnd = 0xBF,
                  // Characters pasted through the terminal: text for an edit
                  // field, never a key (the console drops them elsewhere).
    kPasted = 0xFE,
                  // Characters from the input method carry no key of their own.
    kNone = 0xFF;
// The scan code of the key that carries an ASCII character (letters, digits,
// punctuation, space); kNone when there is none.
uint8_t ForAscii(unsigned char c);
}  // namespace scan

// Keyboard BIOS (interrupt 18h): a type-ahead buffer of (scan, code) words and
// the shift byte. A key with code 0 is an extended key, told by its scan code.
class KeyboardBios {
 public:
  static constexpr uint8_t kShift = 0x01, kCaps = 0x02, kKana = 0x04, kGrph = 0x08, kCtrl = 0x10;
  explicit KeyboardBios(Backend*& backend) : backend_(backend) {}
  // Function 00h: take the next key, (scan << 8) | code; waits for one.
  uint16_t Take();
  // Function 01h: the next key without taking it, if one waits.
  std::optional<uint16_t> Sense();
  // Function 02h: the shift byte.
  uint8_t ShiftByte();
  // DOS function 0Ch with AL = 0: empty the type-ahead buffer.
  void Flush();

  // Back-end side.
  void Push(uint8_t scan, uint8_t code) {
    buffer_.push_back(static_cast<uint16_t>(scan << 8 | code));
    ++generation_;
  }
  void SetShift(uint8_t bits, bool down);
  bool Empty() const { return buffer_.empty(); }
  // Bumped when a key is pushed or taken or the shift byte changes; back ends
  // compare it to tell a program that waits for input from one that works.
  uint64_t Generation() const { return generation_; }

 private:
  Backend*& backend_;
  std::deque<uint16_t> buffer_;
  uint8_t shift_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace platform
