// Shared fixture of the proxy tests: one interpreter, stored as the editor's
// interpreter, and stand-in procedures that note every call exactly as it
// arrived ([info level 0]: the command word as written, then each argument
// as one word) and answer what the test asks for.
#pragma once

#include "app/elementNames.h"
#include "app/treePaths.h"
#include "tcl/BasicTypes.h"
#include "tcl/propertyStore.h"
#include "tests/common/tclScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using Words = std::vector<std::string>;

// A live object the scripts could name.
struct Thing : Tclinter_Object {};

inline std::string handleText(const void* p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%p", p);
  return buf;
}

inline Words listWords(Tcl_Obj* list) {
  Words out;
  int n = 0;
  Tcl_Obj** elems = nullptr;
  if (Tcl_ListObjGetElements(nullptr, list, &n, &elems) != TCL_OK) return out;
  for (int i = 0; i < n; ++i) out.push_back(Tcl_GetString(elems[i]));
  return out;
}

class ProxyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { useTestInterpreter(); }

  void SetUp() override { tclEval("set ::calls {}; set ::answer {}; array unset ::answers"); }

  // Defines stand-ins under the given full names. Each notes its call and
  // answers ::answers(<name>) when set, else ::answer.
  static void standIns(const Words& names) {
    for (const auto& n : names) {
      std::string ns = n.substr(0, n.rfind("::"));
      if (ns.empty()) ns = "::";
      tclEval("namespace eval " + ns + " {}");
      tclEval("proc " + n +
              " args { lappend ::calls [info level 0]; "
              "if {[info exists ::answers(" +
              n + ")]} { return $::answers(" + n +
              ") }; "
              "return $::answer }");
    }
  }

  static int callCount() { return std::stoi(tclResult("llength $::calls")); }

  static Words call(int i) {
    tclEval("lindex $::calls " + std::to_string(i));
    return listWords(Tcl_GetObjResult(theInterpreter));
  }

  static void answer(const std::string& name, const std::string& value) {
    Tcl_SetVar2(theInterpreter, "::answers", name.c_str(), value.c_str(), TCL_GLOBAL_ONLY);
  }
};

#ifdef WM_SCRIPTS_DIR
// The recording layer loaded over the stand-ins and over the editor's
// commands that answer from the start (the property store, the element
// names, the tree paths; registered again, since the stand-ins may have
// taken their names), with a fresh log and an empty property store (a reset
// keeps the definition keys, "KEY").
class RecordingTest : public ProxyTest {
 protected:
  void SetUp() override {
    ProxyTest::SetUp();
    registerPropertyCommands(theInterpreter);
    registerElementNameCommands(theInterpreter);
    registerTreePathCommands(theInterpreter);
    tclEval(std::string("source ") + WM_SCRIPTS_DIR +
            "/loadOrder.tcl; ::scripts::loadLayer recording");
    tclEval("::rec::reset; ::vlProperty::clear");
  }
  static std::string log() { return tclResult("::rec::text"); }
};
#endif
