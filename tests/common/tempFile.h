// Temporary files for the tests that read a source by name or through a
// descriptor. Each file is a fresh one under /tmp (mkstemp), so tests that
// run in parallel never share one.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testfiles {

// Creates a file holding text; name receives its path (a mkstemp pattern on
// entry). Returns the open descriptor, positioned at the start.
inline int writeTemp(char* name, const std::string& text) {
  const int fd = mkstemp(name);
  EXPECT_GE(fd, 0) << name;
  if (fd < 0) return fd;
  EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// A file holding text, removed again with the object.
class TempFile {
 public:
  explicit TempFile(const std::string& text) {
    const int fd = writeTemp(name_, text);
    if (fd >= 0) close(fd);
  }
  ~TempFile() { unlink(name_); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const char* name() const { return name_; }

 private:
  char name_[32] = "/tmp/wm_test_XXXXXX";
};

// A descriptor that reads text from its start. The file has no name any
// more: closing the descriptor removes it.
inline int tempReader(const std::string& text) {
  char name[] = "/tmp/wm_test_XXXXXX";
  const int fd = writeTemp(name, text);
  if (fd >= 0) unlink(name);
  return fd;
}

}  // namespace testfiles
