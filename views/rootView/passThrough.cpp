// The walk of the root view below its boxes: visit 1 of the class rules,
// lists and chain rules of views/rootView/passThrough.def, which draw
// nothing themselves and carry visit 1 to the nodes below that do.
#include "views/rootView/frame.h"

#include <type_traits>

namespace rootView {

namespace {

// Whether a node type has a k-th child (_desc<k>).
#define WM_HAS_CHILD(k)                                                           \
  template <class N, class = void>                                                \
  struct HasChild##k : std::false_type {};                                        \
  template <class N>                                                              \
  struct HasChild##k<N, std::void_t<decltype(&N::_desc##k)>> : std::true_type {};
WM_HAS_CHILD(1) WM_HAS_CHILD(2) WM_HAS_CHILD(3) WM_HAS_CHILD(4) WM_HAS_CHILD(5)
WM_HAS_CHILD(6) WM_HAS_CHILD(7) WM_HAS_CHILD(8) WM_HAS_CHILD(9) WM_HAS_CHILD(10)
WM_HAS_CHILD(11)
#undef WM_HAS_CHILD

// Visit 1 of every child of the node, in child order.
template <class N>
void visitChildren(N *n) {
  static_assert(!HasChild11<N>::value, "a rule with more children than the walk visits");
#define WM_VISIT_CHILD(k) \
  if constexpr (HasChild##k<N>::value) Visit(VS1MAP, n->_desc##k);
  WM_VISIT_CHILD(1) WM_VISIT_CHILD(2) WM_VISIT_CHILD(3) WM_VISIT_CHILD(4) WM_VISIT_CHILD(5)
  WM_VISIT_CHILD(6) WM_VISIT_CHILD(7) WM_VISIT_CHILD(8) WM_VISIT_CHILD(9) WM_VISIT_CHILD(10)
#undef WM_VISIT_CHILD
}

// A class rule: its element and handle are the context of its subtree while
// its children are visited; the previous context comes back afterwards.
template <class N>
void walkClass(NODEPTR node,
               rt::Remote<typename rt::ClassVisit<N, VLObjectPointer>::Element> &element) {
  rt::ClassVisit<N, VLObjectPointer> n(node, enclosingElementHandle, element, rt::firstVisit);
  visitChildren(n.node());
}

// A class rule whose node keeps only the handle of its element.
template <class N>
void walkHandle(NODEPTR node) {
  N *n = static_cast<N *>(node);
  rt::Provide<VLObjectPointer> handle(enclosingElementHandle, &n->elementHandle);
  n->elementHandle = VLObjectPointer(n->_model);
  visitChildren(n);
}

}  // namespace

#define WM_WALK_CLASS(Class)                                            \
  void _VS1prootView_##Class(NODEPTR n, const rt::Out &) {              \
    walkClass<_TPprootView_##Class>(n, enclosing##Class##Element);      \
  }
#define WM_WALK_HANDLE(Class) \
  void _VS1prootView_##Class(NODEPTR n, const rt::Out &) { walkHandle<_TPprootView_##Class>(n); }
// A list or a chain rule hands the caller's visit to its one child: the
// first cell, whose walk over the rest is the frame's loop, or the wrapped
// node. Neither changes the context.
#define WM_WALK_LIST(list) \
  void _VS1prootView_##list(NODEPTR n, const rt::Out &out) { _VS1Child1(n, out); }
#define WM_WALK_CHAIN(rule) \
  void _VS1##rule(NODEPTR n, const rt::Out &out) { _VS1Child1(n, out); }
#include "views/rootView/passThrough.def"

}  // namespace rootView
