// The property store the core keeps per handle, read and written in C++ by
// the commands ::vlProperty::get and ::vlProperty::set:
//   get handle key default   the value stored under the key, else the default
//   set handle key value     stores the value; answers it
// The handle texts "0x0" and "" store nothing and read the default. The
// store is the dict in ::vlProperty::store, read and written through the
// variable as `dict exists`, `dict get` and `dict set` would (its traces
// run, a missing variable fails the read), so that our Tcl layer empties it
// (::vlProperty::clear, scripts/layers/common/store.tcl) and the recording layer hands
// it over between runs. tests/app/propertyOracle.tcl is the same store in
// Tcl, the reference the tests compare the commands with.
#include "tcl/propertyStore.h"

#include "tcl/objCommands.h"
#include "tcl/tclProc.h"

namespace {

// A name object made once and held for the program's life.
Tcl_Obj* heldName(const char* text) {
  Tcl_Obj* o = Tcl_NewStringObj(text, -1);
  Tcl_IncrRefCount(o);
  return o;
}

Tcl_Obj* storeName() {
  static Tcl_Obj* const name = heldName("::vlProperty::store");
  return name;
}

// What both commands answer without the store: a wrong number of words
// fails (usage names the words after the command's), and an unset handle
// answers the last word. True when the call is answered, with its code.
bool answeredAlone(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], const char* usage,
                   int& code) {
  if (objc != 4) {
    Tcl_WrongNumArgs(interp, 1, objv, usage);
    code = TCL_ERROR;
    return true;
  }
  if (!isUnsetHandle(objv[1])) return false;
  Tcl_SetObjResult(interp, objv[3]);
  code = TCL_OK;
  return true;
}

// get handle key default: as `dict exists` and `dict get`, a store or an
// entry that is no dict holds nothing.
int getCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  int code = TCL_OK;
  if (answeredAlone(interp, objc, objv, "handle key default", code)) return code;
  Tcl_Obj* store =
      Tcl_ObjGetVar2(interp, storeName(), nullptr, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
  if (!store) return TCL_ERROR;
  Tcl_Obj* properties = nullptr;
  Tcl_Obj* value = nullptr;
  if (Tcl_DictObjGet(nullptr, store, objv[1], &properties) == TCL_OK && properties &&
      Tcl_DictObjGet(nullptr, properties, objv[2], &value) == TCL_OK && value) {
    Tcl_SetObjResult(interp, value);
  } else {
    Tcl_SetObjResult(interp, objv[3]);
  }
  return TCL_OK;
}

// set handle key value: as `dict set` on the variable (a missing variable
// becomes a new dict; an entry that is no dict fails with dict's message).
int setCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  int code = TCL_OK;
  if (answeredAlone(interp, objc, objv, "handle key value", code)) return code;
  Tcl_Obj* store = Tcl_ObjGetVar2(interp, storeName(), nullptr, TCL_GLOBAL_ONLY);
  bool fresh = !store || Tcl_IsShared(store);
  store = !store ? Tcl_NewDictObj() : fresh ? Tcl_DuplicateObj(store) : store;
  if (fresh) Tcl_IncrRefCount(store);
  code = Tcl_DictObjPutKeyList(interp, store, 2, objv + 1, objv[3]);
  if (code == TCL_OK &&
      !Tcl_ObjSetVar2(interp, storeName(), nullptr, store, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG)) {
    code = TCL_ERROR;
  }
  if (fresh) Tcl_DecrRefCount(store);
  if (code == TCL_OK) Tcl_SetObjResult(interp, objv[3]);
  return code;
}

}  // namespace

void forgetProperties(const void* object) {
  Tcl_Interp* interp = theInterpreter;
  if (!interp || !object) return;
  Tcl_Obj* store = Tcl_ObjGetVar2(interp, storeName(), nullptr, TCL_GLOBAL_ONLY);
  if (!store) return;
  char text[handleTextSize];
  Tcl_Obj* key = Tcl_NewStringObj(text, static_cast<int>(writeHandleText(object, text)));
  Tcl_IncrRefCount(key);
  Tcl_Obj* entry = nullptr;
  // A store that is no dict keeps nothing to drop, as for the reads.
  if (Tcl_DictObjGet(nullptr, store, key, &entry) == TCL_OK && entry) {
    bool fresh = Tcl_IsShared(store);
    if (fresh) {
      store = Tcl_DuplicateObj(store);
      Tcl_IncrRefCount(store);
    }
    Tcl_DictObjRemove(nullptr, store, key);
    Tcl_ObjSetVar2(interp, storeName(), nullptr, store, TCL_GLOBAL_ONLY);
    if (fresh) Tcl_DecrRefCount(store);
  }
  Tcl_DecrRefCount(key);
}

int registerPropertyCommands(Tcl_Interp* interp) {
  if (Tcl_Eval(interp, "namespace eval ::vlProperty {}") != TCL_OK) return TCL_ERROR;
  createObjCommands(interp, {{"::vlProperty::get", getCmd}, {"::vlProperty::set", setCmd}});
  // A read answers from its words and the store alone, which it names in
  // full: the core's proxy calls it directly while it has the name (a layer
  // may put a procedure of its own there).
  tclProc::callDirectly("::vlProperty::get", getCmd);
  return TCL_OK;
}
