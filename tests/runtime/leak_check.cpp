// Builds and releases trees of the test grammar many times, with members
// that own heap memory (strings), objects owned by the tree and pointer
// lists made during runs. Run under valgrind or LeakSanitizer: nothing may
// be left behind, and the count of live members must return to zero.
#include <cstdio>
#include <string>

#include "runtime/VoidPtrList.h"
#include "tests/runtime/toy.h"

using namespace toy;

namespace {

NODEPTR build(int items) {
  NODEPTR l = nullptr;
  for (int i = 0; i < items; ++i) {
    NODEPTR e;
    if (i % 2)
      e = MkpNum(nullptr, i);
    else
      e = MkpText(nullptr,
                  ("a text long enough to live on the heap, number " + std::to_string(i)).c_str());
    l = MkpItems_concat(nullptr, l, e);
    Own<Counted>("owned " + std::to_string(i));
    ConsVoidPtrList(e, nullptr);
  }
  NODEPTR pair = MkpPair(nullptr, MkpText(nullptr, "x"), MkpNum(nullptr, 1));
  return MkpRoot(nullptr, pair, MkpItems(nullptr, l));
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::stoi(argv[1]) : 20;
  // About 10 000 nodes: elements, cells, owned objects.
  const int items = 3300;
  for (int r = 0; r < runs; ++r) {
    RunScope run;
    NODEPTR root = build(items);
    trace.clear();
    Voss_ATTREVAL(root);
  }
  FreeTree();
  if (Counted::live != 0) {
    std::fprintf(stderr, "%d members were not released\n", Counted::live);
    return 1;
  }
  std::printf("released %d trees\n", runs);
  return 0;
}
