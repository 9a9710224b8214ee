// codegen/forms.h -- what the visits of forms, their elements and their
// conditions share: the element whose visit encloses a condition, and the
// small readers of roles they all use.
#ifndef WM_CODEGEN_FORMS_H
#define WM_CODEGEN_FORMS_H

#include <string>

#include "codegen/frame.h"
#include "shell/drawing.h"

namespace codeGen {

// Provided by every form element's visit for its condition: the element's
// name (the request key of its value) and label, as raw model text.
extern rt::Remote<VLString> elementName;
extern rt::Remote<VLString> elementLabel;

inline VLObjectPointer roleHandle(ObservedType *role) { return VLObjectPointer(role->getValue()); }
inline std::string roleText(ObservedType *role) { return VLString(role->getValue()).getString(); }
// The name of the object the handle names ("THIS.name.VALUE").
std::string nameOf(const VLObjectPointer &object);

}  // namespace codeGen

#endif
