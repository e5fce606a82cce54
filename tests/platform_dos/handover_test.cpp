// The hand-over block: its text form and its trip through a real program start.
#include <sys/wait.h>

#include "fixture.h"
#include "platform/start/carried_screen.h"
#include "platform/start/entry/run.h"
#include "platform/start/process.h"
#include "platform/text/sjis.h"

using namespace platform;
using dostest::DosTest;

namespace {

// Checks that blocks and screens come back unchanged from their byte forms, that damaged bytes are
// refused, and that a block survives a real program start. Sample and SampleScreen supply values
// that are hard to carry, and serve both the round trips and the damage tests. StartProbe forks,
// lets ExecProgram run the probe and decodes the PROBE.OUT it wrote, so one call passes through
// encoding, carrying, receiving and encoding again. The last test covers Chain, which reports the
// program to start by throwing ProgramStart.
HandOverBlock Sample() {
  HandOverBlock b;
  b.HandOverMode = -1;
  b.HandOverViewFile = Sjis("C:\\文書\\表示.TXT");
  // The length 8 is given so that the zero byte and the d after it are kept; without it the string
  // would end at c.
  b.HandOverFileName = std::string("a,b\r\nc\0d", 8);
  b.Slot4 = "";
  b.Slot5 = std::string(300, '\xFF');
  b.ReturnProgram = "VELKV.EXE";
  // Each line is 80 bytes, 79 x and the first byte alone of a two-byte character, so the 150 lines
  // hold 12000 bytes that cannot be treated as whole Shift-JIS text.
  for (int i = 0; i < 150; ++i)
    b.EditedLines.push_back(std::string(79, 'x') + Sjis("あ").substr(0, 1));
  return b;
}

TEST(HandOverText, RoundTripsEverySlotByteForByte) {
  HandOverBlock b = Sample();
  EXPECT_EQ(DecodeHandOver(EncodeHandOver(b)), b);
  EXPECT_EQ(DecodeHandOver(EncodeHandOver(HandOverBlock{})), HandOverBlock{});
}

TEST(HandOverText, DamagedTextReadsAsEmpty) {
  std::string t = EncodeHandOver(Sample());
  std::string flipped = t;
  // One bit changes and the length stays the same, so only a check of the content can notice it.
  flipped[t.size() / 2] ^= 1;
  for (const std::string& bad :
       {std::string(), t.substr(0, t.size() - 1), t.substr(0, 40), t + "x", flipped,
        std::string("VELK-HANDOVER 1\n99999\n"), std::string("garbage\0\xFF", 9)})
    EXPECT_EQ(DecodeHandOver(bad), HandOverBlock{}) << bad.size();
}

// The screen one program of the suite leaves to the next.
CarriedScreen SampleScreen() {
  CarriedScreen s;
  uint16_t l, r;
  TextVram::KanjiWords(0x86, 0xA2, l, r);
  s.vram.SetWord(3, 10, l), s.vram.SetWord(3, 11, r);
  s.vram.SetAttr(3, 10, 0xC5), s.vram.SetWord(25, 80, 'Z');
  s.cursor.row = 20, s.cursor.col = 81, s.cursor.visible = false, s.cursor.start = 0;
  s.graphics.FillBox(1, 1, 639, 399, 3);
  s.graphics.OutlineBox(200, 144, 440, 288, 5);
  s.graphics.SetDot(639, 399, 16);
  s.terminal = std::string("state\0\xFF", 7);
  return s;
}

// ASSERT leaves only this function, so the first differing cell or dot ends the comparison and the
// caller goes on. Text cells count from 1, dots from 0.
void ExpectSameScreen(const CarriedScreen& a, const CarriedScreen& b) {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      ASSERT_EQ(a.vram.Word(row, col), b.vram.Word(row, col)) << row << "," << col;
      ASSERT_EQ(a.vram.Attr(row, col), b.vram.Attr(row, col)) << row << "," << col;
    }
  for (int y = 0; y < GraphicsPlane::kHeight; ++y)
    for (int x = 0; x < GraphicsPlane::kWidth; ++x)
      ASSERT_EQ(a.graphics.Dot(x, y), b.graphics.Dot(x, y));
  EXPECT_EQ(a.cursor.row, b.cursor.row);
  EXPECT_EQ(a.cursor.col, b.cursor.col);
  EXPECT_EQ(a.cursor.visible, b.cursor.visible);
  EXPECT_EQ(a.cursor.start, b.cursor.start);
  EXPECT_EQ(a.cursor.stop, b.cursor.stop);
  EXPECT_EQ(a.terminal, b.terminal);
}

TEST(CarriedScreenBytes, RoundTripVramPlaneCursorAndTerminal) {
  CarriedScreen s = SampleScreen();
  std::string bytes = EncodeScreen(s);
  std::optional<CarriedScreen> back = DecodeScreen(bytes);
  ASSERT_TRUE(back);
  ExpectSameScreen(*back, s);
  // The dots up to (639, 399) are 640 x 400 = 256000, which at one bit each would already take
  // 32000 bytes.
  EXPECT_LT(bytes.size(), 16000u);  // the plane goes in runs
  std::optional<CarriedScreen> blank = DecodeScreen(EncodeScreen(CarriedScreen{}));
  ASSERT_TRUE(blank);
  ExpectSameScreen(*blank, CarriedScreen{});
}

TEST(CarriedScreenBytes, DamagedBytesAreNoScreen) {
  std::string t = EncodeScreen(SampleScreen());
  std::string flipped = t;
  flipped[t.size() / 2] ^= 1;
  for (const std::string& bad : {std::string(), t.substr(0, t.size() - 1), t.substr(0, 100),
                                 t + "x", flipped, EncodeHandOver(Sample())})
    EXPECT_FALSE(DecodeScreen(bad)) << bad.size();
}

class HandOverStart : public DosTest {
 protected:
  // Starts the probe in a forked child the way a program start does.
  HandOverBlock StartProbe(const HandOverBlock& b) {
    pid_t pid = fork();
    if (pid == 0) ExecProgram(HANDOVER_PROBE, b);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string text = dostest::ReadHost(Host("PROBE.OUT"));
    // Checked apart because empty text would decode to an empty block and hide that the probe
    // wrote nothing.
    EXPECT_FALSE(text.empty());
    return DecodeHandOver(text);
  }
};

TEST_F(HandOverStart, BlockSurvivesARealProgramStart) {
  // A temporary directory of the test's own: only its own carrier file counts.
  const char* tmpdir = getenv("TMPDIR");
  std::string saved = tmpdir ? tmpdir : "";
  MkDir("tmp");
  setenv("TMPDIR", Host("tmp").c_str(), 1);
  HandOverBlock b = Sample();
  EXPECT_EQ(StartProbe(b), b);
  // The carrier file is gone afterwards.
  std::string cmd = "ls '" + Host("tmp") + "' | grep -c velk- > '" + Host("COUNT") + "'";
  // grep -c exits with 1 when it counts 0, so only -1, a failure of system itself, is an error
  // here.
  ASSERT_NE(std::system(cmd.c_str()), -1);
  EXPECT_EQ(dostest::ReadHost(Host("COUNT")), "0\n");
  if (tmpdir)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST_F(HandOverStart, ReceivedIsEmptyWhenNothingOrSomethingForeignIsHandedOver) {
  unsetenv("VELK_HANDOVER");
  EXPECT_EQ(ReceivedHandOver(), HandOverBlock{});
  // A file outside the temporary directory is neither read nor removed.
  Put("velk-handover-x", EncodeHandOver(Sample()));
  setenv("VELK_HANDOVER", Host("velk-handover-x").c_str(), 1);
  EXPECT_EQ(ReceivedHandOver(), HandOverBlock{});
  // The variable goes even when its file is refused, so no program started later inherits it.
  EXPECT_EQ(getenv("VELK_HANDOVER"), nullptr);
  EXPECT_FALSE(dostest::ReadHost(Host("velk-handover-x")).empty());
}

TEST_F(HandOverStart, ChainResolvesTheProgramInTheCurrentDirectory) {
  ASSERT_EQ(symlink(HANDOVER_PROBE, Host("VELKD.EXE").c_str()), 0);
  Dos& d = dos();
  // Chain throws instead of starting, so the test can look at both names: the DOS name stays as
  // typed, the host path has the spelling found in the directory.
  try {
    d.Chain("velkd.exe");
    FAIL() << "no start";
  } catch (const ProgramStart& s) {
    EXPECT_EQ(s.dos_program, "velkd.exe");
    EXPECT_EQ(s.host_path, Host("VELKD.EXE"));
  }
  EXPECT_EQ(ErrorOf([&] { d.Chain("VELK.EXE"); }), err::kFileNotFound);
  // A rule that goes on after a failed start ends the program.
  Dos::RuleScope rule(d, [](int) { return Resume::kNext; });
  EXPECT_THROW(d.Chain("VELK.EXE"), ProgramEnd);
}

}  // namespace
