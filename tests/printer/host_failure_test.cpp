// Host destinations that misbehave: a reader that stops reading, a FIFO
// nobody reads, a spooler that hangs, a full disk, a file that goes away
// during the job, a planted link. None of them may hold the program up, lose
// what was there before, or pass for success.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/machine/printer_destination.h"
#include "printer/destinations/printer_destinations.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;
using platform::PrinterDestination;

// A test that would hang on a blocking destination fails instead.
class HostFailure : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::string error;
  // Built from dir, so it must stay declared after it.
  std::string d = dir.path().string();

  // SIGALRM is left at its default action, which ends the process, so a call that blocks costs at
  // most a minute.
  void SetUp() override { alarm(60); }
  // Cancels the pending alarm, which would otherwise go off during a later test.
  void TearDown() override { alarm(0); }

  std::unique_ptr<PrinterDestination> Make(const std::string& setting) {
    return platform::MakePrinterDestination(setting, error);
  }
  // The close runs whatever happened before it, and the earliest message wins, so a failed open is
  // not hidden by a close that reports nothing.
  static std::string Job(PrinterDestination& p, const std::string& bytes) {
    std::string e = p.Open();
    if (e.empty()) e = platform::WriteAndWait(p, bytes);
    std::string c = platform::CloseAndWait(p);
    return e.empty() ? c : e;
  }
};

TEST_F(HostFailure, APrinterThatStopsTakingBytesHoldsNothingUp) {
  platform::Headless hl;
  platform::System m{&hl};
  auto& printed = m.printer.Use(std::make_unique<platform::MemoryPrinter>());
  // After ten bytes the destination takes nothing more but reports no error, which is a stall and
  // not a failure.
  printed.stall_after = 10;
  // The port itself has to hold whatever the destination does not take: Send neither waits nor
  // drops a byte.
  for (int i = 0; i < 20000; ++i) m.printer.Send('x');  // returns at once
  EXPECT_TRUE(m.printer.Behind());
  std::string result;
  // false means that the job is not over yet. It stays open, and the same call succeeds further
  // down once the bytes have gone.
  EXPECT_FALSE(m.printer.Finish(result));
  EXPECT_EQ(m.printer.Sense(), 0x0100);  // the job still goes well
  printed.stall_after = -1;              // it takes bytes again
  EXPECT_EQ(m.printer.Deliver(), "");
  EXPECT_FALSE(m.printer.Behind());
  EXPECT_TRUE(m.printer.Finish(result));
  // One job with all 20000 bytes: neither the stall nor the early Finish split it or lost any of
  // it.
  EXPECT_EQ(printed.jobs, std::vector<std::string>{std::string(20000, 'x')});

  // Of the eight bytes three are taken, and the other five wait in the port until Abandon throws
  // them away.
  printed.stall_after = 3;
  for (char c : std::string("abcdefgh")) m.printer.Send(static_cast<uint8_t>(c));
  EXPECT_EQ(m.printer.Deliver(), "");
  m.printer.Abandon();  // Esc: the job ends with what was taken
  EXPECT_FALSE(m.printer.JobOpen());
  EXPECT_TRUE(printed.cancelled);
  EXPECT_EQ(printed.jobs.back(), "abc");
}

// A FIFO whose reader never reads stands for a printer that blocks.
TEST_F(HostFailure, AReaderThatNeverReadsTakesWhatFitsAndNoMore) {
  std::string fifo = d + "/port";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader has to be there before the destination opens, because opening a FIFO for writing
  // without waiting fails when it has no reader.
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const std::string& setting : {"device:" + fifo, "file:" + fifo}) {
    auto p = Make(setting);
    EXPECT_EQ(p->Unready(), "") << setting;
    ASSERT_EQ(p->Open(), "") << setting;
    // 4 MiB is far more than a pipe holds by default (64 KiB on Linux), so the first write must be
    // cut short.
    const std::string job(4 << 20, 'j');
    size_t taken = 0;
    // A partial write is no error: the message stays empty, and taken tells the caller how much it
    // may drop from its own buffer.
    EXPECT_EQ(p->Write(job, taken), "") << setting;
    EXPECT_GT(taken, 0u);
    EXPECT_LT(taken, job.size());
    EXPECT_EQ(p->Write(job, taken), "");  // full: nothing more, no waiting
    EXPECT_EQ(taken, 0u);
    // With the pipe full, the destination names the event to poll for, so a caller can sleep until
    // there is room instead of trying in a loop.
    EXPECT_EQ(p->WaitOn().events, POLLOUT);
    EXPECT_EQ(p->Close(), "");
    char buf[65536];
    // Empties the FIFO for the next setting. The writer is closed by now, so read returns 0 at the
    // end and the loop stops.
    while (read(reader, buf, sizeof buf) > 0) {
    }
  }
  close(reader);
}

TEST_F(HostFailure, AFifoNobodyReadsIsNotReadyAndOpensWithoutWaiting) {
  std::string fifo = d + "/port";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A plain blocking open for writing would wait here for a reader until the alarm ends the run.
  for (const std::string& setting : {"file:" + fifo, "device:" + fifo}) {
    auto p = Make(setting);
    EXPECT_EQ(p->Unready(), "nobody reads " + fifo) << setting;
    EXPECT_NE(p->Open().find("nobody reads it"), std::string::npos) << setting;
    // Closing after a failed open adds no second error.
    EXPECT_EQ(p->Close(), "");
  }
}

// The one short line the readiness window shows under its own three.
TEST_F(HostFailure, NotReadySaysWhy) {
  fs::create_directory(dir.path() / "sub");
  dir.Write("plain", "");
  // 300 characters exceed the 255 bytes that common Linux file systems allow for one name.
  std::string long_name = d + "/" + std::string(300, 'n');
  struct {
    std::string setting, why;
  } cases[] = {
      {"printer", "unknown VELK_PRINTER \"printer\""},
      {"device:" + d + "/usb-lp0", "no device " + d + "/usb-lp0"},
      {"device:" + d + "/plain", "not a device: " + d + "/plain"},
      {"file:" + d + "/sub", "a directory, not a file"},
      {"file:" + d + "/none/out.prn", "no directory " + d + "/none"},
      {"file:" + long_name, "file name too long"},
      {"device:" + long_name, "file name too long"},
      {"file:" + d + "/plain", ""},
  };
  // An empty answer means ready, as in the last case.
  for (const auto& c : cases) EXPECT_EQ(Make(c.setting)->Unready(), c.why) << c.setting;
}

// RLIMIT_FSIZE stands for a full disk: a write past it fails (EFBIG).
class FullDisk {
 public:
  // The limit holds for the whole process, so keep the object's scope tight around the write under
  // test. Only the soft limit is lowered; the hard one stays, which lets Restore raise it again
  // without privileges.
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write return EFBIG, so
    // this must come before the limit is lowered.
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() { Restore(); }
  void Restore() {
    // The limit goes back first, so that no write can meet the small limit with the old handler in
    // place. old_ is not changed, so a second call, such as the destructor's, does no harm.
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_ = nullptr;
};

TEST_F(HostFailure, AJobThatDoesNotFitLeavesTheFileAsItWas) {
  dir.Write("PRINTER.OUT", "the earlier jobs\f");
  auto p = Make("file:" + d + "/PRINTER.OUT");
  ASSERT_EQ(p->Open(), "");
  std::string failed;
  {
    FullDisk full(4096);
    // The 17 bytes already in the file and the 10000 of the job go well past 4096. The limit is
    // lifted again before the close, which can then tidy up freely.
    failed = platform::WriteAndWait(*p, std::string(10000, 'j'));
  }
  EXPECT_NE(failed.find("File too large"), std::string::npos) << failed;
  EXPECT_EQ(platform::CloseAndWait(*p), "");
  // No part of the failed job may stay behind, or the next one would be appended to a torn page.
  EXPECT_EQ(dir.Read("PRINTER.OUT"), "the earlier jobs\f");
  EXPECT_EQ(Job(*p, "next\f"), "");  // the next job appends as before
  EXPECT_EQ(dir.Read("PRINTER.OUT"), "the earlier jobs\fnext\f");
}

TEST_F(HostFailure, AFileThatGoesAwayDuringTheJobIsAFailure) {
  fs::create_directory(dir.path() / "out");
  auto gone = Make("file:" + d + "/out/job.prn");
  ASSERT_EQ(gone->Open(), "");
  // The open descriptor outlives the name, so writes go on succeeding after the directory is
  // removed, and only the close can find out.
  EXPECT_EQ(platform::WriteAndWait(*gone, "abc"), "");
  fs::remove_all(dir.path() / "out");
  EXPECT_NE(platform::CloseAndWait(*gone).find("removed or replaced during the job"),
            std::string::npos);

  auto replaced = Make("file:" + d + "/job.prn");
  ASSERT_EQ(replaced->Open(), "");
  EXPECT_EQ(platform::WriteAndWait(*replaced, "abc"), "");
  dir.Write("other", "someone else's");
  // The name exists again but leads to another file, so checking that the path exists would not be
  // enough. The newcomer's content must stay untouched as well.
  fs::rename(dir.path() / "other", dir.path() / "job.prn");
  EXPECT_NE(platform::CloseAndWait(*replaced).find("removed or replaced"), std::string::npos);
  EXPECT_EQ(dir.Read("job.prn"), "someone else's");
}

TEST_F(HostFailure, ALinkOfAnotherUserIsRefused) {
  dir.Write("target", "mine");
  fs::create_symlink(dir.path() / "target", dir.path() / "planted");
  // lchown changes the link itself and not its target. Giving it away normally needs root, and
  // without that the whole rest of the test is skipped.
  if (lchown((dir.path() / "planted").c_str(), 4242, 4242) != 0)
    GTEST_SKIP() << "a link of another user cannot be made here";
  auto planted = Make("file:" + d + "/planted");
  EXPECT_EQ(planted->Unready(), "a link of another user");
  // The open has to refuse too, since a caller may start a job without asking Unready first.
  EXPECT_NE(Job(*planted, "job").find("a link of another user"), std::string::npos);
  EXPECT_EQ(dir.Read("target"), "mine");

  fs::create_symlink(dir.path() / "target", dir.path() / "own");  // ours: followed
  auto own = Make("file:" + d + "/own");
  EXPECT_EQ(own->Unready(), "");
  EXPECT_EQ(Job(*own, "+job"), "");
  EXPECT_EQ(dir.Read("target"), "mine+job");
}

// ---- the spooler ------------------------------------------------------------------

class HangingSpooler : public HostFailure {
 protected:
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  fs::path bin = dir.path() / "bin";

  void SetUp() override {
    // The base class arms the alarm, which matters most here, where a client really hangs.
    HostFailure::SetUp();
    fs::create_directory(bin);
    setenv("PATH", bin.c_str(), 1);
    // Sends the job files into the test's directory, where JobFilesLeft looks for them.
    setenv("TMPDIR", d.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", old_path.c_str(), 1);
    unsetenv("TMPDIR");
    HostFailure::TearDown();
  }
  void Script(const std::string& name, const std::string& body) {
    dir.Write("bin/" + name, "#!/bin/sh\nPATH=/usr/bin:/bin\nd=" + d + "\n" + body);
    fs::permissions(bin / name, fs::perms::owner_all);
  }
  bool JobFilesLeft() const {
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("velk-print-", 0) == 0) return true;
    return false;
  }
};

TEST_F(HangingSpooler, AClientThatHangsIsWatchedAndEscStopsIt) {
  // The id is written under another name and then moved, so the test cannot read a half-written
  // file. exec lets sleep take over the shell's process, so the noted id is the one that Cancel
  // has to end.
  Script("lp", "echo $$ > \"$d/pid.tmp\"; mv \"$d/pid.tmp\" \"$d/pid\"; exec sleep 600\n");
  auto p = Make("lp:");
  ASSERT_EQ(p->Open(), "");
  EXPECT_EQ(platform::WriteAndWait(*p, "job"), "");
  EXPECT_EQ(p->Close(), PrinterDestination::kEnding);  // started, not waited for
  ASSERT_TRUE(testsupport::Eventually([&] { return fs::exists(dir.path() / "pid"); }));
  // Asking again must not wait either: the client is still running, so the answer is the same.
  EXPECT_EQ(p->Finish(), PrinterDestination::kEnding);
  pid_t pid = std::stoi(dir.Read("pid"));
  // The client may still be reading the job's file, so it has to stay until the client has ended.
  EXPECT_TRUE(JobFilesLeft());
  p->Cancel();
  // Signal 0 only tests whether the process exists. A child that has ended but was not waited for
  // still counts, so a failure here proves both.
  EXPECT_NE(kill(pid, 0), 0);  // ended and reaped
  EXPECT_FALSE(JobFilesLeft());
}

TEST_F(HangingSpooler, ASchedulerThatIsDownIsNamed) {
  Script("lp", "echo 'lp: The printer or class does not exist.' >&2; exit 1\n");
  auto p = Make("lp:");
  EXPECT_EQ(p->Unready(), "");  // no lpstat to ask: lp is there
  // p was made before this script existed, so the scheduler must be asked anew each time and not
  // once at creation.
  Script("lpstat", "echo 'scheduler is not running'; exit 1\n");
  EXPECT_EQ(p->Unready(), "the print scheduler is not running");
  // lp fails with its own message as well, but a scheduler that is down is the better explanation
  // and takes its place.
  EXPECT_EQ(Job(*p, "x"), "the print scheduler is not running");
  Script("lpstat", "echo 'scheduler is running'\n");
  EXPECT_EQ(p->Unready(), "");
  EXPECT_EQ(Job(*p, "x"), "lp: The printer or class does not exist.");
  fs::remove(bin / "lp");
  EXPECT_EQ(p->Unready(), "lp not found on PATH");
}

}  // namespace
