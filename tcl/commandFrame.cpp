/*
 * Words the error result of a failed command by where it arose, in a parameter or in the
 * operation, and turns handle arguments into live objects or a thrown VLString.
 */
#include "tcl/commandFrame.h"

#include <string>

namespace cmdframe {

void setErrorResult(Tcl_Interp* interp, int paramIndex, const char* message, Tcl_Obj* causeCode) {
  // Arguments count from 1, and convertAndCall resets the index to 0 before it calls the
  // operation.
  if (paramIndex == 0) {
    setCoreErrorResult(interp, CoreError(CoreErrorKind::functionFailed, message, causeCode));
    return;
  }
  std::string text = "Parameter " + std::to_string(paramIndex) + " is invalid: ";
  text += message ? message : "";
  Tcl_SetObjResult(interp, Tcl_NewStringObj(text.data(), static_cast<int>(text.size())));
}

Tclinter_Object* liveObjectOf(Tcl_Obj* arg) {
  VLObjectPointer handle(arg);
  return handle.get();
}

void throwInvalidType(Tcl_Obj* arg) {
  VLString message("Object pointer has invalid type: ");
  {
    VLObjectPointer again(arg);
    message.append(again.getString());
  }
  throw message;
}

}  // namespace cmdframe
