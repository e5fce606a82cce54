// The printer port and where its bytes go: one job per open..close, files,
// devices, the spooler client, and the failures of each.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "printer/destinations/printer_destinations.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The fixture drives the port as the machine does and watches a destination that keeps everything
// in memory: current holds the running job, jobs the finished ones. The three members depend on
// each other in the order they are declared, since m is built on hl and printed refers into m.
class PortTest : public ::testing::Test {
 protected:
  platform::Headless hl;
  platform::System m{&hl};
  platform::MemoryPrinter& printed = m.printer.Use(std::make_unique<platform::MemoryPrinter>());

  void Send(const std::string& bytes) {
    // Where char is signed, the cast keeps bytes from 0x80 up in the range 128 to 255 instead of
    // passing negative values.
    for (char c : bytes) m.printer.Send(static_cast<uint8_t>(c));
  }
};

TEST_F(PortTest, EachJobIsOneOpenToClose) {
  EXPECT_FALSE(printed.open);  // nothing is opened before a job starts
  Send("ab");
  EXPECT_TRUE(printed.open);
  // Deliver hands on what the port holds without ending the job, so the "c" sent next still joins
  // "ab".
  EXPECT_EQ(m.printer.Deliver(), "");
  EXPECT_EQ(printed.current, "ab");
  Send("c");
  EXPECT_EQ(m.printer.EndJob(), "");
  Send("de");
  EXPECT_EQ(m.printer.EndJob(), "");
  EXPECT_EQ(m.printer.EndJob(), "");  // no job: nothing happens
  EXPECT_EQ(printed.jobs, (std::vector<std::string>{"abc", "de"}));
}

TEST_F(PortTest, SenseAnswersWhetherAJobCouldStart) {
  EXPECT_EQ(m.printer.Sense(), 0x0100);
  // No job is open here, and changing the destination alone changes the answer, so the port must
  // ask the destination at each call.
  printed.ready = false;
  EXPECT_EQ(m.printer.Sense(), 0x0000);
}

TEST_F(PortTest, LargeJobsAreHandedOnInPiecesAndInOrder) {
  std::string job;
  // The pattern repeats every 251 bytes, which fits no power-of-two piece size: byte 16384 has the
  // value 69, not 0. A piece lost, doubled or swapped therefore shows in the comparison.
  for (int i = 0; i < 20000; ++i) job += static_cast<char>(i % 251);
  Send(job);
  // Nothing has called Deliver yet, so sending alone must have passed on at least 16384 of the
  // 20000 bytes.
  EXPECT_GE(printed.current.size(), 16384u);  // delivered while the job runs
  m.printer.EndJob();
  EXPECT_EQ(printed.jobs, std::vector<std::string>{job});
}

// A device that goes away: the failure is reported, the rest of the job goes
// nowhere, and the next job starts afresh.
TEST_F(PortTest, AFailureInAJobIsKeptUntilTheJobEnds) {
  // The destination takes three bytes and then fails, so of "abcdef" only "abc" arrives.
  printed.fail_after = 3;
  Send("abcdef");
  EXPECT_EQ(m.printer.Deliver(), "the printer went away");
  // The destination's ready flag was not touched: the open, failed job alone makes the answer
  // 0x0000.
  EXPECT_EQ(m.printer.Sense(), 0x0000);
  Send("gh");
  // Deliver has already given this message, and EndJob must give it again. "gh" came after the
  // failure and was dropped, so the job stays "abc".
  EXPECT_EQ(m.printer.EndJob(), "the printer went away");
  EXPECT_EQ(printed.jobs, std::vector<std::string>{"abc"});
  printed.fail_after = -1;
  Send("x");
  EXPECT_EQ(m.printer.EndJob(), "");
  EXPECT_EQ(printed.jobs.back(), "x");
}

// All bytes are taken here and only the close fails, which the sender can learn from nothing but
// the result of EndJob.
TEST_F(PortTest, AFailedCloseIsReported) {
  printed.close_error = "lp: no such queue";
  Send("a");
  EXPECT_EQ(m.printer.EndJob(), "lp: no such queue");
}

TEST_F(PortTest, AJobStillOpenEndsWithTheMachine) {
  // The directory is made outside the inner block so that it is still there to be read after m2
  // has gone.
  auto file = std::make_unique<testsupport::TempDir>();
  std::string path = (file->path() / "out").string();
  {
    platform::Headless h2;
    platform::System m2{&h2};
    std::string error;
    m2.printer.SetDestination(platform::MakePrinterDestination("file:" + path, error));
    // No EndJob follows, so the byte can reach the file only through the destruction of m2, which
    // goes before h2 because it was built later.
    m2.printer.Send('z');
  }
  EXPECT_EQ(file->Read("out"), "z");
}

// ---- the setting ------------------------------------------------------------------

class DestinationTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::string error;

  // Every call reports into the same error member, so read it before making the next destination.
  std::unique_ptr<platform::PrinterDestination> Make(const std::string& setting) {
    return platform::MakePrinterDestination(setting, error);
  }
  // Runs one whole job and returns its first failure. The close runs even after a failed open or
  // write, and its own message counts only if nothing failed before it.
  static std::string Job(platform::PrinterDestination& d, const std::string& bytes) {
    std::string e = d.Open();
    if (e.empty()) e = platform::WriteAndWait(d, bytes);
    std::string c = platform::CloseAndWait(d);
    return e.empty() ? c : e;
  }
};

TEST_F(DestinationTest, ReadyOnlyWhereBytesCanGo) {
  dir.Write("plain", "");
  fs::create_directory(dir.path() / "sub");
  const std::string d = dir.path().string();
  // The same path can be good for one form and bad for the other: plain suits file: but is no
  // device. A missing file is fine as long as its directory exists, while plain/out.prn fails
  // because plain is not a directory.
  struct {
    std::string setting;
    bool ready;
  } cases[] = {
      {"file:" + d + "/out.prn", true},       {"file:" + d + "/plain", true},
      {"file:" + d + "/none/out.prn", false}, {"file:" + d + "/plain/out.prn", false},
      {"file:" + d + "/sub", false},          {"device:/dev/null", true},
      {"device:" + d + "/plain", false},      {"device:" + d + "/none", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Make(c.setting)->Ready(), c.ready) << c.setting;
    // A well-formed setting whose target cannot be used is not an error in the setting, so error
    // stays empty even for the cases that are not ready.
    EXPECT_EQ(error, "") << c.setting;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "out.prn"));  // looking creates nothing
}

TEST_F(DestinationTest, UnknownFormsAreNeverReadyAndSayWhy) {
  // "LP:" shows that the prefix must be in lower case, and "file:" and "device:" that a known
  // prefix still needs a path.
  for (const char* s : {"printer", "file:", "device:", "pdf", "LP:"}) {
    // Even a bad setting gives a destination, not null, so callers can go on to use it and get the
    // message from Open.
    auto d = Make(s);
    EXPECT_FALSE(d->Ready()) << s;
    EXPECT_NE(error.find("not one of file:PATH, device:PATH, lp: or lp:QUEUE"), std::string::npos)
        << s;
    EXPECT_EQ(d->Open(), error);
  }
}

TEST_F(DestinationTest, FileJobsAreAppended) {
  auto d = Make("file:" + (dir.path() / "out.prn").string());
  EXPECT_EQ(Job(*d, "first\r\n"), "");
  // The second job reopens the file through the same object, and that open must not truncate it.
  EXPECT_EQ(Job(*d, "second\f"), "");
  EXPECT_EQ(dir.Read("out.prn"), "first\r\nsecond\f");
}

TEST_F(DestinationTest, FileInAMissingDirectoryFailsWithAMessage) {
  auto d = Make("file:" + (dir.path() / "none" / "out.prn").string());
  EXPECT_NE(Job(*d, "x").find("cannot open"), std::string::npos);
}

TEST_F(DestinationTest, DefaultIsAFileInTheSuiteDirectory) {
  const char* old = std::getenv("VELK_PRINTER");
  // The value is copied because changing the environment may invalidate the pointer from getenv.
  std::string saved = old ? old : "";
  unsetenv("VELK_PRINTER");
  setenv("VELK_HOME", dir.path().c_str(), 1);
  auto d = platform::PrinterDestinationFromEnvironment(error);
  unsetenv("VELK_HOME");
  if (old) setenv("VELK_PRINTER", saved.c_str(), 1);
  EXPECT_EQ(error, "");
  // VELK_HOME is already unset at this point, so the path must have been settled when the
  // destination was made.
  EXPECT_EQ(Job(*d, "job"), "");
  EXPECT_EQ(dir.Read("PRINTER.OUT"), "job");
}

TEST_F(DestinationTest, DeviceThatLosesItsReaderFailsWithoutEndingTheProgram) {
  std::string fifo = (dir.path() / "port").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  auto d = Make("device:" + fifo);
  EXPECT_FALSE(d->Ready());  // nobody reads yet
  // Without O_NONBLOCK this open would wait for a writer that does not exist yet.
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(d->Ready());
  EXPECT_EQ(d->Open(), "");
  EXPECT_EQ(platform::WriteAndWait(*d, "abc"), "");
  char buf[8];
  EXPECT_EQ(read(reader, buf, sizeof buf), 3);
  // With the only reader gone, the next write raises SIGPIPE, which by default ends the process.
  // The test gets to its next line only if that signal is kept from doing so and the write returns
  // an error.
  close(reader);
  EXPECT_NE(platform::WriteAndWait(*d, "def").find("Broken pipe"), std::string::npos);
  EXPECT_EQ(d->Close(), "");
}

// ---- the spooler client ---------------------------------------------------------

class SpoolerTest : public DestinationTest {
 protected:
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  fs::path bin = dir.path() / "bin";

  void SetUp() override {
    fs::create_directory(bin);
    // PATH holds nothing but bin, so an lp installed on the host is never found or given a job.
    setenv("PATH", bin.c_str(), 1);
  }
  void TearDown() override { setenv("PATH", old_path.c_str(), 1); }
  // A stand-in lp that keeps its arguments and the job it was given.
  void FakeLp(const std::string& body) {
    // The script inherits the narrowed PATH and must set its own to find cat. d tells it where to
    // leave its notes.
    std::string script = "#!/bin/sh\nPATH=/usr/bin:/bin\nd=" + dir.path().string() + "\n" + body;
    dir.Write("bin/lp", script);
    fs::permissions(bin / "lp", fs::perms::owner_all);
  }
};

TEST_F(SpoolerTest, MissingClientIsNotReady) {
  auto d = Make("lp:");
  EXPECT_EQ(error, "");
  EXPECT_FALSE(d->Ready());
  EXPECT_EQ(Job(*d, "x"), "lp is not installed");
}

// The fake client writes its arguments separated by bars, appends the file named last to jobs, and
// notes that file's name.
TEST_F(SpoolerTest, EachJobIsOneRawJobForTheClient) {
  FakeLp(
      "for a; do printf '%s|' \"$a\"; done > \"$d/args\"\n"
      "for a; do last=$a; done\n"
      "cat \"$last\" >> \"$d/jobs\"; echo \"$last\" > \"$d/file\"\n"
      "echo 'request id is q-1 (1 file(s))'\n");
  auto d = Make("lp:office");
  EXPECT_TRUE(d->Ready());
  // The explicit length of 4 is needed because the job contains a zero byte, at which a plain C
  // string would end.
  EXPECT_EQ(Job(*d, std::string("\x1b"
                                "K\0A",
                                4)),
            "");
  std::string job_file = dir.Read("file");
  // echo ended the name with a newline, which is not part of the path.
  job_file.pop_back();
  EXPECT_EQ(dir.Read("args"), "-o|raw|-d|office|" + job_file + "|");
  EXPECT_EQ(dir.Read("jobs"), std::string("\x1b"
                                          "K\0A",
                                          4));
  EXPECT_FALSE(fs::exists(job_file));  // the job's file is gone afterwards

  auto plain = Make("lp:");
  EXPECT_EQ(Job(*plain, "second"), "");
  std::string plain_file = dir.Read("file");
  plain_file.pop_back();
  EXPECT_EQ(dir.Read("args"), "-o|raw|" + plain_file + "|");  // no -d: the default printer
  EXPECT_EQ(dir.Read("jobs"), std::string("\x1b"
                                          "K\0A",
                                          4) +
                                  "second");
}

TEST_F(SpoolerTest, FailingClientGivesItsMessage) {
  FakeLp("echo 'lp: The printer or class does not exist.' >&2\nexit 1\n");
  auto d = Make("lp:nosuch");
  EXPECT_EQ(Job(*d, "x"), "lp: The printer or class does not exist.");
  FakeLp("exit 3\n");
  // This client prints nothing, so its exit status has to serve as the message.
  EXPECT_EQ(Job(*d, "x"), "lp ended with status 3");
}

}  // namespace
