// A Tcl interpreter for the pattern tests with recording stand-ins for the
// scripts' procedures that the pattern engine calls. Each call is appended to
// the Tcl list ::calls as {word arg ...}; recorded() returns the calls as
// texts and clears the record.
#pragma once

#include <gtest/gtest.h>
#include <tcl.h>

#include <string>
#include <vector>

#include "tcl/BasicTypes.h"

class ScriptRecorder : public ::testing::Environment {
 public:
  void SetUp() override {
    Tcl_FindExecutable(nullptr);
    interp = Tcl_CreateInterp();
    initValueLayer(interp);
    const char* script = R"TCL(
      namespace eval ::vlDraw {}
      namespace eval ::log {}
      namespace eval ::edit {}
      namespace eval ::c {}
      set ::calls {}
      set ::failOn {}
      proc ::record {word args} {
        lappend ::calls [list $word {*}$args]
        if {$word eq $::failOn} { error "refused $word" }
        return [llength $::calls]
      }
      proc ::vlDraw::createObject {owner kind points options extra} {
        ::record createObject $owner $kind $points $options $extra
      }
      proc ::vlDraw::createInsertionLine {anchor points} {
        ::record createInsertionLine $anchor $points
        return
      }
      proc ::log::error {message} { ::record log::error $message; return }
      proc ::edit::setValue {handle point} { ::record edit::setValue $handle $point; return }
      proc ::c::getSuccessor {handle} { return 0x0 }
      proc ::c::getFirst {handle} { return 0x0 }
    )TCL";
    if (Tcl_Eval(interp, script) != TCL_OK) FAIL() << Tcl_GetStringResult(interp);
  }

  static std::vector<std::string> recorded() {
    std::vector<std::string> out;
    Tcl_Obj* calls = Tcl_GetVar2Ex(interp, "calls", nullptr, TCL_GLOBAL_ONLY);
    int n = 0;
    Tcl_Obj** items = nullptr;
    if (calls && Tcl_ListObjGetElements(interp, calls, &n, &items) == TCL_OK)
      for (int i = 0; i < n; i++) out.push_back(Tcl_GetString(items[i]));
    Tcl_SetVar(interp, "calls", "", TCL_GLOBAL_ONLY);
    return out;
  }

  // Makes the stand-in of the given word fail ("" for none).
  static void failOn(const char* word) { Tcl_SetVar(interp, "failOn", word, TCL_GLOBAL_ONLY); }

  static Tcl_Interp* interp;
};

inline Tcl_Interp* ScriptRecorder::interp = nullptr;
