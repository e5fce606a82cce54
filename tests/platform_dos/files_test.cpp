// File channels: field, line and block input, writing, and their errors.
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/dos/dos_services.h"
#include "platform/text/sjis.h"

using namespace platform;
using dostest::DosTest;

namespace {

class FilesTest : public DosTest {};

// Items are read one after another whatever line they stand on; a comma or a line end closes an
// item.
TEST_F(FilesTest, FieldInputSplitsAtCommasAndLineEnds) {
  Put("VELK.INI", "C:\\USR\\BIN\\VI\r\n  lead, two\r\n\r\n\"q,uoted\" ,x\nlast");
  Dos& d = dos();
  d.Open("velk.ini", FileMode::kInput, 1);
  EXPECT_EQ(d.InputField(1), "C:\\USR\\BIN\\VI");
  // Blanks before an item are dropped.
  EXPECT_EQ(d.InputField(1), "lead");
  EXPECT_EQ(d.InputField(1), "two");
  EXPECT_EQ(d.InputField(1), "");  // an empty line is an empty item
  // Quotes keep their comma in the item and are themselves removed; the blank between the closing
  // quote and the next comma belongs to neither item.
  EXPECT_EQ(d.InputField(1), "q,uoted");
  EXPECT_EQ(d.InputField(1), "x");  // LF alone ends a line
  EXPECT_FALSE(d.Eof(1));
  EXPECT_EQ(d.InputField(1), "last");
  EXPECT_TRUE(d.Eof(1));
  EXPECT_EQ(ErrorOf([&] { d.InputField(1); }), err::kInputPastEnd);
  d.Close(1);
}

TEST_F(FilesTest, IntegersAndLines) {
  Put("A.TXT",
      "-1\r\n0\r\n  42 \r\nabc\r\n\r\n日本語\n\x1A"
      "after");
  Dos& d = dos();
  d.Open("A.TXT", FileMode::kInput, 2);
  EXPECT_EQ(d.InputInteger(2), -1);
  EXPECT_EQ(d.InputInteger(2), 0);
  // Blanks around the number are skipped, and the line end is consumed with it, so the LineInput
  // that follows starts at "abc" and not at an empty rest.
  EXPECT_EQ(d.InputInteger(2), 42);
  EXPECT_EQ(d.LineInput(2), "abc");
  EXPECT_EQ(d.LineInput(2), "");
  EXPECT_EQ(d.LineInput(2), Sjis("日本語"));  // a UTF-8 file reads in its Shift-JIS form
  EXPECT_TRUE(d.Eof(2));                      // the DOS end-of-text mark ends the file
  EXPECT_EQ(ErrorOf([&] { d.LineInput(2); }), err::kInputPastEnd);
  d.CloseAll();
  // A closed channel is an error even for Eof, not simply "at the end".
  EXPECT_EQ(ErrorOf([&] { d.Eof(2); }), err::kBadFileNumber);
}

TEST_F(FilesTest, LongLinesAcrossTheReadWindowsEdge) {
  // Lines of 0 to 700 bytes with every kind of line end, past the first
  // 64 KB window; an end-of-text mark ends the last line.
  std::vector<std::string> lines;
  std::string text;
  const char* const ends[] = {"\r\n", "\n", "\r"};
  // The lengths run 0, 37, 74 and so on, wrapping at 701: i = 18 gives 666, i = 19 gives 2. The
  // line ends take turns, and a lone CR is always followed by a line closed with CR LF, so no CR
  // and LF of different lines can merge into one end.
  for (int i = 0; text.size() < 140'000; ++i) {
    lines.push_back(
        std::string(static_cast<size_t>(i * 37 % 701), static_cast<char>('a' + i % 26)));
    text += lines.back() + ends[i % 3];
  }
  // This line has no line end of its own; the 1Ah mark closes it, and "after" must not show up in
  // the result.
  lines.push_back("last");
  Put("LONG.TXT", text +
                      "last\x1A"
                      "after");
  Dos& d = dos();
  d.Open("LONG.TXT", FileMode::kInput, 2);
  std::vector<std::string> read;
  while (!d.Eof(2)) read.push_back(d.LineInput(2));
  EXPECT_EQ(read, lines);
  d.Close(2);
}

TEST_F(FilesTest, WriteAppendAndLength) {
  Dos& d = dos();
  int ch = d.FreeFile();
  EXPECT_EQ(ch, 1);
  d.Open("TEMP1.TMP", FileMode::kOutput, ch);
  EXPECT_EQ(d.FreeFile(), 2);
  d.Write(ch, "one");
  // With false the line end is left off, so the next write continues the same line.
  d.Write(ch, Sjis("二"), false);
  d.Write(ch, "!");
  // 5 bytes for "one" and CR LF, 2 for the kanji in Shift-JIS, 3 for "!" and CR LF.
  EXPECT_EQ(d.Lof(ch), 10);
  d.Close(ch);
  d.Open("temp1.tmp", FileMode::kAppend, ch);
  d.Write(ch, "three");
  d.Close(ch);
  EXPECT_EQ(dostest::ReadHost(Host("TEMP1.TMP")), "one\r\n" + Sjis("二") + "!\r\nthree\r\n");
}

// Opening for writing follows a symbolic link owned by the running user, here root, and refuses
// one of another owner without touching its target.
TEST_F(FilesTest, AFileWrittenThroughALinkOnlyWhenTheLinkIsTheUsersOwn) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to give a link to another owner";
  struct Case {
    FileMode mode;
    uid_t owner;
    const char* target;  // the target afterwards
    int error;
  } cases[] = {
      {FileMode::kOutput, 0, "new\r\n", 0},
      {FileMode::kAppend, 0, "old\r\nnew\r\n", 0},
      {FileMode::kOutput, 4242, "old\r\n", err::kPermissionDenied},
      {FileMode::kAppend, 4242, "old\r\n", err::kPermissionDenied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    Put("target", "old\r\n");
    // The link of the case before must go first, or symlink fails because the name exists.
    unlink(Host("WORK.TMP").c_str());
    ASSERT_EQ(symlink(Host("target").c_str(), Host("WORK.TMP").c_str()), 0);
    // lchown changes the owner of the link itself; chown would follow it to the target.
    ASSERT_EQ(lchown(Host("WORK.TMP").c_str(), c.owner, c.owner), 0);
    // A refused Open throws, so the Write and Close behind it do not run.
    EXPECT_EQ(ErrorOf([&] {
                dos().Open("WORK.TMP", c.mode, 1);
                dos().Write(1, "new");
                dos().Close(1);
              }),
              c.error);
    EXPECT_EQ(dostest::ReadHost(Host("target")), c.target);
  }
  // A link to nowhere of another owner makes no file either.
  unlink(Host("target").c_str());
  // WORK.TMP is still the last case's link, owned by 4242, and its target has just been removed.
  EXPECT_EQ(ErrorOf([&] { dos().Open("WORK.TMP", FileMode::kOutput, 1); }), err::kPermissionDenied);
  EXPECT_NE(access(Host("target").c_str(), F_OK), 0);
}

TEST_F(FilesTest, ReadBlockPadsWithBlanksAndReadsThroughAWindow) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\r\n";
  Put("BIG.TXT", text);
  Dos& d = dos();
  d.Open("BIG.TXT", FileMode::kBinary, 5);
  EXPECT_EQ(d.Lof(5), static_cast<int32_t>(text.size()));
  // Positions count from 1, not 0.
  EXPECT_EQ(d.ReadBlock(5, 1, 8), "line 0\r\n");
  uint64_t calls = platform::DosInternals::ChannelsOf(d).ReadCalls();
  int32_t pos = 1;
  for (int i = 0; i < 5000; ++i) {
    // 81 bytes hold any of these lines whole, so the CR is always in the block, with the start of
    // later lines or blanks behind it.
    std::string b = d.ReadBlock(5, pos, 81);
    ASSERT_EQ(b.size(), 81u);
    size_t cr = b.find('\r');
    ASSERT_NE(cr, std::string::npos);
    ASSERT_EQ(b.substr(0, cr), "line " + std::to_string(i));
    pos += static_cast<int32_t>(cr) + 2;
  }
  EXPECT_LT(platform::DosInternals::ChannelsOf(d).ReadCalls() - calls,
            5u);  // a window, not one call per block
  // Starts at the last but one byte: the CR LF is all that is left, and four blanks fill up the
  // six.
  std::string tail = d.ReadBlock(5, static_cast<int32_t>(text.size()) - 1, 6);
  EXPECT_EQ(tail, "\r\n    ");
  // A block wholly past the end is all blanks and raises no error.
  EXPECT_EQ(d.ReadBlock(5, static_cast<int32_t>(text.size()) + 100, 3), "   ");
  EXPECT_TRUE(d.Eof(5));
  // A binary channel reads only.
  EXPECT_EQ(ErrorOf([&] { d.Write(5, "x"); }), err::kBadFileMode);
  d.Close(5);
  EXPECT_EQ(dostest::ReadHost(Host("BIG.TXT")), text);
}

// ReadBlock comes in two forms, one returning a string and one setting a view; both must give the
// same 81 bytes, padding included, wherever the channel read before.
TEST_F(FilesTest, LentBlocksAgreeWithCopiedOnesOnEveryChannel) {
  std::string text;
  for (int i = 0; text.size() < 200'000; ++i)
    text += std::to_string(i * 7919) + (i % 3 ? "\r\n" : "\n");
  Put("BIG.TXT", text);
  Dos& d = dos();
  d.Open("BIG.TXT", FileMode::kBinary, 5);
  d.Open("BIG.TXT", FileMode::kBinary, 6);
  const int32_t size = static_cast<int32_t>(text.size());
  auto want = [&](int32_t p) {
    // substr throws when it starts beyond the end, hence the test of p first; resize then adds the
    // blanks ReadBlock is expected to add.
    std::string w = p <= size ? text.substr(static_cast<size_t>(p - 1), 81) : "";
    w.resize(81, ' ');
    return w;
  };
  // Forwards across the windows' edges to past the end, then back, on two
  // channels in turn, each lent block again after a copied one far away.
  std::vector<int32_t> positions;
  // Steps of 41 make neighbouring 81-byte blocks overlap, so an edge between two bytes falls
  // inside at least one block; the last positions lie wholly past the end.
  for (int32_t p = 1; p <= size + 90; p += 41) positions.push_back(p);
  for (int32_t p = size; p > 0; p -= 6007) positions.push_back(p);
  for (int32_t p : positions) {
    for (int ch : {5, 6}) {
      std::string_view lent;
      int got = d.ReadBlock(ch, p, 81, lent);
      // The returned count leaves out the padding: 81 inside the file, 1 at its last byte, 0
      // beyond it.
      EXPECT_EQ(got, std::clamp(size - p + 1, 0, 81)) << p;
      ASSERT_EQ(lent, want(p)) << "channel " << ch << " at " << p;
      // The mirrored position, held at 1 or more because positions start there.
      const int32_t far = std::max(1, size - p);
      ASSERT_EQ(d.ReadBlock(ch, far, 81), want(far)) << "channel " << ch << " at " << far;
      // The view is asked for again, not reused, since the read in between used the same channel.
      d.ReadBlock(ch, p, 81, lent);
      ASSERT_EQ(lent, want(p)) << "channel " << ch << " at " << p << " again";
    }
  }
  // The end of the file stands behind the last block read.
  std::string_view lent;
  // These 80 bytes stop one short of the last byte, so the end is not reached; the 81 bytes read
  // next include it.
  d.ReadBlock(5, size - 80, 80, lent);
  EXPECT_FALSE(d.Eof(5));
  d.ReadBlock(5, size - 80, 81, lent);
  EXPECT_TRUE(d.Eof(5));
  d.CloseAll();
}

TEST_F(FilesTest, OpenErrors) {
  MkDir("SUB");
  Put("RO.TXT", "keep");
  chmod(Host("RO.TXT").c_str(), 0444);
  Put("X.TXT", "x");
  Dos& d = dos();
  struct Case {
    std::string name;
    FileMode mode;
    int error;
  } cases[] = {
      {"MISSING.TXT", FileMode::kInput, err::kFileNotFound},
      {"MISSING.TXT", FileMode::kBinary, err::kFileNotFound},
      {"NODIR\\A.TXT", FileMode::kInput, err::kPathNotFound},
      {"NODIR\\A.TXT", FileMode::kOutput, err::kPathNotFound},
      {"SUB", FileMode::kInput, err::kPathFileAccess},
      {"SUB", FileMode::kOutput, err::kPathFileAccess},
      {"A B.TXT", FileMode::kInput, err::kBadFileName},
      {"A|B.TXT", FileMode::kOutput, err::kBadFileName},
      {"A.B.C", FileMode::kInput, err::kBadFileName},
      {"*.TXT", FileMode::kInput, err::kBadFileName},
      {"MS$KANJI", FileMode::kInput, err::kFileNotFound},
      {"Q:\\A.TXT", FileMode::kInput, err::kDeviceUnavailable},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf([&] { d.Open(c.name, c.mode, 1); }), c.error) << c.name;
  // Root passes over permission bits, so these refusals can only be seen as another user.
  if (geteuid() != 0) {
    EXPECT_EQ(ErrorOf([&] { d.Open("RO.TXT", FileMode::kOutput, 1); }), err::kPermissionDenied);
    // The refused open must not have truncated the file.
    EXPECT_EQ(dostest::ReadHost(Host("RO.TXT")), "keep");
    chmod(Host("RO.TXT").c_str(), 0);
    EXPECT_EQ(ErrorOf([&] { d.Open("RO.TXT", FileMode::kInput, 1); }), err::kPermissionDenied);
  }
  // Channel 1 stays open from here on: the next open finds it taken, and the ReadBlock at the end
  // fails because it is an input channel, not a binary one.
  d.Open("X.TXT", FileMode::kInput, 1);
  EXPECT_EQ(ErrorOf([&] { d.Open("X.TXT", FileMode::kInput, 1); }), err::kFileAlreadyOpen);
  EXPECT_EQ(ErrorOf([&] { d.Open("X.TXT", FileMode::kInput, 0); }), err::kBadFileNumber);
  EXPECT_EQ(ErrorOf([&] { d.LineInput(7); }), err::kBadFileNumber);
  EXPECT_EQ(ErrorOf([&] { d.ReadBlock(1, 1, 2); }), err::kBadFileMode);
}

// A rule gets the number of an error and decides how to go on; it holds only while its RuleScope
// lives.
TEST_F(FilesTest, RulesRetryOrContinue) {
  Dos& d = dos();
  std::vector<int> seen;
  {
    // Retry: the rule creates the file, and the open is repeated.
    Dos::RuleScope rule(d, [&](int n) {
      seen.push_back(n);
      Put("LATE.TXT", "here\r\n");
      return Resume::kRetry;
    });
    d.Open("LATE.TXT", FileMode::kInput, 1);
    EXPECT_EQ(d.LineInput(1), "here");
  }
  // One entry only: the repeated open found the file and did not call the rule again.
  EXPECT_EQ(seen, std::vector<int>{err::kFileNotFound});
  {
    Dos::RuleScope rule(d, [&](int n) {
      seen.push_back(n);
      return Resume::kNext;
    });
    EXPECT_EQ(d.LineInput(1), "");  // past the end: continue with an empty result
    // The failed open is passed over and leaves channel 2 closed, which is why Lof then raises a
    // bad file number; the rule takes that too, so ErrorOf sees no exception.
    d.Open("NONE.TXT", FileMode::kInput, 2);
    EXPECT_EQ(ErrorOf([&] { d.Lof(2); }), 0);
  }
  // seen gathers over both scopes, so its first entry is still the one from the retry.
  EXPECT_EQ(seen, (std::vector<int>{err::kFileNotFound, err::kInputPastEnd, err::kFileNotFound,
                                    err::kBadFileNumber}));
  // Without a rule the error ends the program.
  EXPECT_EQ(ErrorOf([&] { d.Open("NONE.TXT", FileMode::kInput, 2); }), err::kFileNotFound);
}

// A minimal resident converter: its DeviceName is the name Open accepts as a device, and its
// ControlString is what IoctlRead returns.
class FakeConverter : public Converter {
 public:
  std::string DeviceName() const override { return "MS$KANJI"; }
  std::string ControlString() const override { return std::string("\x12\x34\x56\x78", 4); }
};

TEST_F(FilesTest, ConverterDeviceOpensOnlyWhenResident) {
  Dos& d = dos();
  EXPECT_EQ(ErrorOf([&] { d.Open("MS$KANJI", FileMode::kInput, 3); }), err::kFileNotFound);
  m_->converter = std::make_unique<FakeConverter>();
  d.Open("ms$kanji", FileMode::kInput, 3);
  EXPECT_EQ(d.IoctlRead(3), std::string("\x12\x34\x56\x78", 4));
  d.Close(3);
  // Only the resident converter's own name opens; another converter's device name is still looked
  // up as a file.
  EXPECT_EQ(ErrorOf([&] { d.Open("ATOKF%%%", FileMode::kInput, 3); }), err::kFileNotFound);
}

}  // namespace
