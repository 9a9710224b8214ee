// Model scripts in the core: the elements a saved model's lines make
// (model::new, model::add, model::ref) and the lines that rebuild a model,
// written in one walk over the tree. scripts/base/modelFile.tcl describes the
// form; the Tcl commands are registered by registerModelScriptCommands.
#ifndef WM_MODEL_MODELSCRIPT_H
#define WM_MODEL_MODELSCRIPT_H

#include "model/modelGen.h"

#include <tcl.h>

#include <string>

namespace wm {

// A new element of the named type, attached to nothing; null when the name
// is no element type.
GeneratedLanguageObject* newElementOfType(const char* type);

// A new element of the type with the attribute values given as objc role
// value pairs in objv (2 * pairs objects). Throws (and makes nothing) on
// an unknown type ("unknown element type "T""), an odd count, a role the
// type lacks or one that holds elements.
GeneratedLanguageObject* newElement(const char* type, int objc, Tcl_Obj* const objv[]);

// A new element (as newElement) put at the end of the parent's role of that
// name; a parent without such a containment role, or an element the role
// does not accept, is an error and leaves nothing behind.
GeneratedLanguageObject* addElement(StructureObject* parent, const char* role, const char* type,
                                    int objc, Tcl_Obj* const objv[]);

// Makes the element's reference role refer to the target (a handle of a
// model element, or the null handle for none). A target of another type
// than the role's (the metamodel's Target column) is refused, naming the
// element and the role, and the reference is left as it was.
void setReference(GeneratedLanguageObject* element, ObservedRef* role, Tcl_Obj* target);

// The lines that rebuild the tree below the root: one per element, parent
// before child, each indented by its depth (20 levels at most); then the
// references, and the line that leaves the root in ::vlAccess::rootNode;
// after the head (the file's first lines), in one text made once.
std::string modelScript(GeneratedLanguageObject* root, const std::string& head = "");

// ::modelFile::native::new type ?role value ...?,
// ::modelFile::native::add parent role type ?role value ...?,
// ::modelFile::native::ref element role target,
// ::modelFile::native::script root ?head?, and ::model::steps (the count
// of model/modelSteps.h). Returns TCL_OK.
int registerModelScriptCommands(Tcl_Interp* interp);

}  // namespace wm

#endif
