// Names, directories and drives: 8.3 short names, search, current directory.
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "fixture.h"
#include "platform/dos/dos_names.h"
#include "platform/text/sjis.h"

using namespace platform;
using dostest::DosTest;

namespace {

// Checks the way between host names and DOS names, and the searches, directories and drives built
// on it. Put creates host files, DosPath gives their DOS names, and Open or HostPath leads back
// from such a name to the file. Several files hold their own name or another telling text, so what
// is read shows which file was opened. DirAll collects the names from a Dir call and the DirNext
// calls after it, up to the empty string that ends a search; DirNext takes no pattern and depends
// on the Dir before it.
class NamesTest : public DosTest {
 protected:
  std::vector<std::string> DirAll(const std::string& pattern) {
    std::vector<std::string> out;
    for (std::string n = dos().Dir(pattern); !n.empty(); n = dos().DirNext()) out.push_back(n);
    return out;
  }
};

TEST_F(NamesTest, ShortNamesAreStableAndOpenTheRightFile) {
  struct {
    const char* host;
    const char* stem;  // the short name starts with this and "~"
    const char* ext;
  } files[] = {{"longfilename.txt", "LONG", ".TXT"},
               {"longfilename2.txt", "LONG", ".TXT"},
               {"a.b.c", "AB", ".C"},
               {"my file.doc", "MYFI", ".DOC"},
               {".bashrc", "BASH", ""}};
  for (auto& f : files) Put(f.host, f.host);
  Put("notes.txt", "plain");
  // Cuts after the last backslash, which suits these ASCII names; a Shift-JIS character can have
  // that byte as its second.
  auto short_of = [&](const std::string& host) {
    std::string p = dos().DosPath(Host(host));
    return p.substr(p.rfind('\\') + 1);
  };
  std::set<std::string> seen;
  for (auto& f : files) {
    std::string s = short_of(f.host);
    EXPECT_EQ(s.rfind(f.stem, 0), 0u) << s;
    EXPECT_NE(s.find('~'), std::string::npos) << s;
    EXPECT_TRUE(s.ends_with(f.ext)) << s;
    EXPECT_TRUE(seen.insert(s).second) << "two files share " << s;
  }
  EXPECT_EQ(short_of("notes.txt"), "NOTES.TXT");
  std::vector<std::string> names = DirAll("*.*");
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 6u);
  EXPECT_EQ(DirAll("*.*"), names);  // the same order every time

  // Names with the same stem coming and going leave the others' names alone.
  std::vector<std::string> before;
  for (auto& f : files) before.push_back(short_of(f.host));
  // This name and the next sort between longfilename.txt and longfilename2.txt, so a tail counted
  // from the position in the listing would change the second file's name.
  Put("longfilename0.txt", "x");
  Put("longfilename1.txt", "x");
  Put("a.a.c", "x");
  for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(short_of(files[i].host), before[i]);
  for (size_t i = 0; i < std::size(files); ++i) {
    std::string lower = before[i];
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    dos().Open(i % 2 ? lower : before[i], FileMode::kBinary, 1);
    EXPECT_EQ(dos().ReadBlock(1, 1, dos().Lof(1)), files[i].host) << before[i];
    dos().Close(1);
  }
  EXPECT_EQ(dos().HostPath(before[1]), Host("longfilename2.txt"));
  dos().Open("Notes.Txt", FileMode::kBinary, 1);
  EXPECT_EQ(dos().ReadBlock(1, 1, 5), "plain");
  dos().Close(1);
}

TEST_F(NamesTest, JapaneseNamesAppearInShiftJis) {
  Put("日本語.txt", "nihongo");
  Put("\xF0\x9F\x98\x80.txt", "emoji");  // no Shift-JIS form
  std::vector<std::string> names = DirAll("*.TXT");
  std::set<std::string> got(names.begin(), names.end());
  EXPECT_TRUE(got.count(Sjis("日本語.TXT"))) << names.size();
  EXPECT_EQ(std::count_if(got.begin(), got.end(),
                          [](const std::string& n) { return n.rfind("_~", 0) == 0; }),
            1);
  dos().Open(Sjis("日本語.txt"), FileMode::kInput, 1);
  EXPECT_EQ(dos().LineInput(1), "nihongo");
  dos().Close(1);
  EXPECT_EQ(dos().DosPath(Host("日本語.txt")),
            dos().CurrentDirectory() + "\\" + Sjis("日本語.TXT"));
  // A new file with a Japanese name gets a UTF-8 host name.
  dos().Open(Sjis("表示.TXT"), FileMode::kOutput, 2);  // 表 has "\" as second byte
  dos().Close(2);
  struct stat st;
  // The second byte of 表 must not be taken for a path separator: the host name has to hold both
  // characters.
  EXPECT_EQ(stat(Host("表示.TXT").c_str(), &st), 0);
}

// Names written decomposed (as macOS writes them): か and the sound mark are
// が, and the long name is found from it.
TEST_F(NamesTest, DecomposedNamesAreComposed) {
  Put("\u304B\u3099\u304D\u3099.txt", "gagi");  // がぎ.txt
  // Composed, the stem is 10 characters or 20 bytes in Shift-JIS, over the 8 a DOS name allows.
  // Two characters, 4 bytes, stay in front of the tilde.
  Put("\u30CF\u309A\u30B9\u30BF\u306E\u7A2E\u985E\u3068\u4F5C\u308A\u65B9.txt",
      "pasta");  // パスタの種類と作り方.txt: too long, a short name from パス
  std::vector<std::string> names = DirAll("*.TXT");
  std::set<std::string> got(names.begin(), names.end());
  EXPECT_TRUE(got.count(Sjis("がぎ.TXT"))) << Utf8(names[0]);
  EXPECT_EQ(std::count_if(got.begin(), got.end(),
                          [](const std::string& n) { return n.rfind(Sjis("パス~"), 0) == 0; }),
            1);
  dos().Open(Sjis("がぎ.TXT"), FileMode::kInput, 1);
  EXPECT_EQ(dos().LineInput(1), "gagi");
  dos().Close(1);
}

TEST_F(NamesTest, WildCardsFollowDos) {
  for (const char* n : {"A.TXT", "AB.TXT", "ABC.DOC", "README", "B.TX"}) Put(n, "");
  MkDir("SUB");
  // A pattern without a dot asks for names without an extension, while *.* takes README too; a
  // directory that does not exist gives no names and no error.
  struct {
    const char* pattern;
    std::set<std::string> want;
  } cases[] = {
      {"*.TXT", {"A.TXT", "AB.TXT"}},
      {"?.*", {"A.TXT", "B.TX"}},
      {"A*.*", {"A.TXT", "AB.TXT", "ABC.DOC"}},
      {"*", {"README"}},  // no extension
      {"readme", {"README"}},
      {"*.*", {"A.TXT", "AB.TXT", "ABC.DOC", "README", "B.TX"}},  // files only
      {"NONE.*", {}},
      {"NODIR\\*.*", {}},
  };
  for (auto& c : cases) {
    std::vector<std::string> v = DirAll(c.pattern);
    EXPECT_EQ(std::set<std::string>(v.begin(), v.end()), c.want) << c.pattern;
  }
  EXPECT_EQ(dos().Dir(""), "");
  EXPECT_EQ(ErrorOf([&] { dos().Dir("A|B.*"); }), err::kBadFileName);
}

TEST_F(NamesTest, FindFirstListsDirectoriesWithRecords) {
  MkDir("SUB");
  Put("SUB/FILE.TXT", "12345");
  struct utimbuf t = {0, 0};
  struct tm tm = {};
  // tm counts years from 1900 and months from 0; mktime reads the fields as local time, so the
  // date expected below is local as well.
  tm.tm_year = 1995 - 1900, tm.tm_mon = 6 - 1, tm.tm_mday = 17, tm.tm_hour = 13, tm.tm_min = 45,
  tm.tm_sec = 30;
  t.actime = t.modtime = mktime(&tm);
  utime(Host("SUB/FILE.TXT").c_str(), &t);
  mkfifo(Host("SUB/pipe").c_str(), 0600);
  dos().ChangeDirectory("SUB");
  FindRecord r;
  std::vector<std::pair<std::string, int>> seen;
  for (bool ok = dos().FindFirst("*.*", r); ok; ok = dos().FindNext(r)) {
    seen.push_back({r.Name(), r.Attribute()});
    if (r.Name() == "FILE.TXT") {
      EXPECT_EQ(r.Size(), 5u);
      // A DOS date counts years from 1980: 1995 gives 15, so the word is 7680 + 192 + 17 = 7889.
      EXPECT_EQ(r.Date(), (15 << 9) | (6 << 5) | 17);
      // The time word is stored low byte first, and its seconds go in steps of two: 30 becomes 15,
      // giving 26624 + 1440 + 15 = 28079.
      EXPECT_EQ(r.bytes[22] | r.bytes[23] << 8, (13 << 11) | (45 << 5) | 15);
    }
  }
  std::vector<std::pair<std::string, int>> want = {
      {".", 0x10}, {"..", 0x10}, {"FILE.TXT", 0x20}, {"PIPE", 0x04}};
  EXPECT_EQ(seen, want);
  // The root has no "." and "..".
  dos().ChangeDirectory("\\");
  ASSERT_TRUE(dos().FindFirst("*.*", r));
  EXPECT_NE(r.Name(), ".");
}

TEST_F(NamesTest, DirectoriesAndDrives) {
  MkDir("SUB");
  MkDir("SUB/DEEP");
  std::string start = dos().CurrentDirectory();
  EXPECT_EQ(start.substr(0, 3), "C:\\");
  EXPECT_EQ(dos().DosPath(dir_), start);
  EXPECT_EQ(dos().HostPath(start), dir_);
  dos().ChangeDirectory("sub\\deep");
  EXPECT_EQ(dos().CurrentDirectory(), start + "\\SUB\\DEEP");
  dos().ChangeDirectory("..");
  EXPECT_EQ(dos().CurrentDirectory('c'), start + "\\SUB");
  EXPECT_EQ(ErrorOf([&] { dos().ChangeDirectory("NOWHERE"); }), err::kPathNotFound);
  EXPECT_EQ(ErrorOf([&] { dos().ChangeDrive('Q'); }), err::kDeviceUnavailable);
  EXPECT_EQ(dos().DosPath("/home/user/notes.txt"), "C:\\HOME\\USER\\NOTES.TXT");

  // Further drives from the environment, each with its own directory.
  setenv("VELK_DRIVE_D", Host("SUB").c_str(), 1);
  setenv("VELK_DRIVE_E", Host("GONE").c_str(), 1);
  setenv("VELK_DRIVE_F", "", 1);                    // empty: no drive
  setenv("VELK_DRIVE_GX", Host("SUB").c_str(), 1);  // not a drive's name
  // The drive variables take effect when dos() is built anew. They are unset right after, so the
  // drives used below rest on what was read then, and later tests do not see them.
  Rebuild();
  for (const char* name : {"VELK_DRIVE_D", "VELK_DRIVE_E", "VELK_DRIVE_F", "VELK_DRIVE_GX"})
    unsetenv(name);
  for (char d : {'F', 'G'})
    EXPECT_EQ(ErrorOf([&] { dos().ChangeDrive(d); }), err::kDeviceUnavailable) << d;
  EXPECT_EQ(dos().CurrentDirectory(), start);
  // A path with a drive letter moves that drive's own directory and leaves C the current drive.
  dos().ChangeDirectory("D:\\DEEP");
  EXPECT_EQ(dos().CurrentDrive(), 'C');
  EXPECT_EQ(dos().CurrentDirectory('D'), "D:\\DEEP");
  dos().ChangeDrive('d');
  EXPECT_EQ(dos().CurrentDrive(), 'D');
  EXPECT_EQ(dos().CurrentDirectory(), "D:\\DEEP");
  EXPECT_EQ(dos().HostPath("X.TXT"), Host("SUB/DEEP/X.TXT"));
  // This directory can also be reached on C, as start plus \SUB\DEEP; the drive whose root lies
  // nearest to it is taken.
  EXPECT_EQ(dos().DosPath(Host("SUB/DEEP")), "D:\\DEEP");  // the deepest drive
  // E has a setting but its directory was never made, which counts as not ready; Q above has no
  // setting, which counts as unavailable.
  EXPECT_EQ(ErrorOf([&] { dos().ChangeDrive('E'); }), err::kDiskNotReady);
  EXPECT_EQ(ErrorOf([&] { dos().Open("E:\\A.TXT", FileMode::kInput, 1); }), err::kDiskNotReady);
}

}  // namespace
