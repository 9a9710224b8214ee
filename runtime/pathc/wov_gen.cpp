// pathc's output templates: the rows of the generated Tcl text on the output
// template engine (runtime/templates/wov.h), their constructors, and printing into a
// stream.
#include "runtime/pathc/pathc.h"

// Null until the first WovProcess; it keeps pointing at that call's stream afterwards, and nothing
// here closes it.
FILE* f = nullptr;

namespace {
// Each row becomes a file-local constant, so a row Frame defines kFrame; a constructor below whose
// row is gone no longer compiles.
#define PATHC_TEMPLATE(Name, types, flags, text) \
  const WovTemplate k##Name = {#Name, types, flags, text, nullptr};
#include "runtime/pathc/pathc_templates.def"
}  // namespace

// The stream is stored before printing starts, so code that reads f during the output sees this
// one.
WovNode WovProcess(FILE* fp, WovNode t) {
  f = fp;
  return WovOutFPtr(fp, t);
}

WovNode WovFrame(WovNode name, WovNode body) { return wovMake(kFrame, {name, body}); }
WovNode WovDoubleNewlineSeq(WovNode a, WovNode b) { return wovMake(kDoubleNewlineSeq, {a, b}); }
WovNode WovEmptyName() { return wovMake(kEmptyName, {}); }
// twoSel puts the returned node both into the procedure and into the enclosing selection's name,
// so one node can have several parents.
WovNode WovAltName(WovNode a, WovNode b) { return wovMake(kAltName, {a, b}); }
WovNode WovConcatName(WovNode a, WovNode b) { return wovMake(kConcatName, {a, b}); }
WovNode WovRepName(WovNode a) { return wovMake(kRepName, {a}); }
WovNode WovNonOptRepName(WovNode a) { return wovMake(kNonOptRepName, {a}); }
WovNode WovFieldSelName(WovNode a) { return wovMake(kFieldSelName, {a}); }
WovNode WovConditionName(WovNode a) { return wovMake(kConditionName, {a}); }
// Takes the operands' names, not their procedures; the signature must match WovConcatFct, as
// twoSel calls either through one pointer type.
WovNode WovAltFct(WovNode name, WovNode first, WovNode second) {
  return wovMake(kAltFct, {name, first, second});
}
WovNode WovConcatFct(WovNode name, WovNode first, WovNode second) {
  return wovMake(kConcatFct, {name, first, second});
}
WovNode WovRepFct(WovNode name, WovNode sel) { return wovMake(kRepFct, {name, sel}); }
WovNode WovNonOptRepFct(WovNode name, WovNode sel) { return wovMake(kNonOptRepFct, {name, sel}); }
WovNode WovFieldSelFct(WovNode name, WovNode field) { return wovMake(kFieldSelFct, {name, field}); }
WovNode WovConditionFct(WovNode name, WovNode type) { return wovMake(kConditionFct, {name, type}); }
// For the text "SUBTREE 0x1f", object holds "0x1f".
WovNode WovSubTreeConditionStringFct(WovNode name, WovNode object) {
  return wovMake(kSubTreeConditionStringFct, {name, object});
}
WovNode WovIncluding(WovNode a) { return wovMake(kIncluding, {a}); }
