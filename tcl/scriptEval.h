// Script evaluation: how the core runs Tcl commands and scripts in the
// editor's interpreter, and the one error every failed evaluation throws.
// Included by tcl/BasicTypes.h, so every user of the value layer has it.
#ifndef WM_TCL_SCRIPTEVAL_H
#define WM_TCL_SCRIPTEVAL_H

#include <tcl.h>

#include "tcl/BasicTypes.h"

// Evaluates the command list (command word first, then its arguments, each
// one word) at global level of theInterpreter and returns the interpreter's
// result object. Any code other than TCL_OK throws the CoreError
// scriptFailed, "Error while executing command: " followed by the
// interpreter's result (tcl/coreError.h), its code {WM CORE SCRIPT ...}.
Tcl_Obj* evalGlobal(const VLList& command);

// The same for a command vector of n words, which the caller holds for the
// call.
Tcl_Obj* evalWordsGlobal(int n, Tcl_Obj* const words[]);

// What a command run by other means than those above answered with the
// code: the interpreter's result, or the throw of a failure as theirs.
Tcl_Obj* evalAnswer(int code);

// Evaluates a value kept by the core on behalf of the scripts (a change
// handler's command) at global level, as Tcl_EvalObjEx does: a pure list runs
// as that one command, its words untouched; any other value runs as a script.
// Errors throw as evalGlobal's do.
Tcl_Obj* evalScriptGlobal(const VLValue& script);

#endif
