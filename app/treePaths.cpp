// ::treePath::eval start path, the elements a view's tree path reaches from
// the start:
//   - "THIS.IVALUE[Type.role]": the owners of class Type of the references
//     named role that refer to start, in the order of the start's referrer
//     list; none for the handle texts "0x0" and ""; a start that names no
//     live model element fails as ::c::getRefererList fails on it;
//   - any other path: the answer of ::c::evalSimplePathExpression (whatever
//     command has that name, evaluated at global level) as a list of one,
//     none for an empty answer.
// A view asks the IVALUE form of every page and action box it draws.
// tests/app/pathOracle.tcl reads the same paths through the ::c commands,
// the reference the tests compare it with.
#include "app/treePaths.h"

#include <cstring>
#include <string_view>

#include "model/Framework.h"
#include "tcl/commandFrame.h"
#include "tcl/tclProc.h"

namespace {

// Type and role of a path "THIS.IVALUE[Type.role]", each one or more of
// A-Z a-z _ 0-9; false for another path.
bool ivalueForm(Tcl_Obj* path, std::string_view& type, std::string_view& role) {
  int length = 0;
  const char* text = Tcl_GetStringFromObj(path, &length);
  const std::string_view all(text, static_cast<std::size_t>(length));
  const std::string_view head = "THIS.IVALUE[";
  if (all.size() < head.size() + 4 || all.substr(0, head.size()) != head || all.back() != ']')
    return false;
  const std::string_view inner = all.substr(head.size(), all.size() - head.size() - 1);
  auto word = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  };
  std::size_t dot = inner.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == inner.size()) return false;
  for (std::size_t i = 0; i < inner.size(); ++i)
    if (i != dot && !word(inner[i])) return false;
  type = inner.substr(0, dot);
  role = inner.substr(dot + 1);
  return true;
}

bool sameText(const char* text, std::string_view expected) {
  return text && std::string_view(text) == expected;
}

// The IVALUE answer into the interpreter's result.
int referringOwners(Tcl_Interp* interp, Tcl_Obj* start, std::string_view type,
                    std::string_view role) {
  if (isUnsetHandle(start)) {
    Tcl_ResetResult(interp);
    return TCL_OK;
  }
  LanguageObject* element = nullptr;
  try {
    Tclinter_Object* object = cmdframe::liveObjectOf(start);
    element = object ? dynamic_cast<LanguageObject*>(object) : nullptr;
    if (!element) cmdframe::throwInvalidType(start);
  } catch (const VLString& error) {
    cmdframe::setErrorResult(interp, 1, error.getString());
    return TCL_ERROR;
  }
  Tcl_Obj* owners = Tcl_NewObj();
  for (ObservedRef* reference : element->getReferers()) {
    if (!sameText(reference->getRole(), role)) continue;
    StructureObject* owner = reference->getParent();
    if (!owner || !sameText(owner->getClassName(), type)) continue;
    Tcl_ListObjAppendElement(nullptr, owners, VLObjectPointer(owner).getTclObj());
  }
  Tcl_SetObjResult(interp, owners);
  return TCL_OK;
}

// Any other path: the simple path's answer, as a list of one.
int simplePath(Tcl_Interp* interp, Tcl_Obj* start, Tcl_Obj* path) {
  VLList command = tclProc::command::simplePath(VLValue(start), VLValue(path));
  int code = Tcl_EvalObjEx(interp, command.getTclObj(), TCL_EVAL_GLOBAL);
  if (code != TCL_OK) return code;
  Tcl_Obj* one = Tcl_GetObjResult(interp);
  int length = 0;
  Tcl_GetStringFromObj(one, &length);
  if (length == 0) {
    Tcl_ResetResult(interp);
  } else {
    Tcl_SetObjResult(interp, Tcl_NewListObj(1, &one));
  }
  return TCL_OK;
}

int evalCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "start path");
    return TCL_ERROR;
  }
  std::string_view type, role;
  if (ivalueForm(objv[2], type, role)) return referringOwners(interp, objv[1], type, role);
  return simplePath(interp, objv[1], objv[2]);
}

// What the core's proxy calls in the command's place: the IVALUE form,
// which evaluates nothing; other paths are declined.
int evalDirect(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  std::string_view type, role;
  if (objc != 3 || !ivalueForm(objv[2], type, role)) return TCL_CONTINUE;
  return referringOwners(interp, objv[1], type, role);
}

}  // namespace

int registerTreePathCommands(Tcl_Interp* interp) {
  if (Tcl_Eval(interp, "namespace eval ::treePath {}") != TCL_OK) return TCL_ERROR;
  Tcl_CreateObjCommand(interp, "::treePath::eval", evalCmd, nullptr, nullptr);
  // The core's proxy calls it directly for the IVALUE form while it has
  // the name (a layer may put a procedure of its own there).
  tclProc::callDirectly("::treePath::eval", evalCmd, evalDirect);
  return TCL_OK;
}
