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
  explicit Counted(const std::string& t) : text(t) { ++live; }
  Counted(const Counted& o) : text(o.text) { ++live; }
  Counted& operator=(const Counted& o) = default;
  ~Counted() { --live; }
};

namespace toy {

#define WM_FRAME_NAME "toy"
#define WM_FRAME_GRAMMAR "tests/runtime/toy_grammar.def"
#define WM_FRAME_VISITS "tests/runtime/toy_visits.def"
#include "runtime/frame_decl.inc"

// The node types come from the grammar rows; these constructors are the
// processor's own (WM_OWN).
NODEPTR MkpText(POSITION* pos, const char* text);
NODEPTR Mkrule_2(POSITION* pos, NODEPTR n);

// What the visits did, in order.
extern std::vector<std::string> trace;
extern rt::Remote<std::string> scope;

}  // namespace toy

#endif
