// pathc: reads one path expression and prints Tcl procedures that
// evaluate it.
#include "runtime/pathc/pathc.h"

int main(int argc, char *argv[]) {
  ParseCommandLine(argc, argv);
  InitTree();
  Zerteiler();
  ATTREVAL();
  return ErrorCount[ERROR] > 0 ? 1 : 0;
}
