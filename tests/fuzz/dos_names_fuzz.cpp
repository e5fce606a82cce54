// DOS names over a real directory of host files with any names (up to 10 of
// them, "/" between names in the input). Properties: every host entry is
// listed once under a DOS name of its own that DOS accepts as it stands; that
// name, and the DOS path of the host file, open the very host file it was
// listed for; a search for "*.*" finds each name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/start/entry/run.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string ReadAll(platform::Dos& dos, const std::string& dos_path) {
  dos.Open(dos_path, platform::FileMode::kBinary, 1);
  std::string bytes = dos.ReadBlock(1, 1, dos.Lof(1));
  dos.Close(1);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string dir = fuzz::Dir() + "/D";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  mkdir(dir.c_str(), 0755);
  // The host files: each holds its own number (in ASCII, which every reading
  // of a file keeps), so an opened file tells which it is.
  std::map<std::string, std::string> files;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  for (size_t i = 0; i <= in.size() && files.size() < 10;) {
    size_t j = in.find('/', i);
    if (j == std::string_view::npos) j = in.size();
    std::string name(in.substr(i, j - i));
    i = j + 1;
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos ||
        name.size() > 255)
      continue;
    int fd = open((dir + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) continue;
    std::string body = "file " + std::to_string(files.size());
    bool ok = write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size());
    close(fd);
    if (ok) files[name] = body;
  }

  fuzz::Bound b;
  platform::Outcome o = platform::RunProgram(b.m, [&] {
    platform::Dos& dos = b.m.dos();
    std::vector<platform::dosname::Entry> listed = platform::dosname::List(dir);
    fuzz::Check(listed.size() == files.size(), "every host entry is listed");
    std::set<std::string> names;
    for (const platform::dosname::Entry& e : listed) {
      std::string which = "host \"" + e.host + "\" as " + e.dos;
      fuzz::Check(files.count(e.host) == 1, "a listed entry is a host file", which);
      fuzz::Check(names.insert(e.dos).second, "a DOS name is listed once", which);
      fuzz::Check(platform::dosname::Normalize(e.dos, false) == e.dos, "a DOS name as DOS reads it",
                  which);
      std::string read = ReadAll(dos, "C:\\D\\" + e.dos);
      fuzz::Check(read == files[e.host], "the listed name opens its host file",
                  which + " reads \"" + read + "\"");
      std::string path = dos.DosPath(dir + "/" + e.host);
      fuzz::Check(path == "C:\\D\\" + e.dos, "the host file's DOS path is its listed name", which);
    }
    std::set<std::string> found;
    for (std::string n = dos.Dir("C:\\D\\*.*"); !n.empty(); n = dos.DirNext()) found.insert(n);
    fuzz::Check(found == names, "a search finds every listed name");
  });
  if (o.kind != platform::Outcome::Kind::kEnded) std::fprintf(stderr, "%s\n", o.report.c_str());
  fuzz::Check(o.kind == platform::Outcome::Kind::kEnded, "no DOS error");
  return 0;
}
