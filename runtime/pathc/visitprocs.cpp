// The single evaluation visit: every selection gets a name and a Tcl
// procedure (output-template trees); the root prints the whole script.
// Sel visits hand back three results, in this order: function,
// functionName and _const0 (the procedures of the selections below).
//
// A long expression makes a tree as deep as the expression is long, so the
// selections are not visited by recursion: the root's visit walks the tree
// in post-order on an explicit stack, and each Sel visit takes the results
// of its children from the stack of results not yet consumed (the second
// child's on top). A field's visit runs right before its selection's.
#include <vector>

#include "runtime/pathc/pathc.h"

WovNode _AVField_code = nullptr;

namespace {

struct SelResult {
  WovNode function = _WovNULL;
  WovNode functionName = _WovNULL;
  WovNode _const0 = _WovNULL;
};

std::vector<SelResult> results;

SelResult popResult() {
  SelResult r = results.back();
  results.pop_back();
  return r;
}

// The children of a node, first child first; returns their number.
int children(NODEPTR n, NODEPTR kids[2]) {
  switch (n->_prod) {
    case Rule::rule_3:
      kids[0] = static_cast<_TPrule_3*>(n)->_desc1;
      kids[1] = static_cast<_TPrule_3*>(n)->_desc2;
      return 2;
    case Rule::rule_4:
      kids[0] = static_cast<_TPrule_4*>(n)->_desc1;
      kids[1] = static_cast<_TPrule_4*>(n)->_desc2;
      return 2;
    case Rule::rule_5:
      kids[0] = static_cast<_TPrule_5*>(n)->_desc1;
      return 1;
    case Rule::rule_6:
      kids[0] = static_cast<_TPrule_6*>(n)->_desc1;
      return 1;
    case Rule::rule_7:
      kids[0] = static_cast<_TPrule_7*>(n)->_desc1;
      return 1;
    default:
      return 0;
  }
}

// Visits the selection tree below top in post-order; returns top's results.
SelResult visitSel(NODEPTR top) {
  struct Step {
    NODEPTR n;
    int next;
  };
  std::vector<Step> walk{{top, 0}};
  while (!walk.empty()) {
    NODEPTR kids[2];
    Step& s = walk.back();
    if (s.next < children(s.n, kids)) {
      NODEPTR child = kids[s.next++];
      walk.push_back({child, 0});
      continue;
    }
    NODEPTR n = s.n;
    walk.pop_back();
    if (n->_prod == Rule::rule_10 || n->_prod == Rule::rule_11) {
      Visit(VS1MAP, n);
      continue;
    }
    SelResult r;
    Visit(VS1MAP, n, &r.function, &r.functionName, &r._const0);
    results.push_back(r);
  }
  return popResult();
}

void give(const rt::Out& out, WovNode function, WovNode functionName, WovNode c0) {
  out.put<WovNode>(0, function);
  out.put<WovNode>(1, functionName);
  out.put<WovNode>(2, c0);
}

inline WovNode DNS(WovNode a, WovNode b) { return WovDoubleNewlineSeq(a, b); }

}  // namespace

void _VS1rule_1(NODEPTR n, const rt::Out&) {
  results.clear();
  SelResult s = visitSel(static_cast<_TPrule_1*>(n)->_desc1);
  if (ErrorCount[ERROR] != 0) return;
  WovOut(WovFrame(s.functionName, DNS(s._const0, s.function)));
}

void _VS1rule_2(NODEPTR, const rt::Out& out) { give(out, _WovNULL, WovEmptyName(), _WovNULL); }

namespace {

// An alternative or a concatenation of the two selections on top of the
// results.
void twoSel(const rt::Out& out, WovNode (*mkName)(WovNode, WovNode),
            WovNode (*mkFct)(WovNode, WovNode, WovNode)) {
  SelResult b = popResult();
  SelResult a = popResult();
  WovNode name = mkName(a.functionName, b.functionName);
  give(out, mkFct(name, a.functionName, b.functionName), name,
       DNS(DNS(a._const0, a.function), DNS(b._const0, b.function)));
}

// A repetition of the selection on top of the results.
void oneSel(const rt::Out& out, WovNode (*mkName)(WovNode), WovNode (*mkFct)(WovNode, WovNode)) {
  SelResult a = popResult();
  WovNode name = mkName(a.functionName);
  give(out, mkFct(name, a.functionName), name, DNS(a._const0, a.function));
}

}  // namespace

void _VS1rule_3(NODEPTR, const rt::Out& out) { twoSel(out, WovAltName, WovAltFct); }
void _VS1rule_4(NODEPTR, const rt::Out& out) { twoSel(out, WovConcatName, WovConcatFct); }
void _VS1rule_5(NODEPTR, const rt::Out& out) { oneSel(out, WovRepName, WovRepFct); }
void _VS1rule_6(NODEPTR, const rt::Out& out) { oneSel(out, WovNonOptRepName, WovNonOptRepFct); }

void _VS1rule_7(NODEPTR, const rt::Out& out) {
  WovNode code = _AVField_code;
  WovNode name = WovFieldSelName(code);
  give(out, WovFieldSelFct(name, code), name, _WovNULL);
}

void _VS1rule_8(NODEPTR n, const rt::Out& out) {
  int index = static_cast<_TPrule_8*>(n)->_ATTERM_1;
  WovNode name = WovConditionName(WovId(index));
  // The text is "SUBTREE 0x..."; the object is its 0x number, from the
  // ninth character on.
  const char* text = strng[index];
  int skip = 0;
  while (skip < 8 && text[skip]) skip++;
  give(out, WovSubTreeConditionStringFct(name, WovAsIs(text + skip)), name, _WovNULL);
}

void _VS1rule_9(NODEPTR n, const rt::Out& out) {
  int index = static_cast<_TPrule_9*>(n)->_ATTERM_1;
  WovNode name = WovConditionName(WovId(index));
  give(out, WovConditionFct(name, WovId(index)), name, _WovNULL);
}

void _VS1rule_10(NODEPTR n, const rt::Out&) {
  _AVField_code = WovId(static_cast<_TPrule_10*>(n)->_ATTERM_1);
}

void _VS1rule_11(NODEPTR n, const rt::Out&) {
  _AVField_code = WovIncluding(WovId(static_cast<_TPrule_11*>(n)->_ATTERM_1));
}

void ATTREVAL() {
  if (_nsp > 0) Voss_ATTREVAL(_nst[_nsp]);
}
