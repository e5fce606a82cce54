/*
 * Checks the toolkit's shift-key state, GRPH key codes, file test and converter switching on a
 * simulated machine. The key tests put scan codes and shift bits straight into m.keyboard and read
 * them back through toolkit functions. The converter tests install a FakeConverter, which logs the
 * calls it gets and keeps an on/off flag, so a command is judged both by what it sent and by the
 * state it left. The toolkit remembers whether it found a converter, so FepReset has to come
 * before the first FepSwitch that should see a newly installed one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"
#include "toolkit/general/general.h"
#include "toolkit/menu/menu.h"
#include "toolkit/toolkit.h"

namespace {

using platform::KeyboardBios;

class KeyboardTest : public ::testing::Test {
 protected:
  // The order of these members matters: each is built from one declared above it, and destruction
  // runs backwards, so both scopes end before the System and the Toolkit they are bound to.
  platform::Headless hl;
  platform::System m{&hl};
  platform::SystemScope bind{m};
  toolkit::Toolkit tk;
  toolkit::ToolkitScope bindToolkit{tk};
};

TEST_F(KeyboardTest, ShiftStateMasksByIndexModulo16) {
  const uint8_t masks[16] = {0x01, 0x01, 0x10, 0x08, 0x04, 0x20, 0x02, 0x40,
                             0x04, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
  // Running to 31 takes every mask twice: index 19 must act like 3, since 19 & 15 is 3.
  for (int bit = 0; bit < 32; ++bit) {
    uint8_t mask = masks[bit & 15];
    // First the mask's bit is down alone, then it is up alone. An answer taken from some other bit
    // would fail one of the two halves.
    m.keyboard.SetShift(0xFF, false);
    m.keyboard.SetShift(mask, true);
    EXPECT_EQ(toolkit::GetShiftState(bit), -1) << bit;
    m.keyboard.SetShift(0xFF, true);
    m.keyboard.SetShift(mask, false);
    EXPECT_EQ(toolkit::GetShiftState(bit), 0) << bit;
  }
}

TEST_F(KeyboardTest, GrphKeyCodeTakesTheKeyAndGivesItsKeyTop) {
  // The expected value is the character on the key top, or 0 where the function gives none.
  // Letters come out as capitals even though the pushed code is 0, and of the keypad keys '/', '*'
  // and ',' give 0 while '-', '+', '=' and the digits give themselves.
  struct Case {
    uint8_t scan, code;
    int expected;
  } cases[] = {
      {0x10, 0, 'Q'},   {0x19, 0, 'P'},    {0x1A, '@', 0},   {0x1C, '\r', 0},  // Return
      {0x1D, 0, 'A'},   {0x20, 0xE6, 'F'},  // the BIOS's graphic code is ignored
      {0x25, 0, 'L'},   {0x28, 0, 0},      {0x29, 0, 'Z'},   {0x2F, 0, 'M'},  {0x30, ',', 0},
      {0x40, '-', '-'}, {0x41, '/', 0},    {0x42, '7', '7'}, {0x45, '*', 0},  {0x47, '5', '5'},
      {0x49, '+', '+'}, {0x4D, '=', '='},  {0x4E, '0', '0'}, {0x4F, ',', 0},  {0x62, 0, 0},  // F1
  };
  for (const Case& c : cases) {
    m.keyboard.Push(c.scan, c.code);
    EXPECT_EQ(toolkit::GrphKeyCode(), c.expected) << std::hex << int(c.scan);
    // A key that yields 0 must be taken out as well, or the next case would read it instead of its
    // own.
    EXPECT_TRUE(m.keyboard.Empty()) << "key left in the buffer: " << std::hex << int(c.scan);
  }
  // An empty buffer also gives 0, so the result alone does not tell whether a key was waiting.
  EXPECT_EQ(toolkit::GrphKeyCode(), 0);
}

TEST_F(KeyboardTest, GrphWithLetterGivesTheLetterOnce) {
  m.keyboard.SetShift(KeyboardBios::kGrph, true);
  m.keyboard.Push(platform::scan::ForAscii('f'), 0);
  EXPECT_EQ(toolkit::GetShiftState(3), -1);
  EXPECT_EQ(toolkit::GetShiftState(19), -1);
  // GRPH is still held at the second call. It gives nothing because the first call took the key,
  // and Inkey finds nothing left over either.
  EXPECT_EQ(toolkit::AltToASCII(), "F");
  EXPECT_EQ(toolkit::AltToASCII(), "");
  EXPECT_EQ(m.console().Inkey(), "");
}

// --- converter ---------------------------------------------------------------------

// A converter with an on/off state that logs every call: the MS-KANJI kind
// logs the mode word of each far call, the ATOK kind the AX of each 6Fh.
class FakeConverter : public platform::Converter {
 public:
  FakeConverter(bool msKanji, bool onAtStart) : msKanji_(msKanji), on(onAtStart) {}
  std::string DeviceName() const override { return msKanji_ ? "MS$KANJI" : "ATOKF%%%"; }
  // Two little-endian words, 1234h and then 5678h. Read as offset and segment they make the entry
  // address 56781234h that FarCall expects.
  std::string ControlString() const override { return std::string("\x34\x12\x78\x56", 4); }
  void FarCall(uint32_t entry, uint8_t* block, int length) override {
    if (!msKanji_) return;
    EXPECT_EQ(entry, 0x56781234u);
    EXPECT_EQ(length, 4);
    // The block is two little-endian words: the function, which must be 5, and the mode. Mode 0
    // asks for the state and is answered in place of the mode word.
    EXPECT_EQ(block[0] | block[1] << 8, 5);
    int mode = block[2] | block[3] << 8;
    calls.push_back(mode);
    if (mode == 0x800A) on = true;
    if (mode == 0x8001) on = false;
    if (mode == 0) {
      // With the high byte 80h the answer reads 800Ah for on and 8001h for off, the same words
      // that switch the converter.
      block[2] = on ? 0x0A : 0x01;  // bit 1 tells on
      block[3] = 0x80;
    }
  }
  void Int6F(uint16_t& ax) override {
    if (msKanji_) return;
    // Logged before ax is overwritten, so the list holds what was sent and not the answer.
    calls.push_back(ax);
    if (ax == 0x6600) {
      ax = on ? 0x0001 : 0x1000;  // low byte non-zero: on
    } else if (ax == 0x0B00) {
      on = false;
    } else {
      on = true;  // the answer of 6600h given back
    }
  }
  std::vector<int> calls;

 private:
  bool msKanji_;

 public:
  bool on;
};

class FepTest : public KeyboardTest {
 protected:
  void SetUp() override { toolkit::FepReset(); }
  void TearDown() override { toolkit::FepReset(); }
  // The System owns the converter. The raw pointer stays good for reading the log until
  // m.converter is replaced or m is destroyed.
  FakeConverter* Install(bool msKanji, bool on) {
    auto c = std::make_unique<FakeConverter>(msKanji, on);
    FakeConverter* raw = c.get();
    m.converter = std::move(c);
    return raw;
  }
};

TEST_F(FepTest, WithoutConverterNothingHappensAndDetectionIsNotRepeated) {
  toolkit::FepSwitch("ON");
  EXPECT_EQ(toolkit::FileExists("MS$KANJI"), 0);
  // Installed after a first FepSwitch has found nothing. That result is kept, so the second ON
  // reaches no converter until FepReset.
  FakeConverter* fep = Install(true, false);
  toolkit::FepSwitch("ON");
  EXPECT_TRUE(fep->calls.empty());
  EXPECT_FALSE(fep->on);
  toolkit::FepReset();  // a new run looks again
  toolkit::FepSwitch("ON");
  EXPECT_TRUE(fep->on);
}

TEST(FileExists, TrapsEveryOpenError) {
  testsupport::TempDir dir;  // the current directory of the machine below
  dir.Write("A.TXT", "x");
  platform::Headless hl;
  platform::System m(&hl);
  platform::SystemScope bind(m);
  toolkit::Toolkit tk;
  toolkit::ToolkitScope bindToolkit(tk);
  EXPECT_EQ(toolkit::FileExists("A.TXT"), -1);
  EXPECT_EQ(toolkit::FileExists("NOSUCH.TXT"), 0);
  EXPECT_EQ(toolkit::FileExists("BAD|NAME"), 0);
  EXPECT_EQ(toolkit::FileExists("NODIR\\A.TXT"), 0);
  // The file was closed again: channel 1 is free.
  EXPECT_EQ(m.dos().FreeFile(), 1);
}

// One converter kind with its starting state, the commands to send in order, and the exact calls
// and end state they must give.
struct FepCase {
  const char* name;
  bool msKanji;
  bool onBefore;
  std::vector<std::string> commands;
  std::vector<int> calls;
  bool onAfter;
};

class FepCommands : public FepTest, public ::testing::WithParamInterface<FepCase> {};

TEST_P(FepCommands, SendsTheCallsOfEachCommand) {
  const FepCase& c = GetParam();
  FakeConverter* fep = Install(c.msKanji, c.onBefore);
  // One converter takes the whole list, so a state saved by one command is there for a later one.
  for (const std::string& command : c.commands) toolkit::FepSwitch(command);
  EXPECT_EQ(fep->calls, c.calls);
  EXPECT_EQ(fep->on, c.onAfter);
}

// In MsSlotsApart, SAVE stores on, OFF sends 8001h, and SAVE2 stores off in the other slot. LOAD2
// then sends nothing, because a saved off is not sent, and LOAD sends 800Ah. The ATOK kind needs
// two calls to switch on: 6600h, whose answer while off is 1000h, and then that 1000h sent back.
INSTANTIATE_TEST_SUITE_P(
    Converters, FepCommands,
    ::testing::Values(
        FepCase{"MsOn", true, false, {"ON"}, {0x800A}, true},
        FepCase{"MsOff", true, true, {"OFF"}, {0x8001}, false},
        FepCase{
            "MsSaveOnRestores", true, true, {"SAVE2", "OFF", "LOAD2"}, {0, 0x8001, 0x800A}, true},
        FepCase{
            "MsSaveOffSendsNothing", true, false, {"SAVE2", "OFF", "LOAD2"}, {0, 0x8001}, false},
        FepCase{"MsLoadBeforeSave", true, true, {"OFF", "LOAD", "LOAD2"}, {0x8001}, false},
        FepCase{"MsSlotsApart",
                true,
                true,
                {"SAVE", "OFF", "SAVE2", "LOAD2", "LOAD"},
                {0, 0x8001, 0, 0x800A},
                true},
        FepCase{"MsUnknownCommands", true, false, {"on", "SAVE3", ""}, {}, false},
        FepCase{"AtokOn", false, false, {"ON"}, {0x6600, 0x1000}, true},
        FepCase{"AtokOff", false, true, {"OFF"}, {0x0B00}, false},
        FepCase{"AtokSaveOnRestores",
                false,
                true,
                {"SAVE2", "OFF", "LOAD2"},
                {0x6600, 0x0B00, 0x6600, 0x1000},
                true},
        FepCase{"AtokSaveOffSendsNothing",
                false,
                false,
                {"SAVE2", "OFF", "LOAD2"},
                {0x6600, 0x0B00},
                false},
        FepCase{"AtokSlotsApart",
                false,
                true,
                {"SAVE", "OFF", "SAVE2", "LOAD2", "LOAD"},
                {0x6600, 0x0B00, 0x6600, 0x6600, 0x1000},
                true},
        FepCase{"AtokUnknownCommands", false, true, {"off", "LOAD3"}, {}, true}),
    testsupport::CaseName);

}  // namespace
