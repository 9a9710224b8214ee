// pathc: reads one path expression and prints Tcl procedures that
// evaluate it.
#include <pthread.h>

#include <cstddef>

#include "runtime/pathc/pathc.h"

static void *evaluate(void *) {
  ATTREVAL();
  return nullptr;
}

int main(int argc, char *argv[]) {
  ParseCommandLine(argc, argv);
  InitTree();
  Zerteiler();
  // The visits and the printing of the templates recurse as deep as the
  // tree, which a long expression makes deeper than the main stack allows:
  // evaluate on a stack sized to the tree.
  const std::size_t kBase = std::size_t(64) << 20, kPerNode = 2048;
  std::size_t stack = kBase + static_cast<std::size_t>(PathcNodeCount) * kPerNode;
  pthread_attr_t attr;
  pthread_t thread;
  bool ran = false;
  if (pthread_attr_init(&attr) == 0) {
    if (pthread_attr_setstacksize(&attr, stack) == 0 &&
        pthread_create(&thread, &attr, evaluate, nullptr) == 0) {
      pthread_join(thread, nullptr);
      ran = true;
    }
    pthread_attr_destroy(&attr);
  }
  if (!ran) ATTREVAL();
  return ErrorCount[ERROR] > 0 ? 1 : 0;
}
