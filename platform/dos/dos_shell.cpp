// DOS services: the command interpreter (COPY built in, every other command
// word a host program run without a shell).
#include "platform/dos/dos_shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/console.h"
#include "platform/host/host.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/text/sjis.h"

namespace platform {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool IsRegular(const std::string& host, struct stat* out = nullptr) {
  struct stat st;
  bool ok = stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (ok && out) *out = st;
  return ok;
}

bool IsExecutable(const std::string& host) {
  return IsRegular(host) && access(host.c_str(), X_OK) == 0;
}

bool LooksLikeDosPath(const std::string& w) {
  bool drive = w.size() >= 2 && w[1] == ':' && std::isalpha(static_cast<unsigned char>(w[0]));
  return drive || w.find('\\') != std::string::npos;
}

}  // namespace

// ---- COPY ------------------------------------------------------------------------------

namespace {

// Copies src to dst through a temporary file beside dst, so that a failed
// copy leaves the old dst whole. "" on success, else the message.
std::string CopyFile(const std::string& src, const std::string& dst, mode_t mode) {
  int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return "File not found";
  std::string tmp = dst + ".copy-XXXXXX";
  int out = mkstemp(tmp.data());
  if (out < 0) {
    close(in);
    return errno == ENOSPC ? "Insufficient disk space" : "Access denied";
  }
  std::string failure;
  char buf[65536];
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure = "Read error";
      break;
    }
    if (n == 0) break;
    if (int e = WriteAll(out, std::string_view(buf, static_cast<size_t>(n)))) {
      failure = e == ENOSPC || e == EDQUOT ? "Insufficient disk space" : "Write error";
      break;
    }
  }
  close(in);
  fchmod(out, mode & 0777);
  if (close(out) != 0 && failure.empty()) failure = "Write error";
  if (failure.empty() && rename(tmp.c_str(), dst.c_str()) != 0) failure = "Access denied";
  if (!failure.empty()) unlink(tmp.c_str());
  return failure;
}

// A line of the interpreter's own on the screen, kept as its message.
void Say(Console& con, std::vector<std::string>& said, const std::string& line) {
  con.Print(line, true);
  said.push_back(line);
}

// COPY source [target]: one file, into a directory or onto a file name.
int Copy(const Drives& d, Console& con, std::vector<std::string>& said,
         const std::vector<std::string>& words) {
  auto fail = [&](const char* msg) {
    Say(con, said, msg);
    Say(con, said, "        0 file(s) copied");
    return 1;
  };
  if (words.size() < 2 || words.size() > 3) return fail("Required parameter missing");
  Resolved src = d.Resolve(words[1]);
  struct stat sst;
  if (src.error || !IsRegular(src.host, &sst)) return fail("File not found");
  Resolved dst = d.Resolve(words.size() == 3 ? words[2] : ".");
  if (dst.error) return fail("Invalid drive specification");
  std::string target = dst.host;
  struct stat dstat;
  if (stat(target.c_str(), &dstat) == 0 && S_ISDIR(dstat.st_mode))
    target = dosname::JoinHost(target, src.host.substr(src.host.find_last_of('/') + 1));
  else if (dst.parent_missing || stat(dst.host_parent.c_str(), &dstat) != 0 ||
           !S_ISDIR(dstat.st_mode))
    return fail("Path not found");
  struct stat tst;
  if (stat(target.c_str(), &tst) == 0 && tst.st_dev == sst.st_dev && tst.st_ino == sst.st_ino)
    return fail("File cannot be copied onto itself");
  std::string problem = CopyFile(src.host, target, sst.st_mode);
  if (!problem.empty()) return fail(problem.c_str());
  Say(con, said, "        1 file(s) copied");
  return 0;
}

// ---- running a program ----------------------------------------------------------------

constexpr const char* kProgramExtensions[] = {"", ".COM", ".EXE", ".BAT"};

// The program file of a command word: a DOS path (with the usual extensions),
// a name in the current directory by its DOS name, or a program on the host's
// PATH. "" when there is none.
std::string FindProgram(const Drives& d, const std::string& word, const std::string& cwd_host) {
  if (LooksLikeDosPath(word)) {
    for (const char* ext : kProgramExtensions) {
      Resolved r = d.Resolve(word + ext);
      if (!r.error && IsExecutable(r.host)) return r.host;
    }
    return "";
  }
  for (const char* ext : kProgramExtensions) {
    std::optional<std::string> n = dosname::Normalize(word + ext, false);
    if (!n) break;
    if (std::optional<std::string> h = dosname::Lookup(cwd_host, *n)) {
      std::string cand = dosname::JoinHost(cwd_host, *h);
      if (IsExecutable(cand)) return cand;
    }
  }
  std::string host_word = Utf8(word);
  std::string program = FindOnPath(host_word);
  if (program.empty()) {
    for (char& c : host_word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    program = FindOnPath(host_word);
  }
  return program;
}

// The program's arguments: DOS paths become host paths; names of the current
// directory become the host names they stand for; the rest goes as UTF-8.
std::vector<std::string> HostArguments(const Drives& d, const std::vector<std::string>& words,
                                       const std::string& cwd_host) {
  std::vector<std::string> args;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& a = words[i];
    std::string host;
    if (LooksLikeDosPath(a)) {
      Resolved r = d.Resolve(a);
      if (!r.error) host = r.host;
    } else if (a[0] != '/' && a[0] != '-') {
      if (std::optional<std::string> n = dosname::Normalize(a, false))
        if (std::optional<std::string> h = dosname::Lookup(cwd_host, *n)) host = *h;
      if (!host.empty() && host[0] == '-') host = "./" + host;
    }
    args.push_back(host.empty() ? Utf8(a) : host);
  }
  return args;
}

}  // namespace

// ---- the interpreter -----------------------------------------------------------------

void CommandInterpreter::SetCommandCapture(CommandCapture* capture) { capture_ = capture; }

int CommandInterpreter::Shell(const std::string& command_line) {
  if (capture_)
    if (std::optional<int> answer = capture_->Command(command_line)) return *answer;
  messages_.clear();
  std::vector<std::string> words = Words(command_line);
  if (words.empty()) return 0;
  if (UpperAscii(words[0]) == "COPY") return Copy(drives_, console_, messages_, words);
  std::string cwd_host = drives_.Resolve(".").host;
  std::string program = FindProgram(drives_, words[0], cwd_host);
  // The back end runs it: inside the emulated screen, or on the terminal.
  int status = program.empty() ? -1
                               : m_.backend().RunCommand(HostCommand{
                                     program, HostArguments(drives_, words, cwd_host), cwd_host});
  if (status < 0) {
    Say(console_, messages_, "Bad command or file name");
    return 1;
  }
  return status;
}

}  // namespace platform
