// pathc: reads one path expression and prints Tcl procedures that
// evaluate it.
#include <cstdio>
#include <exception>
#include <new>

#include "runtime/pathc/pathc.h"

int main(int argc, char* argv[]) {
  try {
    ParseCommandLine(argc, argv);
    InitTree();
    Zerteiler();
    ATTREVAL();
  } catch (const std::bad_alloc&) {
    // The evaluation's and the printer's own stacks, like the obstacks.
    fputs("memory exhausted\n", stderr);
    return 1;
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // Output that could not be written (a full disk, a closed pipe) is a
  // failure, not a success with a truncated script.
  if (fflush(stdout) != 0 || ferror(stdout)) {
    fprintf(stderr, "%s: cannot write the output\n", argv[0]);
    return 1;
  }
  return ErrorCount[ERROR] > 0 ? 1 : 0;
}
