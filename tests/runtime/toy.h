// The test grammar's processor, instantiated from the frame like any other.
#ifndef WM_TESTS_RUNTIME_TOY_H
#define WM_TESTS_RUNTIME_TOY_H

#include <string>
#include <vector>

#include "runtime/frame.h"

// A member type whose live instances are counted, standing for the value
// types (Tcl objects) that editor nodes hold.
struct Counted {
  static int live;
  std::string text;
  Counted() { ++live; }
  explicit Counted(const std::string &t) : text(t) { ++live; }
  Counted(const Counted &o) : text(o.text) { ++live; }
  Counted &operator=(const Counted &o) = default;
  ~Counted() { --live; }
};

namespace toy {

#define WM_FRAME_NAME "toy"
#define WM_FRAME_GRAMMAR "tests/runtime/toy_grammar.def"
#define WM_FRAME_VISITS "tests/runtime/toy_visits.def"
#include "runtime/frame_decl.inc"

struct _TPpNum : NODEPTR_struct {
  int _ATTERM_1;
};
struct _TPpText : NODEPTR_struct {
  Counted value;
  int length;
};
struct _TPrule_2 : NODEPTR_struct {
  Counted tag;
  NODEPTR _desc1;
};
struct _TPpPair : NODEPTR_struct {
  std::string scope;  // provided to the subtree as `scope`
  NODEPTR _desc1;
  NODEPTR _desc2;
};
struct _TPpRoot : NODEPTR_struct {
  std::string scope;
  int sum;
  NODEPTR _desc1;
  NODEPTR _desc2;
};
// Cells of the items list keep a count in visit 2.
struct _TPItemsCell : _Cell {
  int seen;
};

NODEPTR MkpNum(POSITION *pos, int value);
NODEPTR MkpText(POSITION *pos, const char *text);
NODEPTR MkpPair(POSITION *pos, NODEPTR expr, NODEPTR value);
NODEPTR MkpRoot(POSITION *pos, NODEPTR pair, NODEPTR items);

// What the visits did, in order.
extern std::vector<std::string> trace;
extern rt::Remote<std::string> scope;

}  // namespace toy

#endif
