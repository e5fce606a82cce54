// The pdf: printer destination (one PDF per job, never overwriting a file)
// and velk print-pdf, which renders a captured stream.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>

#include "printer/destinations/printer_destinations.h"
#include "tests/pdf_printer/job_streams.h"
#include "tests/pdf_printer/poppler.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace pdf_test;

// Each test gets a fresh temporary directory, so the file names it expects depend only on what it
// put there itself. It drives a destination through Open, write and Close, then judges it by the
// returned messages and the files left behind.
class PdfDestinationTest : public ::testing::Test {
 protected:
  // For paths the spec parser must accept: a non-empty error fails the test here. A spec that
  // should be refused has to call MakePrinterDestination directly.
  std::unique_ptr<platform::PrinterDestination> Make(const std::string& path) {
    auto d = platform::MakePrinterDestination("pdf:" + path, error);
    EXPECT_EQ(error, "");
    return d;
  }
  // One job in two pieces, as the printer port hands them on.
  std::string PrintJob(platform::PrinterDestination& d, const std::string& stream) {
    // The first error wins, but the job is closed even after a failed open or write. The cut at
    // half the bytes can fall inside a command, so the pieces only make sense once joined again.
    std::string e = d.Open();
    if (e.empty()) e = platform::WriteAndWait(d, stream.substr(0, stream.size() / 2));
    if (e.empty()) e = platform::WriteAndWait(d, stream.substr(stream.size() / 2));
    std::string closed = platform::CloseAndWait(d);
    return e.empty() ? closed : e;
  }
  testsupport::TempDir dir;
  std::string error;
};

TEST_F(PdfDestinationTest, EachJobIsAPdfOfItsOwnAndNoFileIsOverwritten) {
  // With job.pdf taken, the first job must go to job-1.pdf and the second to job-2.pdf.
  dir.Write("job.pdf", "mine");
  auto d = Make((dir.path() / "job.pdf").string());
  EXPECT_TRUE(d->Ready());
  std::vector<std::string> first = NumberedLines(3), second = NumberedLines(70);
  // One destination takes a PC-PR job and then an ESC/P one, though its spec names no command set.
  EXPECT_EQ(PrintJob(*d, NormalJob(CommandSet::kPcPr, first)), "");
  EXPECT_EQ(PrintJob(*d, NormalJob(CommandSet::kEscP, second)), "");
  EXPECT_EQ(dir.Read("job.pdf"), "mine");
  EXPECT_EQ(dir.Read("job-1.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(dir.Read("job-2.pdf").substr(0, 5), "%PDF-");
  EXPECT_FALSE(fs::exists(dir.path() / "job-3.pdf"));
  // The names and the untouched file are checked before this, so they are tested even without
  // poppler. What follows needs it: 3 lines fill one page, 70 run on to a second.
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  EXPECT_EQ(PageCount((dir.path() / "job-1.pdf").string()), 1);
  EXPECT_EQ(PageCount((dir.path() / "job-2.pdf").string()), 2);
  EXPECT_EQ(PageLines((dir.path() / "job-1.pdf").string())[0].back(), platform::Utf8(first.back()));
}

TEST_F(PdfDestinationTest, NotReadyWhereNoFileCanBeMade) {
  fs::create_directory(dir.path() / "sub");
  for (const std::string& path :
       {(dir.path() / "none" / "job.pdf").string(), (dir.path() / "sub").string()}) {
    auto d = Make(path);
    EXPECT_FALSE(d->Ready()) << path;
    EXPECT_NE(d->Open(), "") << path;
    // Closing after a failed open has nothing to finish, so it returns empty at once rather than a
    // second error or kEnding.
    EXPECT_EQ(d->Close(), "") << path;
  }
  // A directory in the way is an error, not a taken name to be numbered around as a file would be.
  EXPECT_FALSE(fs::exists(dir.path() / "sub-1"));
  // An empty path is not a pdf: destination at all.
  platform::MakePrinterDestination("pdf:", error);
  EXPECT_NE(error.find("pdf:PATH"), std::string::npos);
}

// A job whose bytes could not all be kept (a full TMPDIR, here the file
// size limit) is not rendered: no PDF of a part of it is left.
TEST_F(PdfDestinationTest, AJobNotKeptWholeLeavesNoPdf) {
  auto d = Make((dir.path() / "job.pdf").string());
  ASSERT_EQ(d->Open(), "");
  std::string failed;
  {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with "File too large" instead, so this must come before the limit is lowered.
    sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit drops, to 65536 bytes; the hard one stays, so the old value can be put
    // back without privileges. The stream has to be longer than this for the test to mean
    // anything.
    small.rlim_cur = 64 << 10;
    setrlimit(RLIMIT_FSIZE, &small);
    failed = platform::WriteAndWait(*d, NormalJob(CommandSet::kEscP, NumberedLines(4000)));
    // Restored before any check runs, because the limit covers every file this process writes, the
    // test's own output included.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, handler);
  }
  EXPECT_NE(failed.find("File too large"), std::string::npos) << failed;
  // The close must report failure too, even though the write already did.
  EXPECT_NE(platform::CloseAndWait(*d), "");
  EXPECT_FALSE(fs::exists(dir.path() / "job.pdf"));
}

// The PDF's name must still be the file written when the job ends.
TEST_F(PdfDestinationTest, APdfRemovedOrReplacedDuringTheJobIsAFailure) {
  fs::create_directory(dir.path() / "out");
  auto gone = Make((dir.path() / "out" / "job.pdf").string());
  ASSERT_EQ(gone->Open(), "");
  EXPECT_EQ(platform::WriteAndWait(*gone, NormalJob(CommandSet::kPcPr, NumberedLines(3))), "");
  // The write before this succeeded, so only the check at the close can notice that the directory
  // has gone.
  fs::remove_all(dir.path() / "out");
  EXPECT_NE(platform::CloseAndWait(*gone).find("removed or replaced during the job"),
            std::string::npos);

  auto replaced = Make((dir.path() / "job.pdf").string());
  ASSERT_EQ(replaced->Open(), "");
  EXPECT_EQ(platform::WriteAndWait(*replaced, NormalJob(CommandSet::kPcPr, NumberedLines(3))), "");
  dir.Write("other", "someone else's");
  // The rename puts another file under the name in one step, so job.pdf exists throughout and its
  // mere presence proves nothing.
  fs::rename(dir.path() / "other", dir.path() / "job.pdf");
  EXPECT_NE(platform::CloseAndWait(*replaced).find("removed or replaced"), std::string::npos);
  EXPECT_EQ(dir.Read("job.pdf"), "someone else's");  // not removed as ours
}

// Esc while the renderer runs: it is stopped and its PDF removed.
TEST_F(PdfDestinationTest, CancelWhileRenderingLeavesNoPdf) {
  auto d = Make((dir.path() / "job.pdf").string());
  ASSERT_EQ(d->Open(), "");
  // A long job, so that rendering is still under way when Close returns.
  EXPECT_EQ(platform::WriteAndWait(*d, NormalJob(CommandSet::kEscP, NumberedLines(2000))), "");
  EXPECT_EQ(d->Close(), platform::PrinterDestination::kEnding);  // rendering, not waited for
  EXPECT_GE(d->WaitOn().fd, 0);
  d->Cancel();
  // Checked straight after Cancel, with no wait: the file must be gone by the time it returns.
  EXPECT_FALSE(fs::exists(dir.path() / "job.pdf"));
}

#ifdef VELK_BIN
// Returns the exit status, or -1 if the shell did not exit normally. The arguments reach the shell
// as they are, so callers quote their paths.
int PrintPdf(const std::string& args) {
  int status =
      std::system((std::string(VELK_BIN) + " print-pdf " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PdfDestinationTest, PrintPdfRendersACapturedStream) {
  std::string in = dir.Write("PRINTER.OUT", NormalJob(CommandSet::kEscP, NumberedLines(2)));
  std::string out = (dir.path() / "out.pdf").string();
  EXPECT_EQ(PrintPdf(testsupport::ShellQuote(in) + " " + testsupport::ShellQuote(out)), 0);
  EXPECT_EQ(dir.Read("out.pdf").substr(0, 5), "%PDF-");
  // out.pdf already exists from the run above, and that is no error here.
  EXPECT_EQ(PrintPdf("--pcpr " + testsupport::ShellQuote(in) + " " + testsupport::ShellQuote(out)),
            0);
  EXPECT_EQ(PrintPdf(testsupport::ShellQuote(in + ".none") + " " + testsupport::ShellQuote(out)),
            1);
  // A path below a regular file cannot be created, so this fails on the output side; the input
  // must survive it.
  EXPECT_EQ(PrintPdf(testsupport::ShellQuote(in) + " " + testsupport::ShellQuote(in + "/out.pdf")),
            1);
  // The literal is split so that C is not read as another hex digit of \x1b, and the NUL is added
  // apart because it would end a C string.
  EXPECT_EQ(dir.Read("PRINTER.OUT").substr(0, 4),
            "\x1b"
            "C" +
                std::string(1, '\0') + "\x0b");
  // Status 2 is for wrong usage, here a missing output name and below an unknown option; 1 is for
  // files that cannot be used.
  EXPECT_EQ(PrintPdf(testsupport::ShellQuote(in)), 2);
  EXPECT_EQ(
      PrintPdf(testsupport::ShellQuote(dir.path().string()) + " " + testsupport::ShellQuote(out)),
      1);  // a directory
  EXPECT_EQ(PrintPdf("--ps " + testsupport::ShellQuote(in) + " " + testsupport::ShellQuote(out)),
            2);
}

// Input without end is read up to the cap, rendered, and the rest is noted.
TEST_F(PdfDestinationTest, PrintPdfReadsAtMostItsCap) {
  std::string out = (dir.path() / "zero.pdf").string();
  std::string said = (dir.path() / "said").string();
  int status =
      std::system((std::string(VELK_BIN) + " print-pdf /dev/zero " + testsupport::ShellQuote(out) +
                   " >/dev/null 2>" + testsupport::ShellQuote(said))
                      .c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(dir.Read("said").find("longer than 8 MB"), std::string::npos) << dir.Read("said");
  EXPECT_EQ(dir.Read("zero.pdf").substr(0, 5), "%PDF-");
  // The redirection empties "said" first, so the next check cannot match the earlier message.
  std::system((std::string(VELK_BIN) + " print-pdf " +
               testsupport::ShellQuote(dir.path().string()) + " " + testsupport::ShellQuote(out) +
               " 2>" + testsupport::ShellQuote(said))
                  .c_str());
  EXPECT_NE(dir.Read("said").find("a directory"), std::string::npos) << dir.Read("said");
  // The pdf: destination's renderer makes no PDF of part of a job.
  std::string renderer = fs::path(VELK_BIN).parent_path() / "velk-pdf";
  // Run directly, the renderer takes the job on standard input and writes the PDF to standard
  // output. With --job, reaching the cap is a failure, where print-pdf only notes it and exits
  // with 0.
  status = std::system((renderer + " --job </dev/zero >" + testsupport::ShellQuote(out) + " 2>" +
                        testsupport::ShellQuote(said))
                           .c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(dir.Read("said").find("longer than 8 MB"), std::string::npos) << dir.Read("said");
}
#endif

}  // namespace
