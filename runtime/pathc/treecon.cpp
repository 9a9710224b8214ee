// Rule constructors of the path-expression tree, and the frame's tables and
// tree store for this processor.
#include "runtime/pathc/pathc.h"

#define WM_FRAME_GRAMMAR "runtime/pathc/pathc_grammar.def"
#define WM_FRAME_VISITS "runtime/pathc/pathc_visits.def"
#include "runtime/frame_impl.inc"

template <class T>
static T *node(int rule) {
  return FrameNode<T>(rule);
}

template <class T>
static NODEPTR unary(POSITION *pos, int rule, NODEPTR a) {
  T *n = node<T>(rule);
  n->_desc1 = FrameChild(pos, rule, 1, a);
  return n;
}

template <class T>
static NODEPTR binary(POSITION *pos, int rule, NODEPTR a, NODEPTR b) {
  T *n = node<T>(rule);
  n->_desc1 = FrameChild(pos, rule, 1, a);
  n->_desc2 = FrameChild(pos, rule, 2, b);
  return n;
}

NODEPTR Mkrule_1(POSITION *pos, NODEPTR sel) { return unary<_TPrule_1>(pos, Rule::rule_1, sel); }
NODEPTR Mkrule_2(POSITION *) { return node<_TPrule_2>(Rule::rule_2); }
NODEPTR Mkrule_3(POSITION *pos, NODEPTR a, NODEPTR b) {
  return binary<_TPrule_3>(pos, Rule::rule_3, a, b);
}
NODEPTR Mkrule_4(POSITION *pos, NODEPTR a, NODEPTR b) {
  return binary<_TPrule_4>(pos, Rule::rule_4, a, b);
}
NODEPTR Mkrule_5(POSITION *pos, NODEPTR a) { return unary<_TPrule_5>(pos, Rule::rule_5, a); }
NODEPTR Mkrule_6(POSITION *pos, NODEPTR a) { return unary<_TPrule_6>(pos, Rule::rule_6, a); }
NODEPTR Mkrule_7(POSITION *pos, NODEPTR field) { return unary<_TPrule_7>(pos, Rule::rule_7, field); }

template <class T>
static NODEPTR leaf(int rule, int value) {
  T *n = node<T>(rule);
  n->_ATTERM_1 = value;
  return n;
}

NODEPTR Mkrule_8(POSITION *, int value) { return leaf<_TPrule_8>(Rule::rule_8, value); }
NODEPTR Mkrule_9(POSITION *, int value) { return leaf<_TPrule_9>(Rule::rule_9, value); }
NODEPTR Mkrule_10(POSITION *, int value) { return leaf<_TPrule_10>(Rule::rule_10, value); }
NODEPTR Mkrule_11(POSITION *, int value) { return leaf<_TPrule_11>(Rule::rule_11, value); }
