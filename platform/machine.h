// The emulated PC-9801: the state the programs touch (text VRAM, graphics
// plane, keyboard BIOS, mouse driver, printer port, converter device) as plain
// objects without I/O. A back end (terminal or headless) mirrors the screen and
// feeds the input devices; see backend.h.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Backend;
class Console;
class Dos;

constexpr int kRows = 25;
constexpr int kCols = 80;

// Text VRAM: character words at offset (row-1)*160 + (col-1)*2, attribute bytes
// 2000h further on. A two-byte character fills two cells whose words share a
// non-zero high byte (the JIS cell byte); the left half's low byte is the JIS
// row byte minus 20h, the right half's the same with bit 7 set.
class TextVram {
 public:
  static constexpr uint8_t kShown = 0x01, kReverse = 0x04, kBlue = 0x20, kRed = 0x40,
                           kGreen = 0x80;
  static constexpr uint32_t kAttrOffset = 0x2000;

  TextVram();
  uint16_t Word(int row, int col) const { return words_[Index(row, col)]; }
  uint8_t Attr(int row, int col) const { return attrs_[Index(row, col)]; }
  void SetWord(int row, int col, uint16_t w);
  void SetAttr(int row, int col, uint8_t a);
  // Byte access at a segment offset, as the hardware addresses it.
  uint8_t Peek(uint32_t offset) const;
  void Poke(uint32_t offset, uint8_t value);
  // Bumped on every change; back ends compare it to skip idle redraws.
  uint64_t Generation() const { return generation_; }

  static bool IsLeftHalf(uint16_t w) { return (w >> 8) != 0 && !(w & 0x80); }
  static bool IsRightHalf(uint16_t w) { return (w >> 8) != 0 && (w & 0x80); }
  // Words of the two halves of a Shift-JIS character.
  static void KanjiWords(unsigned char lead, unsigned char trail, uint16_t& left, uint16_t& right);
  // Shift-JIS bytes of a half's word.
  static void KanjiBytes(uint16_t w, unsigned char& lead, unsigned char& trail);

 private:
  static int Index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  std::array<uint16_t, kRows * kCols> words_;
  std::array<uint8_t, kRows * kCols> attrs_;
  uint64_t generation_ = 0;
};

// The 640 x 400 graphics plane under the text; one colour number per dot.
class GraphicsPlane {
 public:
  static constexpr int kWidth = 640, kHeight = 400;
  GraphicsPlane();
  uint8_t Dot(int x, int y) const { return dots_[static_cast<size_t>(y) * kWidth + x]; }
  void SetDot(int x, int y, uint8_t colour);
  void FillBox(int x1, int y1, int x2, int y2, uint8_t colour);
  void OutlineBox(int x1, int y1, int x2, int y2, uint8_t colour);
  void Line(int x1, int y1, int x2, int y2, uint8_t colour);
  void Clear(uint8_t colour = 0);
  uint64_t Generation() const { return generation_; }

 private:
  std::vector<uint8_t> dots_;
  uint64_t generation_ = 0;
};

// PC-9801 keyboard scan codes the programs and back ends use.
namespace scan {
constexpr uint8_t kEsc = 0x00, kBackspace = 0x0E, kTab = 0x0F, kReturn = 0x1C, kSpace = 0x34,
                  kRollUp = 0x36, kRollDown = 0x37, kIns = 0x38, kDel = 0x39, kUp = 0x3A,
                  kLeft = 0x3B, kRight = 0x3C, kDown = 0x3D, kHome = 0x3E, kHelp = 0x3F,
                  kF1 = 0x62, kShiftF1 = 0x82,
                  // Not on a real keyboard: CTRL held with HOME and HELP (our End).
                  kCtrlHome = 0xBE, kCtrlEnd = 0xBF,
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
  static constexpr uint8_t kShift = 0x01, kCaps = 0x02, kKana = 0x04, kGrph = 0x08,
                           kCtrl = 0x10;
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
  void Push(uint8_t scan, uint8_t code) { buffer_.push_back(static_cast<uint16_t>(scan << 8 | code)); }
  void SetShift(uint8_t bits, bool down);
  bool Empty() const { return buffer_.empty(); }
  uint8_t RawShift() const { return shift_; }

 private:
  Backend*& backend_;
  std::deque<uint16_t> buffer_;
  uint8_t shift_ = 0;
};

// Mouse driver (interrupt 33h), positions in dots (8 per column, 16 per row).
// Without a driver installed, reset answers AX = 0 and nothing else responds.
class MouseDriver {
 public:
  explicit MouseDriver(Backend*& backend) : backend_(backend) {}
  // One driver call with the registers in and out, as INT 33h.
  void Call(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx);

  // Back-end side.
  void SetInstalled(bool on) { installed_ = on; }
  bool Installed() const { return installed_; }
  void MoveTo(int x, int y);
  void SetButton(int button, bool down);  // 0 left, 1 right
  int X() const { return x_; }
  int Y() const { return y_; }
  int Buttons() const { return buttons_; }
  // The driver's cursor is on (its show counter reached 0).
  bool CursorVisible() const { return installed_ && show_count_ == 0; }
  uint16_t ScreenMask() const { return screen_mask_; }
  uint16_t CursorMask() const { return cursor_mask_; }

 private:
  struct ButtonLog {
    int count = 0, x = 0, y = 0;
  };
  void Clamp();
  Backend*& backend_;
  bool installed_ = true;
  int x_ = 0, y_ = 0, buttons_ = 0;
  int show_count_ = -1;
  int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 399;
  uint16_t screen_mask_ = 0xFFFF, cursor_mask_ = 0x7700;
  ButtonLog press_[2], release_[2];
};

// Printer BIOS (interrupt 1Ah): every byte sent is kept for the back end.
class PrinterPort {
 public:
  explicit PrinterPort(Backend*& backend) : backend_(backend) {}
  // Function 11h: send one byte.
  void Send(uint8_t byte);
  // Function 12h: AX = 0100h when ready.
  uint16_t Sense();
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  void SetReady(bool ready) { ready_ = ready; }
  void ClearBytes() { bytes_.clear(); }

 private:
  Backend*& backend_;
  std::vector<uint8_t> bytes_;
  bool ready_ = true;
};

// A resident kana-kanji converter, when one is installed (none on a host; tests
// install a fake). The MS-KANJI kind answers as the device "MS$KANJI" with an
// entry address in its control string; the ATOK kind as "ATOKF%%%" with its
// services on interrupt 6Fh.
class Converter {
 public:
  virtual ~Converter() = default;
  virtual std::string DeviceName() const = 0;
  virtual std::string ControlString() const { return std::string(4, '\0'); }
  // Far call to the MS-KANJI entry with the parameter block's bytes.
  virtual void FarCall(uint32_t /*entry*/, uint8_t* /*block*/, int /*length*/) {}
  // Interrupt 6Fh, registers in and out.
  virtual void Int6F(uint16_t& /*ax*/) {}
};

struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0;
};

// The whole machine. Services: console (console.h) and DOS (dos.h).
class Machine {
 public:
  explicit Machine(Backend* backend);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  TextVram vram;
  GraphicsPlane graphics;
  KeyboardBios keyboard{backend_};
  MouseDriver mouse{backend_};
  PrinterPort printer{backend_};
  std::unique_ptr<Converter> converter;

  Console& console() { return *console_; }
  Dos& dos() { return *dos_; }
  Backend& backend() { return *backend_; }
  // Software interrupt 6Fh (ATOK-type converter); does nothing without one.
  void Int6F(Registers& r);

 private:
  Backend* backend_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Dos> dos_;
};

// The machine the running program uses. Program entry points and tests bind
// one with MachineScope; toolkit and program code reach it through machine().
Machine& machine();
class MachineScope {
 public:
  explicit MachineScope(Machine& m);
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  Machine* previous_;
};

}  // namespace platform
