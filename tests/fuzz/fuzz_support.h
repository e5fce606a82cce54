// What the fuzz targets share: a directory of their own, made once per
// process and drive C: (so that DOS paths stay short and no other directory
// is listed), removed when the process ends; and a headless system with a
// toolkit bound in it.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "toolkit/toolkit.h"

namespace fuzz {

inline const std::string& Dir() {
  static const std::string* dir = [] {
    const char* t = std::getenv("TMPDIR");
    auto* d = new std::string(std::string(t && *t ? t : "/tmp") + "/velk-fuzz-XXXXXX");
    if (!mkdtemp(d->data())) std::abort();
    // Drive C: is this directory, and the DOS services start at its root; the
    // process stays where it is, for libFuzzer's own files.
    setenv("VELK_DRIVE_C", d->c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Dir(), ec);
    });
    return d;
  }();
  return *dir;
}

inline void Write(const std::string& name, std::string_view bytes) {
  std::ofstream(Dir() + "/" + name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Aborts (a finding) with a message when a property does not hold.
inline void Check(bool ok, const char* what, const std::string& detail = "") {
  if (!ok) {
    std::fprintf(stderr, "property failed: %s%s%s\n", what, detail.empty() ? "" : ": ",
                 detail.c_str());
    std::abort();
  }
}

// A headless system and a toolkit, bound for the scope's life, in Dir().
struct Bound {
  bool in_dir = !Dir().empty();  // first: the DOS services start on its drive
  platform::Headless hl;
  platform::System m{&hl};
  platform::SystemScope bind{m};
  toolkit::Toolkit tk;
  toolkit::ToolkitScope bind_toolkit{tk};
};

}  // namespace fuzz
