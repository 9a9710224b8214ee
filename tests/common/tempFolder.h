// A fresh folder under /tmp (mkdtemp) for the tests of the file module and
// of a generation's run: each test gets its own, removed after it, and
// names, writes and reads the files in it by their names.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "runtime/userFiles.h"

namespace testfiles {

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/wmFolderXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string at(const std::string& name) const { return dir + "/" + name; }
  void put(const std::string& name, const std::string& text) const {
    std::ofstream(at(name), std::ios::binary) << text;
  }
  // The file's bytes, read as the module reads a user's file.
  std::string contents(const std::string& name) const {
    std::string bytes;
    EXPECT_TRUE(userFiles::readRegular(at(name), 1 << 20, bytes)) << name;
    return bytes;
  }
  std::string dir;
};

}  // namespace testfiles
