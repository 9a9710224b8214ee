// The errors the core raises itself (tcl/coreErrors.def): a command of the
// handler frame whose operation failed, a script the core ran that failed,
// a required subelement that is missing. Each is thrown as a CoreError, a
// VLString of the row's text (followed by the cause's text) that also holds
// the Tcl error code the scripts tell the error by: {WM CORE word ...}, the
// words of its cause after its own while the cause is a core error too.
#ifndef WM_TCL_COREERROR_H
#define WM_TCL_COREERROR_H

#include <tcl.h>

#include "tcl/BasicTypes.h"

enum class CoreErrorKind {
#define CORE_ERROR(kind, word, text) kind,
#include "tcl/coreErrors.def"
};

// The row's text and its word in error codes.
const char* coreErrorText(CoreErrorKind kind);
const char* coreErrorWord(CoreErrorKind kind);

class CoreError : public VLString {
 public:
  // The row's text followed by the cause's text; the cause's code (an error
  // code of any kind, or none) follows the kind's word when it is a core
  // error's.
  explicit CoreError(CoreErrorKind kind, const char* cause = "", Tcl_Obj* causeCode = nullptr);
  // {WM CORE word ...}, a list.
  const VLList& errorCode() const { return code; }

 private:
  VLList code;
};

// The words that follow "WM CORE" in the error code (none for a code of
// another kind, or none), as a new list.
Tcl_Obj* coreErrorWords(Tcl_Obj* errorCode);

// Makes the text the interpreter's error result and the error's code its
// -errorcode.
void setCoreErrorResult(Tcl_Interp* interp, const CoreError& error);

// The table for the scripts: the dict ::c::coreErrors of each word and its
// text.
void publishCoreErrors(Tcl_Interp* interp);

#endif
