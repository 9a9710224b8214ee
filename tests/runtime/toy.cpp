// Constructors and visits of the test grammar.
#include "tests/runtime/toy.h"

// Walks the test tree by jumping through VS1MAP and VS2MAP on each node's _prod, with results
// handed up in slot 0 of out. Leaves report a number or a text length, a pair adds its two, and
// the root keeps the sum. The visits share scope, which leaves read, and trace, which records the
// order of the work.
int Counted::live = 0;

namespace toy {

// Visit 2 of the items list: a cell's count of the text elements from it
// to the end.
static int countTexts(NODEPTR cell, const int&, const int& rest) {
  _TCpItems* c = static_cast<_TCpItems*>(cell);
  // The count builds up from the list's end: a text cell with two texts after it gets 2 + 1 = 3.
  c->seen = rest + (cell->_prod == Rule::pItems_elem2 ? 1 : 0);
  return c->seen;
}

#define WM_FRAME_GRAMMAR "tests/runtime/toy_grammar.def"
#define WM_FRAME_VISITS "tests/runtime/toy_visits.def"
#include "runtime/frame_impl.inc"

std::vector<std::string> trace;
rt::Remote<std::string> scope("scope");

NODEPTR MkpText(POSITION*, const char* text) {
  _TPpText* n = FrameNode<_TPpText>(Rule::pText);
  n->value.text = text;
  return n;
}

NODEPTR Mkrule_2(POSITION* pos, NODEPTR n) {
  _TPrule_2* c = FrameNode<_TPrule_2>(Rule::rule_2);
  c->tag.text = "chain";
  c->_desc1 = FrameChild(pos, Rule::rule_2, 1, n);
  return c;
}

// Visit 1 of the root: the pair (giving a sum), then the items; then visit
// 2 of the items.
void _VS1pRoot(NODEPTR node, const rt::Out& out) {
  _TPpRoot* n = static_cast<_TPpRoot*>(node);
  n->scope = "root";
  // Provided before any child is visited, because leaves below read *scope.
  rt::Provide<std::string> p(scope, &n->scope);
  int sum = 0;
  Visit(VS1MAP, n->_desc1, &sum);
  n->sum = sum;
  Visit(VS1MAP, n->_desc2);
  // Must follow visit 1 of the items, which stores the length that _VS2pText reads.
  Visit(VS2MAP, n->_desc2);
  out.put<int>(0, sum);
}

void _VS1pPair(NODEPTR node, const rt::Out& out) {
  _TPpPair* n = static_cast<_TPpPair*>(node);
  n->scope = "pair";
  rt::Provide<std::string> p(scope, &n->scope);
  int a = 0, b = 0;
  Visit(VS1MAP, n->_desc1, &a);
  Visit(VS1MAP, n->_desc2, &b);
  // Logged after both children, since it needs their results: 1 and 2 give "num 1", "num 2", then
  // "pair 3".
  trace.push_back("pair " + std::to_string(a + b));
  out.put<int>(0, a + b);
}

void _VS1rule_2(NODEPTR node, const rt::Out& out) {
  _TPrule_2* n = static_cast<_TPrule_2*>(node);
  trace.push_back("chain " + n->tag.text);
  // The child gets this node's own out and fills the result directly, so nothing is copied here.
  VS1MAP[n->_desc1->_prod](n->_desc1, out);
}

void _VS1pNum(NODEPTR node, const rt::Out& out) {
  _TPpNum* n = static_cast<_TPpNum*>(node);
  trace.push_back("num " + std::to_string(n->_ATTERM_1) + " in " + *scope);
  out.put<int>(0, n->_ATTERM_1);
}

void _VS1pText(NODEPTR node, const rt::Out& out) {
  _TPpText* n = static_cast<_TPpText*>(node);
  n->length = static_cast<int>(n->value.text.size());
  trace.push_back("text " + n->value.text + " in " + *scope);
  out.put<int>(0, n->length);
}

void _VS2pText(NODEPTR node, const rt::Out& out) {
  _TPpText* n = static_cast<_TPpText*>(node);
  trace.push_back("text2 " + n->value.text);
  out.put<int>(0, n->length);
}

void _VS2pItems_end(NODEPTR node, const rt::Out& out) {
  // Zero is the starting value for the counts of the cells before it.
  static_cast<_TCpItems*>(node)->seen = 0;
  trace.push_back("end");
  out.put<int>(0, 0);
}

}  // namespace toy
