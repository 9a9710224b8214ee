// ::codeGen::writeRunFile directory name bytes: writes the bytes (a byte
// array) as the file of the name in the directory the run handed its
// copier, through the run's staging folder held open when it is that one
// (codeGen::writeRunFile). A failure is an error "cannot write "path":
// <why>" whose error code is {WM FILE <fault>}, as the file commands'.
#include "app/runFiles.h"

#include <string>
#include <string_view>

#include "codegen/runFiles.h"
#include "runtime/userFiles.h"

namespace {

// A name as the system has it, as the file commands take one.
std::string systemName(Tcl_Obj* text) {
  Tcl_DString bytes;
  Tcl_UtfToExternalDString(nullptr, Tcl_GetString(text), -1, &bytes);
  std::string out(Tcl_DStringValue(&bytes), static_cast<std::size_t>(Tcl_DStringLength(&bytes)));
  Tcl_DStringFree(&bytes);
  return out;
}

int writeRunFileCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (objc != 4) {
    Tcl_WrongNumArgs(interp, 1, objv, "directory name bytes");
    return TCL_ERROR;
  }
  int length = 0;
  const unsigned char* bytes = Tcl_GetByteArrayFromObj(objv[3], &length);
  const userFiles::Outcome wrote = codeGen::writeRunFile(
      systemName(objv[1]), systemName(objv[2]),
      std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
  if (wrote) return TCL_OK;
  Tcl_SetObjResult(interp, Tcl_ObjPrintf("cannot write \"%s/%s\": %s", Tcl_GetString(objv[1]),
                                         Tcl_GetString(objv[2]), wrote.message.c_str()));
  Tcl_SetErrorCode(interp, "WM", "FILE", userFiles::faultWord(wrote.fault), nullptr);
  return TCL_ERROR;
}

}  // namespace

int registerRunFileCommands(Tcl_Interp* interp) {
  if (Tcl_Eval(interp, "namespace eval ::codeGen {}") != TCL_OK) return TCL_ERROR;
  Tcl_CreateObjCommand(interp, "::codeGen::writeRunFile", writeRunFileCmd, nullptr, nullptr);
  return TCL_OK;
}
