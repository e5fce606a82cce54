/*
 * Fills a suite directory, judges whether programs may be run from it, and turns hand-over data
 * and start arguments into text or a request. PrepareSuite makes the directory, its links and its
 * INI file; CheckSuiteDirectory then has a Judge walk the directory, the programs in it and the
 * targets of their links. Apart from the lookups and listings, the functions report by string:
 * empty means nothing to complain of, anything else is the message. The hand-over block and the
 * range file are only read, and come out as numbered, printable lines.
 */
#include "velk/suite.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/host/host.h"
#include "platform/host/settings.h"
#include "platform/text/sjis.h"

namespace velk {
namespace {

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool Exists(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

// The DOS name of a host program, or fallback when it has none.
std::string DosProgram(const platform::Dos& dos, const char* name, const char* fallback) {
  // Either lookup may come back empty: no such program on the path, or no DOS name for the one
  // found. Both end in the fallback.
  std::string host = platform::FindOnPath(name);
  std::string d = host.empty() ? "" : dos.DosPath(host);
  return d.empty() ? fallback : d;
}

// Returns "" both when the link was made and when whatever stands there is left alone; only a
// failed symlink gives a message.
std::string Link(const std::string& target, const std::string& link) {
  struct stat st;
  if (lstat(link.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) return "";  // the user's own file stays
    char buf[4096];
    ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
    // The stored link text is compared, not the file it leads to, so another spelling of the same
    // path is replaced.
    if (n >= 0 && std::string(buf, static_cast<size_t>(n)) == target) return "";
    unlink(link.c_str());
  }
  // symlink never overwrites. If the old link could not be removed, this fails with EEXIST and the
  // caller learns of it here.
  if (symlink(target.c_str(), link.c_str()) != 0)
    return "cannot link " + link + ": " + std::strerror(errno);
  return "";
}

// Whether gid is uid's own private group: its primary group, named as the
// user, with no other member.
bool PrivateGroup(uid_t uid, gid_t gid) {
  // sysconf gives -1 when the system names no limit, hence the fixed size. The buffers must
  // outlive pw and gr, whose strings point into them.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> pbuf(size > 0 ? static_cast<size_t>(size) : 16384), gbuf(65536);
  struct passwd pw, *user = nullptr;
  struct group gr, *group = nullptr;
  // Both lookups return 0 with a null result when there is no such entry, so the status and the
  // pointer are both tested.
  if (getpwuid_r(uid, &pw, pbuf.data(), pbuf.size(), &user) != 0 || !user || pw.pw_gid != gid ||
      getgrgid_r(gid, &gr, gbuf.data(), gbuf.size(), &group) != 0 || !group ||
      std::strcmp(gr.gr_name, pw.pw_name) != 0)
    return false;
  // The user may be listed in the own group; any other name ends the search.
  for (char** m = gr.gr_mem; m && *m; ++m)
    if (std::strcmp(*m, pw.pw_name) != 0) return false;
  return true;
}

// What makes a file or directory unsafe to run from: another owner, or
// write access for others. "" when it is safe. ancestor: a directory above
// the one judged, where a sticky directory may be open to all.
std::string Unsafe(const struct stat& st, uid_t uid, bool ancestor) {
  if (st.st_uid != uid && st.st_uid != 0) return "belongs to uid " + std::to_string(st.st_uid);
  // In a sticky directory only the owner of an entry, of the directory, or root may rename or
  // remove the entry. The owner test comes first, so a sticky directory of a third user is still
  // refused.
  if (ancestor && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) return "";
  bool others = st.st_mode & S_IWOTH;
  // The group database is read only when the group may write.
  bool group = !others && (st.st_mode & S_IWGRP) && !PrivateGroup(uid, st.st_gid);
  // Mode 0775 passes when the group is private and is refused as "its group" otherwise; mode 0777
  // is refused as "others" whatever the group.
  if (group || others) return std::string("can be written by ") + (others ? "others" : "its group");
  return "";
}

// One judgement of a suite directory: the directories found safe as
// ancestors and the real paths of directories already resolved, so that
// programs linked into one directory walk its path once.
class Judge {
 public:
  explicit Judge(uid_t uid) : uid_(uid) {}

  // A real path and every directory above it; "" or what is unsafe there.
  std::string UnsafePath(const std::string& real) {
    std::string p = real;
    // Climbs one name per turn: /home/u/.velk, /home/u, /home, /. The path must be absolute, since
    // the loop ends at "/" or at a known directory.
    for (bool ancestor = false;; ancestor = true) {
      // The path itself is always judged anew: it may be listed only because it passed as a sticky
      // ancestor, which does not count here. A listed ancestor ends the walk, as those above it
      // were judged in the walk that listed it.
      if (ancestor && Known(safe_, p)) return "";
      struct stat st;
      if (stat(p.c_str(), &st) != 0) return p + ": " + std::strerror(errno);
      std::string why = Unsafe(st, uid_, ancestor);
      if (!why.empty()) return p + " " + why;
      // Listed before its parents are judged, so a Judge that has reported a problem must not be
      // used again. CheckSuiteDirectory stops at the first one.
      if (S_ISDIR(st.st_mode)) safe_.push_back(p);
      if (p == "/") return "";
      size_t slash = p.find_last_of('/');
      p = slash == 0 ? "/" : p.substr(0, slash);
    }
  }

  // The real path of a link's target: the real path of its directory
  // (resolved once per directory) and its last name, when that is no link.
  std::string RealTarget(const std::string& link, const std::string& link_dir) {
    char buf[PATH_MAX];
    ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return RealPath(link);
    std::string target(buf, static_cast<size_t>(n));
    // A relative link text counts from the directory holding the link, not from the working
    // directory.
    if (target[0] != '/') target = link_dir + "/" + target;
    size_t slash = target.find_last_of('/');
    std::string dir = slash == 0 ? "/" : target.substr(0, slash), name = target.substr(slash + 1);
    // Such an ending names a directory rather than an entry in it, so the split into directory and
    // name does not hold and the whole link is resolved.
    if (name.empty() || name == "." || name == "..") return RealPath(link);
    std::string real_dir;
    for (const auto& [from, to] : real_dirs_)
      if (from == dir) real_dir = to;
    if (real_dir.empty()) {
      real_dir = RealPath(dir);
      if (real_dir.empty()) return "";
      real_dirs_.emplace_back(dir, real_dir);
    }
    std::string real = real_dir == "/" ? "/" + name : real_dir + "/" + name;
    // lstat shows whether the last name is itself a link, which needs full resolution. On failure
    // errno stays set for the caller's message.
    struct stat st;
    if (lstat(real.c_str(), &st) != 0) return "";
    return S_ISLNK(st.st_mode) ? RealPath(real) : real;
  }

  // "" on failure, with errno telling why.
  static std::string RealPath(const std::string& path) {
    char buf[PATH_MAX];
    return realpath(path.c_str(), buf) ? buf : "";
  }

 private:
  static bool Known(const std::vector<std::string>& v, const std::string& p) {
    return std::find(v.begin(), v.end(), p) != v.end();
  }
  uid_t uid_;
  std::vector<std::string> safe_;
  // Pairs of a directory as written in a link and its real path.
  std::vector<std::pair<std::string, std::string>> real_dirs_;
};

}  // namespace

std::string CheckSuiteDirectory(const std::string& home, uid_t uid, SuiteCheck what) {
  auto refuse = [&](const std::string& why) {
    return "will not run programs from the suite directory " + home + ": " + why;
  };
  Judge judge(uid);
  std::string real = Judge::RealPath(home);
  if (real.empty()) return refuse(std::strerror(errno));
  struct stat st;
  // UnsafePath sees only the resolved path, so the owner of a link standing at home itself has to
  // be checked separately.
  if (lstat(home.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid != uid && st.st_uid != 0)
    return refuse(home + " is a link of uid " + std::to_string(st.st_uid));
  if (std::string why = judge.UnsafePath(real); !why.empty()) return refuse(why);
  if (what == SuiteCheck::kDirectory) return "";
  DIR* d = opendir(real.c_str());
  if (!d) return refuse(std::strerror(errno));
  std::string problem;
  while (dirent* e = readdir(d)) {
    std::string path = real + "/" + e->d_name, target;
    struct stat entry, file;
    // Leaves out dangling links, "." and "..", subdirectories, and files without any execute bit,
    // such as a plain VELK.INI.
    if (lstat(path.c_str(), &entry) != 0 || stat(path.c_str(), &file) != 0 ||
        !S_ISREG(file.st_mode) || !(file.st_mode & 0111))
      continue;  // no program
    if (S_ISLNK(entry.st_mode)) {
      if (entry.st_uid != uid && entry.st_uid != 0)
        problem = path + " is a link of uid " + std::to_string(entry.st_uid);
      else if ((target = judge.RealTarget(path, real)).empty())
        problem = path + ": " + std::strerror(errno);
      else if (std::string why = judge.UnsafePath(target); !why.empty())
        problem = path + " -> " + why;
    } else if (std::string why = Unsafe(entry, uid, false); !why.empty()) {
      // A plain file needs no walk: the directories above it passed before the listing began.
      problem = path + " " + why;
    }
    // Leaves the loop instead of returning, so that closedir still runs.
    if (!problem.empty()) break;
  }
  closedir(d);
  return problem.empty() ? "" : refuse(problem);
}

const std::vector<SuiteProgram>& SuitePrograms() {
  // Built on the first call and kept to the end of the program, so the returned reference stays
  // valid.
  static const std::vector<SuiteProgram> programs = {{"VELK.EXE", "velk"},
                                                     {"VELKV.EXE", "velkv"},
                                                     {"VELKD.EXE", "velkd"},
                                                     {"VELKE.EXE", "velke"},
                                                     {"VELKUTI.EXE", "velkuti"}};
  return programs;
}

std::string SuiteHome() { return platform::settings::SuiteHome(); }

std::string DefaultIni(const platform::Dos& dos, const std::string& home) {
  std::string data = dos.DosPath(home);
  // Items 3 and 4 need the separator, as "VELK.EXE" is appended directly. An empty DOS path stays
  // empty and leaves item 4 as a bare program name.
  if (!data.empty() && data.back() != '\\') data += "\\";
  // An item is known by its position alone, so the order must stay and none may be dropped.
  const std::string items[13] = {
      DosProgram(dos, "vi", "C:\\USR\\BIN\\VI"),      // 1 editor
      DosProgram(dos, "less", "C:\\USR\\BIN\\LESS"),  // 2 viewer
      data,                                           // 3 data directory
      data + "VELK.EXE calendar",                     // 4 calendar command
      "LESS",                                         // 5 group A program
      "HEAD",                                         // 6 group B program
      "TXT",
      "DOC",
      "MD",  // 7-9 group A extensions
      "LOG",
      "CSV",
      "DAT",  // 10-12 group B extensions
      "0",    // 13 printer mode
  };
  std::string out;
  for (const std::string& i : items) out += i + "\r\n";
  return out;
}

std::string PrepareSuite(const std::string& home, const std::string& bin_dir,
                         const std::vector<std::string>& doc_sources, const platform::Dos& dos) {
  if (mkdir(home.c_str(), 0755) != 0 && errno != EEXIST)
    return "cannot create " + home + ": " + std::strerror(errno);
  struct stat st;
  // stat follows links, so a link to a directory will do as home.
  if (stat(home.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return home + " is not a directory";
  for (const SuiteProgram& p : SuitePrograms()) {
    std::string built = bin_dir + "/" + p.built_name;
    // A program not built is passed over without a message, and a link made for it earlier stays.
    if (access(built.c_str(), X_OK) != 0) continue;
    std::string problem = Link(built, home + "/" + p.dos_name);
    if (!problem.empty()) return problem;
  }
  // The manual is linked like the programs, so that a rebuilt one is shown.
  for (const std::string& src : doc_sources) {
    if (!Exists(src)) continue;
    std::string problem = Link(src, home + "/VELK.DOC");
    if (!problem.empty()) return problem;
    break;
  }
  std::string ini = home + "/VELK.INI";
  if (!Exists(ini)) {
    // Plain file calls, not streams: the stream library's start-up would be
    // paid by the viewer that runs in this process.
    int fd = open(ini.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // WriteAll is not reached when open failed. close is checked too, since a write error may
    // first show there.
    bool written = fd >= 0 && platform::WriteAll(fd, DefaultIni(dos, home)) == 0;
    if (fd >= 0 && close(fd) != 0) written = false;
    if (!written) return "cannot write " + ini;
  }
  return "";
}

std::vector<std::string> DescribeBlock(const platform::HandOverBlock& b) {
  auto Utf8 = [](std::string_view sjis) { return platform::Visible(platform::Utf8(sjis)); };
  std::vector<std::string> out = {
      "HandOverMode     " + std::to_string(b.HandOverMode),
      "HandOverViewFile " + Utf8(b.HandOverViewFile),
      "HandOverFileName " + Utf8(b.HandOverFileName),
      "ReturnProgram    " + Utf8(b.ReturnProgram),
  };
  size_t used = 0;
  for (size_t i = 0; i < b.EditedLines.size(); ++i)
    if (!platform::RTrim(b.EditedLines[i]).empty()) used = i + 1;
  out.push_back("Edited lines     " + std::to_string(used));
  for (size_t i = 0; i < used; ++i)
    out.push_back("  " + std::to_string(i + 1) + ": " + Utf8(platform::RTrim(b.EditedLines[i])));
  return out;
}

std::vector<std::string> DescribeRangeFile(const std::string& path) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return {"TEMP1.TMP        not found"};
  std::string bytes;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) bytes.append(buf, n);
  std::fclose(in);
  std::vector<std::string> lines;
  for (size_t i = 0; i < bytes.size();) {
    // "A\r\nB\r\n" gives two lines: i goes 0, 3, 6 and stops at the size, so the final CR LF adds
    // no empty line. A last line without CR LF is taken up to the end.
    size_t end = bytes.find("\r\n", i);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(platform::Visible(platform::Utf8(bytes.substr(i, end - i))));
    i = end + 2;
  }
  std::vector<std::string> out = {"TEMP1.TMP        " + std::to_string(lines.size()) + " lines"};
  for (size_t i = 0; i < lines.size(); ++i)
    out.push_back("  " + std::to_string(i + 1) + ": " + lines[i]);
  return out;
}

std::string ParseStart(const std::vector<std::string>& args, StartRequest& r) {
  if (args.empty()) return "start: which program?";
  r.program = args[0];
  // Options come in pairs of name and value. A repeated option overwrites the earlier one, and on
  // an error r keeps what was set before it.
  for (size_t i = 1; i < args.size(); i += 2) {
    const std::string& opt = args[i];
    if (i + 1 >= args.size()) return "start: " + opt + " needs a value";
    const std::string& v = args[i + 1];
    if (opt == "--mode") {
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      // "12x" fails on *end, and "" needs its own test because *end is then 0 as well. A number
      // too big for long is clamped by strtol and falls to the range test.
      if (v.empty() || *end || n < -32768 || n > 32767)
        return "start: --mode needs a 16-bit number";
      r.has_mode = true;
      r.mode = static_cast<int>(n);
    } else if (opt == "--view") {
      // The flag tells an option given with an empty value from one not given.
      r.has_view = true;
      r.view = v;
    } else if (opt == "--name") {
      r.has_name = true;
      r.name = v;
    } else if (opt == "--return") {
      r.has_return = true;
      r.return_program = v;
    } else {
      return "start: unknown option " + opt;
    }
  }
  return "";
}

}  // namespace velk
