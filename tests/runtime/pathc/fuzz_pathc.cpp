// libFuzzer target over pathc's scanner, parser and evaluation: each input
// is one path expression; the output text goes to /dev/null.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/pathc/pathc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    // Reports are kept but not printed, and any number of errors is allowed,
    // so that no input ends the process; the generated text is thrown away.
    if (!freopen("/dev/null", "w", stdout)) return false;
    return true;
  }();
  if (!ready) return 0;
  // A NUL byte inside the text ends pathc on purpose (the source buffer's
  // check); the fuzzer looks at everything else.
  std::string text(reinterpret_cast<const char*>(data), size);
  for (char& c : text)
    if (c == '\0') c = ' ';
  int fd = memfd_create("pathc-fuzz", 0);
  if (fd < 0) return 0;
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    close(fd);
    return 0;
  }
  lseek(fd, 0, SEEK_SET);

  ErrorInit(0, 0, 0);
  ResetRun();
  initBuf("fuzz", fd);
  Zerteiler();
  ATTREVAL();
  fflush(stdout);
  WovFree();
  close(finlBuf());
  return 0;
}
