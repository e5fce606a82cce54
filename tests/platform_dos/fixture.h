// A fresh temporary directory per test, made current (host and DOS), with a
// headless machine bound to it.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"

namespace dostest {

inline std::string ReadHost(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline void WriteHost(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char buf[4096];
    old_cwd_ = getcwd(buf, sizeof buf) ? buf : "/";
    // 8.3 as it stands, so that its DOS name does not depend on the other
    // tests' directories beside it.
    std::string tmpl = ::testing::TempDir() + "dtXXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    char real[4096];
    dir_ = realpath(dir_.c_str(), real) ? real : dir_;
    Rebuild();
  }
  void TearDown() override {
    scope_.reset();
    m_.reset();
    if (chdir(old_cwd_.c_str()) != 0) {
    }
    std::string cmd = "rm -rf '" + dir_ + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
  }
  // A new machine (after changing the environment, for instance).
  void Rebuild() {
    scope_.reset();
    m_.reset();
    m_ = std::make_unique<platform::System>(&hl_);
    scope_ = std::make_unique<platform::SystemScope>(*m_);
  }
  platform::Dos& dos() { return m_->dos(); }
  std::string Host(const std::string& name) const { return dir_ + "/" + name; }
  void Put(const std::string& name, const std::string& bytes) { WriteHost(Host(name), bytes); }
  void MkDir(const std::string& name) { ASSERT_EQ(mkdir(Host(name).c_str(), 0755), 0); }
  // The number of the error a call raises with no rule installed; 0 if none.
  template <class F>
  int ErrorOf(F f) {
    try {
      f();
    } catch (const platform::DosError& e) {
      return e.number;
    }
    return 0;
  }

  platform::Headless hl_;
  std::unique_ptr<platform::System> m_;
  std::unique_ptr<platform::SystemScope> scope_;
  std::string dir_, old_cwd_;
};

}  // namespace dostest
