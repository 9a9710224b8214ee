// Memory of processor trees over many runs: builds a tree of 10 003
// nodes whose items hold Tcl values (a string and a list, as the editor's
// value types do), visits it and releases it, a thousand times. Prints the
// peak and current resident size after the first run and after the last;
// with the tree releasing what its nodes hold, the two stay the same.
//   tree_memory [runs]
//   tree_memory --check [runs] [--leak]
// The check form (run by the test suite) measures the resident size after
// ten warm-up runs and again after `runs` more, and fails (exit status 1)
// when it grew by more than 2 MB; a tree that kept its Tcl values would grow
// by about 2 MB a run. With --leak the items are made with plain
// NODEPTR_struct::operator new, which registers no release of their
// members: the check must then fail (it shows that the check sees a leak).
#include <sys/resource.h>
#include <tcl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/residentSize.h"
#include "runtime/VoidPtrList.h"
#include "runtime/frame.h"

// One shared reference to a Tcl object, as the editor's values hold.
class TclValue {
 public:
  TclValue() = default;
  explicit TclValue(Tcl_Obj* o) : obj_(o) {
    if (obj_) Tcl_IncrRefCount(obj_);
  }
  TclValue(const TclValue& o) : TclValue(o.obj_) {}
  TclValue& operator=(const TclValue& o) {
    TclValue copy(o);
    std::swap(obj_, copy.obj_);
    return *this;
  }
  ~TclValue() {
    if (obj_) Tcl_DecrRefCount(obj_);
  }
  Tcl_Obj* get() const { return obj_; }

 private:
  Tcl_Obj* obj_ = nullptr;
};

namespace bench {
#define WM_FRAME_NAME "bench"
#define WM_FRAME_GRAMMAR "bench/tree_memory_grammar.def"
#define WM_FRAME_VISITS "bench/tree_memory_visits.def"
#include "runtime/frame_decl.inc"
NODEPTR MkpItem(int i);
}  // namespace bench

namespace bench {
#define WM_FRAME_GRAMMAR "bench/tree_memory_grammar.def"
#define WM_FRAME_VISITS "bench/tree_memory_visits.def"
#include "runtime/frame_impl.inc"

long total = 0;

void _VS1pItem(NODEPTR node, const rt::Out&) {
  _TPpItem* n = static_cast<_TPpItem*>(node);
  int len = 0;
  Tcl_GetStringFromObj(n->name.get(), &len);
  n->length = len;
  int count = 0;
  Tcl_ListObjLength(nullptr, n->options.get(), &count);
  total += len + static_cast<long>(count);
}

bool leak = false;

NODEPTR MkpItem(int i) {
  _TPpItem* n = leak ? new _TPpItem() : FrameNode<_TPpItem>(Rule::pItem);
  n->_prod = Rule::pItem;
  std::string text = "item number " + std::to_string(i) + " with a name of some length";
  n->name = TclValue(Tcl_NewStringObj(text.c_str(), -1));
  Tcl_Obj* elems[3] = {Tcl_NewIntObj(i), Tcl_NewStringObj("-fill", -1),
                       Tcl_NewStringObj("black", -1)};
  n->options = TclValue(Tcl_NewListObj(3, elems));
  return n;
}

}  // namespace bench

namespace {

long peakKb() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// One run: 5000 items and their 5000 cells, the end cell, the list and the
// root (10 003 nodes), and one pointer-list cell per item.
void run() {
  bench::RunScope scope;
  bench::NODEPTR l = nullptr;
  for (int i = 0; i < 5000; ++i) {
    bench::NODEPTR item = bench::MkpItem(i);
    l = bench::MkpItems_concat(nullptr, l, item);
    ConsVoidPtrList(item, nullptr);
  }
  bench::Voss_ATTREVAL(bench::MkpRoot(nullptr, bench::MkpItems(nullptr, l)));
}

// The check form: growth of the resident size over `runs` runs after a
// warm-up.
int check(int runs) {
  for (int r = 0; r < 10; ++r) run();
  long before = currentKb();
  for (int r = 0; r < runs; ++r) run();
  long after = currentKb();
  long grown = after - before;
  const long limitKb = 2048;
  if (before == 0 || after == 0) {
    std::printf("tree memory: no resident size\n");
    return 1;
  }
  if (grown > limitKb) {
    std::printf("tree memory grew by %ld kB over %d runs (from %ld kB to %ld kB; limit %ld kB)\n",
                grown, runs, before, after, limitKb);
    return 1;
  }
  std::printf("tree memory flat over %d runs: %ld kB, then %ld kB\n", runs, before, after);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Tcl_FindExecutable(argv[0]);
  if (argc > 1 && std::string(argv[1]) == "--check") {
    int runs = argc > 2 ? std::atoi(argv[2]) : 200;
    bench::leak = argc > 3 && std::string(argv[3]) == "--leak";
    return check(runs > 0 ? runs : 200);
  }
  int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
  run();
  std::printf("after run 1:    peak RSS %ld kB, current RSS %ld kB\n", peakKb(), currentKb());
  for (int r = 2; r <= runs; ++r) run();
  std::printf("after run %d: peak RSS %ld kB, current RSS %ld kB\n", runs, peakKb(), currentKb());
  std::printf("(checksum %ld)\n", bench::total);
  return 0;
}
