// Typed proxies of the scripts' Tcl procedures.
//
// Each proxy (tclProc::<name>, or tclProc::<namespace>::<name> for the
// procedure ::<namespace>::<name>) builds a command list of its leading
// words (a procedure's name, or a command and its subcommand such as
// "file" "join") and the arguments, each one list element, so blanks,
// braces and brackets are never reparsed; it evaluates the list at global
// level and wraps the interpreter's result in the result type.
// A failing procedure throws the VLString "Error while executing command: "
// followed by the interpreter's result; a handle result that is no pointer or
// names no live object throws "Invalid pointer value: ..." or "Not a valid
// object pointer: ...". The command list is released on every path.
//
// The proxies are generated from shell/tclProc.def, one line per procedure.
#ifndef WM_SHELL_TCLPROC_H
#define WM_SHELL_TCLPROC_H

#include "shell/BasicTypes.h"

#define TCLPROC(space, name, words, Result, nullTest, params, args) \
  namespace space {                                                 \
  Result name params;                                               \
  }
#include "shell/tclProc.def"

namespace tclProc {
namespace vlDraw {
// The drawing entry most callers use: the second option list is empty (one
// empty object, made once, rather than a new one per item).
inline VLInt createObject(const VLObjectPointer& element, const VLString& type,
                          const VLPointArray& points, const VLList& options) {
  static const VLList none{VLString("")};
  return createObject(element, type, points, options, none);
}
}  // namespace vlDraw

namespace treePath {
// Second form: forwards to the first (the start is checked as a handle).
VLList eval(const VLValue& start, const VLValue& path);
}  // namespace treePath
}  // namespace tclProc

#endif
