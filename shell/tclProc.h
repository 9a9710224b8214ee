// Typed proxies of the scripts' Tcl procedures.
//
// tclProc::<namespace>::<name> calls the procedure ::<namespace>::<name>:
// it builds a command list of the command word and the arguments (each one
// list element, so blanks, braces and brackets are never reparsed), evaluates
// it at global level and wraps the interpreter's result in the result type.
// A failing procedure throws the VLString "Error while executing command: "
// followed by the interpreter's result; a handle result that is no pointer or
// names no live object throws "Invalid pointer value: ..." or "Not a valid
// object pointer: ...". The command list is released on every path.
//
// The proxies are generated from shell/tclProc.def, one line per procedure.
#ifndef WM_SHELL_TCLPROC_H
#define WM_SHELL_TCLPROC_H

#include "shell/BasicTypes.h"

#define TCLPROC(space, name, word, Result, nullTest, params, args) \
    namespace tclProc { namespace space { Result name params; } }
#include "shell/tclProc.def"
#undef TCLPROC

namespace tclProc {
namespace vlDraw {
// The drawing entry most callers use: the second option list is empty.
inline VLInt createObject(const VLObjectPointer& element, const VLString& type,
                          const VLPointArray& points, const VLList& options) {
    return createObject(element, type, points, options, VLList());
}
}  // namespace vlDraw

namespace treePath {
// Second form: forwards to the first (the start is checked as a handle).
VLList eval(const VLValue& start, const VLValue& path);
}  // namespace treePath
}  // namespace tclProc

#endif
