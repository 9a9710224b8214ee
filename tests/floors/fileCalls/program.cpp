// A program started on a file by the C library's call, which does to the
// file what it likes past the module (planted in the code generator's
// library).
#include <unistd.h>

namespace planted {
int plantedRemove(char* path) {
  char name[] = "rm";
  char* argv[] = {name, path, nullptr};
  return execvp(name, argv);
}
}  // namespace planted
