// Directory listings: short names as they have always been given, many names
// of one stem, listings read once per change of a directory and trusted once
// it has settled, names found from one listing or their exact spelling, and the bad
// inputs that once made a lookup take seconds.
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <set>

#include "fixture.h"
#include "platform/dos/dos_names.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"

using namespace platform;
using dostest::DosTest;

namespace {

class ListingTest : public DosTest {
 protected:
  // The directory as if its last change were long past, so that its listing
  // is trusted at once.
  void Settle(const std::string& dir) {
    timespec times[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
  }
  // Every entry's DOS name, and every DOS name's entry, answered alone as the
  // listing of the whole directory (of `count` entries) has them.
  void ExpectAnsweredAsListed(const std::string& dir, size_t count) {
    const auto listing = dosname::Listed(dir);
    ASSERT_EQ(listing->entries.size(), count);
    for (const dosname::Entry& e : listing->entries) {
      EXPECT_EQ(dosname::DosNameOf(dir, e.host), e.dos) << e.host;
      EXPECT_EQ(dosname::Lookup(dir, e.dos), std::optional<std::string>(e.host)) << e.dos;
    }
  }
  std::string ReadAll(const std::string& dos_name) {
    dos().Open(dos_name, FileMode::kBinary, 1);
    std::string bytes = dos().ReadBlock(1, 1, dos().Lof(1));
    dos().Close(1);
    return bytes;
  }
};

TEST_F(ListingTest, ShortNamesAreTheOnesGivenBefore) {
  // Names a directory has always had; stored paths (VELK.INI, hand-over
  // blocks) may hold them.
  const std::pair<std::string, std::string> want[] = {
      {".bashrc", "BASHR~WU"},
      {"NOTES.TXT", "NOTES.TXT"},
      {"Notes.txt", "NOTES~GV.TXT"},
      {"README.markdown", "READM~UA.MAR"},
      {"Report 2024 final.docx", "REPOR~BW.DOC"},
      {"a.b.c", "AB~F8.C"},
      {"longfilename.txt", "LONGF~OK.TXT"},
      {"longfilename2.txt", "LONGF~E1.TXT"},
      {"my file.doc", "MYFIL~VQ.DOC"},
      {"notes.txt", "NOTES~C8.TXT"},
      {"x.y.z.w", "XYZ~9X.W"},
      {"日本語の長いファイル名.txt", Sjis("日本~V0.TXT")},
      {"ﾃｽﾄﾌｧｲﾙ名前.text", Sjis("ﾃｽﾄﾌｧ~98.TEX")},
  };
  std::vector<std::string> hosts;
  for (auto& [host, dos_name] : want) hosts.push_back(host);
  std::vector<dosname::Entry> got = dosname::NameEntries(hosts);
  ASSERT_EQ(got.size(), std::size(want));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].host, want[i].first);
    EXPECT_EQ(got[i].dos, want[i].second) << want[i].first;
  }

  // 1400 names of one stem: the two-character tails run out and three
  // characters take over, as before (the whole mapping's hash).
  hosts.clear();
  char name[32];
  for (int i = 1; i <= 1400; ++i) {
    std::snprintf(name, sizeof name, "photo_%04d.jpg", i);
    hosts.push_back(name);
  }
  std::string all;
  for (const dosname::Entry& e : dosname::NameEntries(hosts)) all += e.host + "=" + e.dos + "\n";
  EXPECT_EQ(Fnv1a(all), 1816327603u);
}

TEST_F(ListingTest, ManyNamesOfOneStemEachGetTheirOwnName) {
  // Far more than the two-character tails of one stem hold.
  std::vector<std::string> hosts;
  char name[48];
  for (int i = 0; i < 5000; ++i) {
    std::snprintf(name, sizeof name, "measurement_%05d.csv", i);
    hosts.push_back(name);
  }
  std::set<std::string> seen;
  for (const dosname::Entry& e : dosname::NameEntries(hosts)) {
    ASSERT_EQ(dosname::Normalize(e.dos, false), e.dos) << e.host;
    ASSERT_TRUE(seen.insert(e.dos).second) << e.dos;
    ASSERT_TRUE(e.dos.ends_with(".CSV")) << e.dos;
  }
}

TEST_F(ListingTest, ADirectoryIsListedOncePerChange) {
  for (const char* n : {"first long name.txt", "second long name.txt", "SHORT.TXT"}) Put(n, n);
  Settle(dir_);
  // By DOS names only: a host path's DOS path lists its parents too, and the
  // shared temporary directory changes all the time.
  std::string first = dos().Dir("FIRST*.TXT");
  uint64_t before = dosname::ListingsRead();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ReadAll(first), "first long name.txt");
    EXPECT_EQ(ReadAll(dos().Dir("SECON*.TXT")), "second long name.txt");
    EXPECT_EQ(ReadAll("short.txt"), "SHORT.TXT");
  }
  EXPECT_EQ(dosname::ListingsRead(), before);

  // A change is seen at the next lookup (once it has settled; before, the
  // directory is listed at every lookup).
  Put("third long name.txt", "third");
  Settle(dir_);
  EXPECT_EQ(ReadAll(dos().Dir("THIRD*.TXT")), "third");
  EXPECT_EQ(dosname::ListingsRead(), before + 1);
}

TEST_F(ListingTest, AListingOfAJustChangedDirectoryIsNotTrusted) {
  // Changes within one tick of the file system's clock leave its time as it
  // was: each one must still be seen.
  for (int i = 0; i < 20; ++i) {
    std::string host = "new file number " + std::to_string(i) + ".txt";
    Put(host, host);
    std::string dos_path = dos().DosPath(Host(host));
    ASSERT_FALSE(dos_path.empty()) << host;
    EXPECT_EQ(ReadAll(dos_path), host);
  }
}

TEST_F(ListingTest, AListingIsTrustedOnceItsDirectoryHasSettled) {
  // Fine modification times (with a sub-second part) settle after 50 ms;
  // whole seconds, as FAT keeps them, only after 2 s.
  Put("a long file name.txt", "x");
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  timespec fine = {now.tv_sec, now.tv_nsec - 200'000'000};
  if (fine.tv_nsec < 0) fine = {fine.tv_sec - 1, fine.tv_nsec + 1'000'000'000};
  if (fine.tv_nsec == 0) fine.tv_nsec = 1;
  // The last whole second at least 0.2 s ago: older than a fine time needs,
  // and at least 0.8 s short of settling, room for a slow machine.
  timespec whole = {fine.tv_sec, 0};
  const struct {
    timespec mtime;
    uint64_t reads;  // for two listings in a row
  } cases[] = {{fine, 1}, {whole, 2}};
  for (const auto& c : cases) {
    timespec times[2] = {c.mtime, c.mtime};
    ASSERT_EQ(utimensat(AT_FDCWD, dir_.c_str(), times, 0), 0);
    uint64_t before = dosname::ListingsRead();
    dosname::Listed(dir_);
    EXPECT_EQ(dosname::Listed(dir_)->entries.size(), 1u);
    EXPECT_EQ(dosname::ListingsRead() - before, c.reads) << c.mtime.tv_nsec;
  }
}

TEST_F(ListingTest, NamesAreFoundFromOneListingOrTheirExactSpelling) {
  // Each answer is the listing's; a settled directory is listed once however
  // often its names are asked for, and a name spelt as its DOS name needs no
  // listing at all.
  const std::vector<std::vector<std::string>> dirs = {
      {"tmp"}, {"TMP", "tmp"}, {"Tmp", "tmp"}, {}, {"tMp", "tmP", "x1.c"}, {"tmp.c", "TMP"}};
  const char* hosts[] = {"tmp", "Tmp", "tMp", "tmP", "x1.c", "tmp.c"};
  const char* dos_names[] = {"TMP", "X1.C", "TMP.C"};
  for (size_t d = 0; d < dirs.size(); ++d) {
    const std::string dir = Host("d" + std::to_string(d));
    MkDir("d" + std::to_string(d));
    for (const std::string& n : dirs[d]) Put("d" + std::to_string(d) + "/" + n, n);
    Settle(dir);
    const bool has_upper = std::count(dirs[d].begin(), dirs[d].end(), "TMP") > 0;
    uint64_t before = dosname::ListingsRead();
    std::optional<std::string> upper = dosname::Lookup(dir, "TMP");
    EXPECT_EQ(dosname::ListingsRead() - before, has_upper ? 0u : 1u) << "d" << d;
    for (int round = 0; round < 2; ++round) {
      before = dosname::ListingsRead();
      for (const std::string host : hosts) {
        const dosname::Entry* e = dosname::Listed(dir)->FindHost(host);
        EXPECT_EQ(dosname::DosNameOf(dir, host), e ? e->dos : "") << "d" << d << " " << host;
      }
      for (const std::string dos_name : dos_names) {
        const dosname::Entry* e = dosname::Listed(dir)->FindDos(dos_name);
        EXPECT_EQ(dosname::Lookup(dir, dos_name),
                  e ? std::optional<std::string>(e->host) : std::nullopt)
            << "d" << d << " " << dos_name;
      }
      EXPECT_LE(dosname::ListingsRead() - before, round == 0 && has_upper ? 1u : 0u) << "d" << d;
    }
  }
}

TEST_F(ListingTest, ANameAnsweredFromItsFamilyIsTheListingsName) {
  // A name is named among the names it could meet rather than with the
  // whole directory: crowded stems, case spellings, fitting names shaped like
  // short names, names of no ASCII; each answer against the whole listing's.
  std::vector<std::string> hosts;
  for (int i = 0; i < 120; ++i) hosts.push_back("report number " + std::to_string(i) + ".txt");
  for (const char* n :
       {"repor~ab.txt", "REPOR~C8.TXT", "Notes.txt", "NOTES.TXT", "notes.txt", "a~1.c", "x.y.z",
        "xy.z", ".hidden", "readme", "Readme.md", "README.MD", "日本語の長いファイル名.txt",
        "日本語の長いファイル名2.txt", "ｶﾀｶﾅの名前.txt",
        // A fitting name shaped like a short name of a shorter stem ("__"),
        // beside a name of that stem.
        "__~CL", "\xff\xfe"})
    hosts.push_back(n);
  for (const std::string& h : hosts) Put(h, h);
  Settle(dir_);
  ExpectAnsweredAsListed(dir_, hosts.size());
  ASSERT_EQ(dosname::Listed(dir_)->FindDos("REPOR~ZZ.TXT"), nullptr);
  EXPECT_EQ(dosname::Lookup(dir_, "REPOR~ZZ.TXT"), std::nullopt);
}

TEST_F(ListingTest, RandomCrowdedNamesAreAnsweredAsTheListingNamesThem) {
  // Names drawn to crowd a few stems, in either case, some shaped like short
  // names: every entry's DOS name and every DOS name's entry as the listing
  // of the whole directory has them.
  const char* stems[] = {"ab", "abc", "abcde", "abcdefgh", "ABCDE", "a~1", "abcde~1a", "abc de"};
  const char* exts[] = {"", ".t", ".txt", ".TXT", ".text", ".c.d"};
  std::mt19937 rng(5);
  for (int round = 0; round < 3; ++round) {
    const std::string sub = "r" + std::to_string(round);
    MkDir(sub);
    std::set<std::string> made;
    for (int i = 0; i < 150; ++i) {
      std::string n = stems[rng() % std::size(stems)];
      if (rng() % 2) n += std::to_string(rng() % 40);
      for (char& c : n)
        if (rng() % 3 == 0 && std::isalpha(static_cast<unsigned char>(c))) c ^= 0x20;
      n += exts[rng() % std::size(exts)];
      if (made.insert(n).second) Put(sub + "/" + n, n);
    }
    const std::string dir = Host(sub);
    Settle(dir);
    ExpectAnsweredAsListed(dir, made.size());
  }
}

TEST_F(ListingTest, NamesThatDifferOnlyInCaseOpenTheirOwnFiles) {
  const char* names[] = {"readme.txt", "README.TXT", "ReadMe.txt", "Readme.TXT", "rEADME.txt"};
  for (const char* n : names) Put(n, n);
  std::set<std::string> seen;
  for (const char* n : names) {
    std::string dos_path = dos().DosPath(Host(n));
    EXPECT_TRUE(seen.insert(dos_path).second) << dos_path;
    EXPECT_EQ(ReadAll(dos_path), n);
  }
  EXPECT_EQ(ReadAll("README.TXT"), "README.TXT");  // the one spelt so keeps its name
}

TEST_F(ListingTest, DeepPathsResolve) {
  std::string host = dir_, dos_path;
  for (int i = 0; i < 50; ++i) {
    std::string comp =
        i % 2 ? "level" + std::to_string(i) : "a long directory name " + std::to_string(i);
    host += "/" + comp;
    ASSERT_EQ(mkdir(host.c_str(), 0755), 0);
  }
  dostest::WriteHost(host + "/bottom.txt", "deep");
  EXPECT_EQ(ReadAll(dos().DosPath(host + "/bottom.txt")), "deep");
}

}  // namespace
