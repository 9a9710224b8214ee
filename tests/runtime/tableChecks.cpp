// The frame's checks of a processor's tables at compile time: this small
// processor compiles as it stands, and each WM_BAD_... definition makes the
// compiler stop with the message that names the wrong row (see the tests in
// CMakeLists.txt).
#include "runtime/frame.h"

namespace checked {
#define WM_FRAME_NAME "checked"
#define WM_FRAME_GRAMMAR "tests/runtime/checked_grammar.def"
#define WM_FRAME_VISITS "tests/runtime/checked_visits.def"
#include "runtime/frame_decl.inc"
}  // namespace checked

// Children by role: a name that is no symbol, and a symbol that is no child
// of the node's rule, do not compile.
[[maybe_unused]] static checked::NODEPTR itemOf(checked::_TPpRoot* n) {
#if defined(WM_BAD_ROLE_NAME)
  return checked::child<checked::Sym::Missing>(n);
#elif defined(WM_BAD_ROLE_OF_RULE)
  return checked::child<checked::Sym::Root>(n);
#else
  return checked::child<checked::Sym::Item>(n);
#endif
}

int main() {
  return checked::Rule::_COUNT == 4 && checked::_VisitCount[checked::Rule::pItem2] == 2 &&
                 checked::LHSMAP[checked::Rule::pRoot] == checked::Sym::Root
             ? 0
             : 1;
}
