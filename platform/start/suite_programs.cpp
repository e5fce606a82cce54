/*
 * Tells whether a path leads to a program of the suite, and what the table says of it. SuiteFile
 * settles the first by comparing directories; IsSuiteProgram needs no more, while SuiteProgramAt
 * also looks the file name up in kPrograms. A file in the right directory but not in the table is
 * therefore a suite program without an entry.
 */
#include "platform/start/suite_programs.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string_view>

#include "platform/host/host.h"

namespace platform {

namespace {

constexpr SuiteProgramFile kPrograms[] = {{"VELK.EXE", "velk", false},
                                          {"VELKV.EXE", "velkv", true},
                                          {"VELKD.EXE", "velkd", true},
                                          {"VELKE.EXE", "velke", true},
                                          {"VELKUTI.EXE", "velkuti", true}};

std::string DirectoryOf(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? "" : path.substr(0, slash));
}

// The real path of a suite program's file, "" when host_path is not one.
std::string SuiteFile(const std::string& host_path) {
  char target[PATH_MAX];
  std::string own = OwnProgramDirectory();
  // An empty own must be refused here: a file directly under "/" also has the directory "" and
  // would match.
  if (own.empty() || !realpath(host_path.c_str(), target)) return "";
  std::string started(target);
  return own == DirectoryOf(started) ? started : "";
}

}  // namespace

std::span<const SuiteProgramFile> SuitePrograms() { return kPrograms; }

bool IsSuiteProgram(const std::string& host_path) { return !SuiteFile(host_path).empty(); }

const SuiteProgramFile* SuiteProgramAt(const std::string& host_path) {
  std::string file = SuiteFile(host_path);
  if (file.empty()) return nullptr;
  // The name is the link's target, not the link's own.
  std::string name = file.substr(file.rfind('/') + 1);
  for (const SuiteProgramFile& p : kPrograms)
    if (name == p.file) return &p;
  return nullptr;
}

bool TakesTheScreen(const std::string& host_path) {
  const SuiteProgramFile* p = SuiteProgramAt(host_path);
  return p && p->draws_screen;
}

}  // namespace platform
