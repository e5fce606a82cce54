// The hand-over block: its text form and its trip through a real program start.
#include <sys/wait.h>

#include "fixture.h"
#include "platform/dos/process.h"
#include "platform/run.h"
#include "platform/sjis.h"

using namespace platform;
using dostest::DosTest;

namespace {

HandOverBlock Sample() {
  HandOverBlock b;
  b.HandOverMode = -1;
  b.HandOverViewFile = Sjis("C:\\文書\\表示.TXT");
  b.HandOverFileName = std::string("a,b\r\nc\0d", 8);
  b.Slot4 = "";
  b.Slot5 = std::string(300, '\xFF');
  b.ReturnProgram = "VELKV.EXE";
  for (int i = 0; i < 150; ++i) b.EditedLines.push_back(std::string(79, 'x') + Sjis("あ").substr(0, 1));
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
  flipped[t.size() / 2] ^= 1;
  for (const std::string& bad : {std::string(), t.substr(0, t.size() - 1), t.substr(0, 40), t + "x",
                                 flipped, std::string("VELK-HANDOVER 1\n99999\n"),
                                 std::string("garbage\0\xFF", 9)})
    EXPECT_EQ(DecodeHandOver(bad), HandOverBlock{}) << bad.size();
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
    EXPECT_FALSE(text.empty());
    return DecodeHandOver(text);
  }
};

TEST_F(HandOverStart, BlockSurvivesARealProgramStart) {
  HandOverBlock b = Sample();
  EXPECT_EQ(StartProbe(b), b);
  // The carrier file is gone afterwards.
  std::string tmp = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
  std::string cmd = "ls '" + tmp + "' | grep -c velk-handover- > '" + Host("COUNT") + "'";
  ASSERT_NE(std::system(cmd.c_str()), -1);
  EXPECT_EQ(dostest::ReadHost(Host("COUNT")), "0\n");
}

TEST_F(HandOverStart, ReceivedIsEmptyWhenNothingOrSomethingForeignIsHandedOver) {
  unsetenv("VELK_HANDOVER");
  EXPECT_EQ(ReceivedHandOver(), HandOverBlock{});
  // A file outside the temporary directory is neither read nor removed.
  Put("velk-handover-x", EncodeHandOver(Sample()));
  setenv("VELK_HANDOVER", Host("velk-handover-x").c_str(), 1);
  EXPECT_EQ(ReceivedHandOver(), HandOverBlock{});
  EXPECT_EQ(getenv("VELK_HANDOVER"), nullptr);
  EXPECT_FALSE(dostest::ReadHost(Host("velk-handover-x")).empty());
}

TEST_F(HandOverStart, ChainResolvesTheProgramInTheCurrentDirectory) {
  ASSERT_EQ(symlink(HANDOVER_PROBE, Host("VELKD.EXE").c_str()), 0);
  Dos& d = dos();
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
