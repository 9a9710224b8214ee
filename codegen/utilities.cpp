// The code generator's utility functions.
#include "codegen/utilities.h"

#include <vector>

#include "runtime/keyProperties.h"
#include "codegen/templates.h"
#include "shell/drawing.h"

WovNode escapeHtml(const char *text) {
  std::string escaped = wovHtml(text ? text : "");
  return WovAsIs(wovGlobalStore().keep(escaped));
}

WovNode escapeHtml(WovNode node) {
  if (node == _WovNULL) return _WovNULL;
  return escapeHtml(wovText(node).c_str());
}

int comparePointers(VLObjectPointer *a, VLObjectPointer *b) {
  const void *pa = a ? a->get() : nullptr;
  const void *pb = b ? b->get() : nullptr;
  if (pa == pb) return 0;
  return std::less<const void *>()(pb, pa) ? 1 : -1;
}

WovNode collectConditionDefinitions(VLObjectPointerPtrList definitions) {
  // The set as the list functions build it: each new element goes in
  // front, so the element met first ends up last.
  std::vector<VLObjectPointer *> set;
  for (VLObjectPointerPtrList l = definitions; l; l = l->tail) {
    bool known = false;
    for (VLObjectPointer *e : set) known = known || comparePointers(e, l->head) == 0;
    if (!known) set.insert(set.begin(), l->head);
  }
  WovNode result = _WovNULL;
  for (VLObjectPointer *e : set) {
    WovNode function = GetWovNode(PropCondition, getDefinitionKey(*e), _WovNULL);
    result = WovConcat(result, function);
  }
  return result;
}
