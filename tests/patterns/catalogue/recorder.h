// The stand-in scripts of the catalogue tests: every canvas item and every
// log message is kept in a list (::drawn, ::logged), images have the sizes
// of ::imageSize, and the model queries answer with the null handle.
#pragma once

#include "tcl/BasicTypes.h"

#include <gtest/gtest.h>
#include <tcl.h>

#include <string>

namespace recorder {

inline const char* const script = R"tcl(
namespace eval ::vlDraw {}
namespace eval ::log {}
namespace eval ::c {}
set ::drawn {}
set ::logged {}
array set ::imageSize {img::a {10 7} img::b {20 7} img::c {10 7} img::zero {0 0}
                       {img::my frame} {5 7}}
proc ::vlDraw::measureImage {name} {
    if {[info exists ::imageSize($name)]} { return $::imageSize($name) }
    return {}
}
proc ::vlDraw::createObject {owner kind points options extra} {
    lappend ::drawn [list $kind $points $options]
    return [llength $::drawn]
}
proc ::vlDraw::createInsertionLine {anchor points} { lappend ::drawn [list line $points {}] }
proc ::c::getFirst {relation} { return 0x0 }
proc ::c::getSuccessor {element} { return 0x0 }
proc ::log::error {message} { lappend ::logged $message }
)tcl";

inline Tcl_Interp* interp = nullptr;

// Creates the interpreter with the stand-ins once and makes it the value
// layer's interpreter.
inline void start() {
  if (interp) return;
  Tcl_FindExecutable(nullptr);
  interp = Tcl_CreateInterp();
  ASSERT_EQ(Tcl_Eval(interp, script), TCL_OK) << Tcl_GetStringResult(interp);
  initValueLayer(interp);
}

// The result of a script, which must succeed.
inline std::string eval(const char* command) {
  EXPECT_EQ(Tcl_Eval(interp, command), TCL_OK) << Tcl_GetStringResult(interp);
  return Tcl_GetStringResult(interp);
}

}  // namespace recorder
