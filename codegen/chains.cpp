// codegen/chains.cpp -- the chain-rule visits that do more than run the
// wrapped node's visit with the owner's result slots (the frame's Child1
// visits do that for all others): the success page of a web action, and the
// conditions of the form elements.
#include "codegen/frame.h"

namespace codeGen {

// The handler's redirect text (its second value) stays in the chain node,
// where the web action reads it; its error handler is not used.
void _VS1rule_102(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPrule_102*>(node);
  WovNode handler = _WovNULL, redirect = _WovNULL;
  Visit(VS1MAP, child<Sym::codeGen_ActionHandler>(n), &handler, &redirect);
  n->redirect = orNull(redirect);
}

// A form element's condition: its call text, and a new list holding the
// condition's definition (a null handle when it refers to none), so that the
// lists of one form's elements, joined by the form, hold each element's own.
void _VS1conditionChain(NODEPTR node, const rt::Out& out) {
  auto* n = static_cast<_ChainNode*>(node);
  WovNode call = _WovNULL;
  VLObjectPointer definition;
  Visit(VS1MAP, chainChild(n), &call, &definition);
  out.put<WovNode>(0, orNull(call));
  out.put<VLObjectPointerPtrList>(1, ConsVLObjectPointerPtrList(Own<VLObjectPointer>(definition),
                                                                VLObjectPointerPtrList(nullptr)));
}

}  // namespace codeGen
