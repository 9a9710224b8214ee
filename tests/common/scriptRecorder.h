// A Tcl interpreter for the tests of the patterns and the catalogue, with
// recording stand-ins for the scripts' procedures the pattern engine calls.
// Each call is appended to the Tcl list ::calls as {word arg ...}; what was
// drawn ([::drawn]: {kind points options} per item, an insertion line as
// {line points {}}) and logged ([::logged]: the messages) are read from it.
// Images have the sizes of ::imageSize; the model queries answer the null
// handle. A program that needs the interpreter from its start registers
//     ::testing::AddGlobalTestEnvironment(new ScriptRecorder)
// and one whose first tests must run without it calls ScriptRecorder::start()
// where it is needed.
#ifndef WM_TESTS_COMMON_SCRIPTRECORDER_H
#define WM_TESTS_COMMON_SCRIPTRECORDER_H

#include <gtest/gtest.h>
#include <tcl.h>

#include <string>
#include <vector>

#include "tcl/BasicTypes.h"
#include "tests/common/testInterpreter.h"

class ScriptRecorder : public ::testing::Environment {
 public:
  void SetUp() override { start(); }

  // Makes the interpreter with the stand-ins, once, the value layer's
  // interpreter.
  static void start() {
    if (interp) return;
    interp = newTestInterpreter();
    const char* script = R"TCL(
      namespace eval ::vlDraw {}
      namespace eval ::log {}
      namespace eval ::edit {}
      namespace eval ::c {}
      set ::calls {}
      set ::failOn {}
      array set ::imageSize {img::a {10 7} img::b {20 7} img::c {10 7} img::zero {0 0}
                             {img::my frame} {5 7}}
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
      proc ::vlDraw::measureImage {name} {
        if {[info exists ::imageSize($name)]} { return $::imageSize($name) }
        return {}
      }
      proc ::log::error {message} { ::record log::error $message; return }
      proc ::edit::setValue {handle point} { ::record edit::setValue $handle $point; return }
      proc ::c::getSuccessor {handle} { return 0x0 }
      proc ::c::getFirst {handle} { return 0x0 }
      proc ::drawn {} {
        set out {}
        foreach call $::calls {
          switch -- [lindex $call 0] {
            createObject { lappend out [lrange $call 2 4] }
            createInsertionLine { lappend out [list line [lindex $call 2] {}] }
          }
        }
        return $out
      }
      proc ::logged {} {
        set out {}
        foreach call $::calls { if {[lindex $call 0] eq "log::error"} { lappend out [lindex $call 1] } }
        return $out
      }
    )TCL";
    ASSERT_EQ(Tcl_Eval(interp, script), TCL_OK) << Tcl_GetStringResult(interp);
  }

  // The calls recorded since the last time, as texts; the record is cleared.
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

  // The result of a script, which must succeed.
  static std::string eval(const char* script) {
    EXPECT_EQ(Tcl_Eval(interp, script), TCL_OK) << Tcl_GetStringResult(interp);
    return Tcl_GetStringResult(interp);
  }

  static Tcl_Interp* interp;
};

inline Tcl_Interp* ScriptRecorder::interp = nullptr;

#endif
