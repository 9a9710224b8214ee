// Script evaluation: commands as word lists and kept scripts, run at global
// level of theInterpreter; a failure throws its text as a VLString.
#include "tcl/scriptEval.h"

#include <vector>

#include "tcl/coreError.h"

// The interpreter the core evaluates in; throws when there is none yet.
static Tcl_Interp* evalInterpreter() {
  if (!theInterpreter) throw CoreError(CoreErrorKind::scriptFailed, "no interpreter");
  return theInterpreter;
}

// The interpreter's result, or the error thrown for a failed evaluation,
// its cause the script's error (its text and its code).
static Tcl_Obj* evalResult(Tcl_Interp* interp, int code) {
  if (code != TCL_OK) {
    Tcl_Obj* options = Tcl_GetReturnOptions(interp, code);
    Tcl_IncrRefCount(options);
    Tcl_Obj* key = Tcl_NewStringObj("-errorcode", -1);
    Tcl_IncrRefCount(key);
    Tcl_Obj* causeCode = nullptr;
    Tcl_DictObjGet(nullptr, options, key, &causeCode);
    CoreError error(CoreErrorKind::scriptFailed, Tcl_GetString(Tcl_GetObjResult(interp)),
                    causeCode);
    Tcl_DecrRefCount(key);
    Tcl_DecrRefCount(options);
    throw error;
  }
  return Tcl_GetObjResult(interp);
}

Tcl_Obj* evalGlobal(const VLList& command) {
  Tcl_Interp* interp = evalInterpreter();

  // The words are evaluated as a command vector, never reparsed as a
  // script. They are held for the call: the script may change the list.
  Tcl_Obj* list = command.getTclObj();
  Tcl_IncrRefCount(list);
  Tcl_Obj** elems = nullptr;
  int n = 0;
  int code = Tcl_ListObjGetElements(interp, list, &n, &elems);
  if (code == TCL_OK && n > 0) {
    std::vector<Tcl_Obj*> words(elems, elems + n);
    for (Tcl_Obj* w : words) Tcl_IncrRefCount(w);
    code = Tcl_EvalObjv(interp, n, words.data(), TCL_EVAL_GLOBAL);
    for (Tcl_Obj* w : words) Tcl_DecrRefCount(w);
  } else if (code == TCL_OK) {
    Tcl_ResetResult(interp);
  }
  Tcl_DecrRefCount(list);
  return evalResult(interp, code);
}

Tcl_Obj* evalWordsGlobal(int n, Tcl_Obj* const words[]) {
  Tcl_Interp* interp = evalInterpreter();
  int code = TCL_OK;
  if (n > 0) {
    code = Tcl_EvalObjv(interp, n, words, TCL_EVAL_GLOBAL);
  } else {
    Tcl_ResetResult(interp);
  }
  return evalResult(interp, code);
}

Tcl_Obj* evalAnswer(int code) { return evalResult(evalInterpreter(), code); }

Tcl_Obj* evalScriptGlobal(const VLValue& script) {
  Tcl_Interp* interp = evalInterpreter();
  // Held for the call: the script may drop the last other reference.
  Tcl_Obj* obj = script.getTclObj();
  Tcl_IncrRefCount(obj);
  int code = Tcl_EvalObjEx(interp, obj, TCL_EVAL_GLOBAL);
  Tcl_DecrRefCount(obj);
  return evalResult(interp, code);
}
