// model/referenceTargets.h -- what a reference may refer to, from the
// metamodel's Target column (model/metamodel.def): the check that a model
// file's model::ref and the code generator make of every reference.
#ifndef WM_MODEL_REFERENCETARGETS_H
#define WM_MODEL_REFERENCETARGETS_H

class LanguageElementTypeDescriptor;
class LanguageObject;

namespace wm {

// The type a reference role of the element refers to, as the Target column
// gives it (the role found in the element's class or a supertype's): null
// for an AnyElement reference and for a name that is no reference of the
// element.
LanguageElementTypeDescriptor* referenceTarget(LanguageObject* element, const char* role);

// Refuses a target of the element's reference role that is no element of
// the role's target type (or a subtype of it), naming the element and the
// role: `Formular "entry": its reference action names DBColumn "author",
// which is not a WebAction or WebNode`. A null target passes. Two roles
// take more than their Target, as the language has it: a form's action a
// page too, a frame reference's frame a page's frame.
void checkReferenceTarget(LanguageObject* element, const char* role, LanguageObject* target);

}  // namespace wm

#endif
