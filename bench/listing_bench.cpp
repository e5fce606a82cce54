// Directory listings with their DOS names, in process: for 20000 long names of
// one stem, 20000 random names and 100000 entries, the time of a plain
// readdir of the directory, of reading its names, of giving them DOS names
// (NameEntries), of a fresh listing (Listed after a change) and of a kept one,
// each with its ratio to the plain readdir. Medians of a few rounds.
//   listing_bench [--rounds N]
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/dos/dos_names.h"

namespace fs = std::filesystem;
using platform::dosname::Listed;
using platform::dosname::NameEntries;

namespace {

double Ms(const std::function<void()>& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void Fill(const fs::path& dir, int n, const std::function<std::string(int)>& name) {
  fs::create_directories(dir);
  for (int i = 0; i < n; ++i) {
    int fd = open((dir / name(i)).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd >= 0) close(fd);
  }
}

// A modification time long past and different each time, so that the next
// Listed reads the directory afresh and trusts what it read.
void Touch(const std::string& dir, int round) {
  timespec t[2] = {{time(nullptr) - 3600 - round, 0}, {time(nullptr) - 3600 - round, 0}};
  utimensat(AT_FDCWD, dir.c_str(), t, 0);
}

size_t PlainReaddir(const std::string& dir) {
  size_t n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
        names.emplace_back(e->d_name);
    closedir(d);
  }
  return names;
}

void Measure(const char* what, const std::string& dir, int rounds) {
  std::vector<double> plain, names, entries, fresh, kept;
  size_t listed = 0;
  for (int r = 0; r < rounds; ++r) {
    plain.push_back(Ms([&] { PlainReaddir(dir); }));
    std::vector<std::string> got;
    names.push_back(Ms([&] { got = Names(dir); }));
    std::vector<platform::dosname::Entry> named;
    entries.push_back(Ms([&] { named = NameEntries(std::move(got)); }));
    listed = named.size();
    Touch(dir, r);
    fresh.push_back(Ms([&] { Listed(dir); }));
    kept.push_back(Ms([&] { Listed(dir); }));
  }
  const double base = Median(plain);
  auto row = [&](const char* name, const std::vector<double>& v) {
    std::printf("  %-28s %8.2f ms  x%.2f\n", name, Median(v), base > 0 ? Median(v) / base : 0);
  };
  std::printf("%s (%zu entries)\n", what, listed);
  row("plain readdir", plain);
  row("readdir into names", names);
  row("NameEntries", entries);
  row("Listed, after a change", fresh);
  row("Listed, kept", kept);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 7;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
  char tmpl[] = "/tmp/listing_bench.XXXXXX";
  if (!mkdtemp(tmpl)) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path root = tmpl;
  std::mt19937 rng(7);
  Fill(root / "stem", 20000,
       [](int i) { return "measurement results of the long run " + std::to_string(i) + ".txt"; });
  Fill(root / "random", 20000, [&rng](int i) {
    std::string s;
    for (int k = 0; k < 24; ++k) s += static_cast<char>('a' + rng() % 26);
    return s + std::to_string(i) + ".txt";
  });
  Fill(root / "many", 100000, [](int i) { return "entry" + std::to_string(i); });
  std::printf("medians of %d rounds, ratios to a plain readdir of the same directory\n", rounds);
  Measure("20000 long names of one stem", (root / "stem").string(), rounds);
  Measure("20000 random names", (root / "random").string(), rounds);
  Measure("100000 entries", (root / "many").string(), rounds);
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
