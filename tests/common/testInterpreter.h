// The Tcl interpreter a C++ test program makes for itself: Tcl started as
// the program's own start does, and a fresh interpreter that becomes the
// editor's interpreter (theInterpreter).
#ifndef WM_TESTS_COMMON_TESTINTERPRETER_H
#define WM_TESTS_COMMON_TESTINTERPRETER_H

#include <tcl.h>

#include "tcl/BasicTypes.h"

// Starts Tcl under the program name (none: only its subsystems), makes a new
// interpreter the editor's interpreter and answers it.
inline Tcl_Interp* newTestInterpreter(const char* program = nullptr) {
  initTclLibrary(program);
  Tcl_Interp* interp = Tcl_CreateInterp();
  initValueLayer(interp);
  return interp;
}

#endif
