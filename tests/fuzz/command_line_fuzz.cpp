// The command interpreter over any command line, in a directory of a few
// files (plain, executable, with long and odd names, and a subdirectory):
// word splitting, COPY and its arguments, the program search and the
// arguments a program gets, which a back end records instead of running.
// Properties: a program found is an executable regular file and gets one
// argument for each word after the command word; COPY leaves no work file
// behind and every file in the directory afterwards holds the bytes of one of
// the files there before.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/machine/backend.h"
#include "platform/start/entry/run.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Records the program the interpreter would run; runs nothing.
class Recorder final : public platform::Backend {
 public:
  void Poll(bool) override {}
  void WaitInput() override { throw platform::ScriptEnded{}; }
  int RunCommand(const platform::HostCommand& c) override {
    command = c;
    ++runs;
    return 0;
  }
  platform::HostCommand command;
  int runs = 0;
};

const std::string kDir = "W";

// The files of the directory: name and bytes (each distinct).
struct File {
  const char* name;
  const char* bytes;
  mode_t mode;
};
constexpr File kFiles[] = {
    {"A.TXT", "file a", 0644},
    {"long file name.txt", "file long", 0644},
    {"-dash.txt", "file dash", 0644},
    {"TOOL.EXE", "#!/bin/sh\n", 0755},
    {"run", "#!/bin/sh\nrun\n", 0755},
    {"SUB/B.TXT", "file b", 0644},
    {"SUB/日本語.TXT", "file kanji", 0644},
};

void Fill(const std::string& dir) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir + "/SUB");
  std::filesystem::create_directories(dir + "/EMPTY");
  for (const File& f : kFiles) {
    fuzz::Write(kDir + "/" + f.name, f.bytes);
    chmod((dir + "/" + f.name).c_str(), f.mode);
  }
}

// Every regular file below dir holds the bytes of a file of kFiles, and none
// is a COPY work file.
void CheckFiles(const std::string& dir) {
  std::set<std::string> known;
  for (const File& f : kFiles) known.insert(f.bytes);
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::string name = it->path().filename().string();
    fuzz::Check(name.find(".copy-") == std::string::npos, "COPY leaves no work file", name);
    std::ifstream in(it->path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzz::Check(known.count(bytes) == 1, "every file holds the bytes of a file there before", name);
  }
}

size_t Words(std::string_view line) {
  size_t n = 0;
  for (size_t i = 0; i < line.size();) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size()) ++n;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = fuzz::Dir() + "/" + kDir;
  Fill(dir);
  // The first byte chooses the current directory; the rest is the command line.
  if (size == 0) return 0;
  std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
  Recorder rec;
  platform::System m(&rec);
  platform::SystemScope bind(m);
  platform::Outcome o = platform::RunProgram(m, [&] {
    platform::Dos& dos = m.dos();
    dos.ChangeDirectory(data[0] & 1 ? "C:\\W\\SUB" : "C:\\W");
    dos.Shell(line);
  });
  fuzz::Check(o.kind == platform::Outcome::Kind::kEnded, "the interpreter returns", o.report);
  if (rec.runs) {
    const platform::HostCommand& c = rec.command;
    struct stat st;
    fuzz::Check(stat(c.program.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                    access(c.program.c_str(), X_OK) == 0,
                "a program found is an executable file", c.program);
    fuzz::Check(c.args.size() + 1 == Words(line), "one argument for each word after the first");
    for (const std::string& a : c.args) fuzz::Check(!a.empty(), "an argument is a word");
    fuzz::Check(stat(c.dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode), "it runs in a directory",
                c.dir);
  }
  CheckFiles(dir);
  return 0;
}
