// The readers of a model element's roles that the code generator and the
// views share: a role's current value as text, number or handle, and the
// name of the element a handle names (as the scripts read it).
#ifndef WM_MODEL_ROLEVALUES_H
#define WM_MODEL_ROLEVALUES_H

#include <string>

#include "model/Framework.h"
#include "tcl/tclProc.h"

// The role's value as text.
inline std::string textOf(ObservedType* role) { return VLString(role->getValue()).getString(); }
// The role's value as an integer.
inline int intOf(ObservedType* role) { return VLInt(role->getValue()).get(); }
// The element the role names; a value that names no live object fails
// ("Not a valid object pointer: ...").
inline VLObjectPointer handleOf(ObservedType* role) { return VLObjectPointer(role->getValue()); }
// The name of the element the handle names ("THIS.name.VALUE").
inline std::string nameOf(const VLObjectPointer& element) {
  return VLString(tclProc::c::evalSimplePathExpression(element, VLString("THIS.name.VALUE")))
      .getString();
}

#endif
