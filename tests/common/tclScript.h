// Scripts a C++ test runs in the editor's interpreter (one of the test's
// own when it has none): a failing script is a test failure that shows the
// script and Tcl's message.
#ifndef WM_TESTS_COMMON_TCLSCRIPT_H
#define WM_TESTS_COMMON_TCLSCRIPT_H

#include <gtest/gtest.h>
#include <tcl.h>

#include <string>

#include "tcl/BasicTypes.h"
#include "tests/common/testInterpreter.h"

// Makes a fresh interpreter the editor's interpreter, unless there is one.
inline void useTestInterpreter() {
  if (!theInterpreter) newTestInterpreter();
}

inline void tclEval(const std::string& script) {
  if (Tcl_Eval(theInterpreter, script.c_str()) != TCL_OK)
    ADD_FAILURE() << "script failed: " << Tcl_GetStringResult(theInterpreter) << "\n" << script;
}

// The script's result.
inline std::string tclResult(const std::string& script) {
  tclEval(script);
  return Tcl_GetStringResult(theInterpreter);
}

#endif
