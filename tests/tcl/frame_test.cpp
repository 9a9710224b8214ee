// The handler frame through commands of its own: count texts, each kind of
// bad handle, casts, error values, foreign exceptions and nested calls.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "tcl/BasicTypes.h"
#include "tcl/commandFrame.h"
#include "tests/common/testInterpreter.h"

using cmdframe::Obj;

namespace {

// Two unrelated kinds let a live, registered handle still be of the wrong type for a parameter.
struct Thing : Tclinter_Object {};
struct Other : Tclinter_Object {};

// A value kind whose conversion fails with a bad cast.
struct Fragile : VLValue {
  // The throw happens while the argument is being converted, before the handler runs, so it has to
  // be reported as an error of parameter 2 and not of the operation.
  explicit Fragile(Tcl_Obj*) { throw std::bad_cast(); }
};

// Lives outside the handlers because they capture nothing; t_pair and t_none count their runs
// here.
int handlerRuns = 0;

}  // namespace

WM_DEFINE_COMMAND(t_name, 1, (Obj<Thing>), [](Thing*) { return VLString("thing"); });
WM_DEFINE_COMMAND(t_pair, 2, (Obj<Thing>, Obj<Other>), [](Thing*, Other*) { ++handlerRuns; });
WM_DEFINE_COMMAND(t_none, 0, (), []() { ++handlerRuns; });
WM_DEFINE_COMMAND(t_fail, 1, (VLString), [](const VLString& msg) -> VLString { throw msg; });
// The parameter accepts the base type, so an Other passes the parameter check and the reference
// cast then throws std::bad_cast inside the operation.
WM_DEFINE_COMMAND(t_cast, 1, (Obj<Tclinter_Object>), [](Tclinter_Object* o) {
  (void)dynamic_cast<Thing&>(*o);
  return VLString("cast ok");
});
WM_DEFINE_COMMAND(t_fragile, 2, (Obj<Thing>, Fragile), [](Thing*, const Fragile&) {});
WM_DEFINE_COMMAND(t_nomem, 0, (), []() { throw std::bad_alloc(); });
WM_DEFINE_COMMAND(t_runtime, 1, (Obj<Thing>),
                  [](Thing*) -> VLInt { throw std::runtime_error("out of range"); });
// An int is not derived from std::exception and has no what(), so the frame can only report it as
// unknown.
WM_DEFINE_COMMAND(t_odd, 0, (), []() { throw 42; });
// Runs a script from inside a command, which lets the tests stack one frame's error on another's.
WM_DEFINE_COMMAND(t_eval, 1, (VLValue),
                  [](const VLValue& command) { return VLValue(evalGlobal(VLList(command))); });
WM_DEFINE_COMMAND(t_missing, 0, (), []() { throw CoreError(CoreErrorKind::subelementMissing); });
WM_DEFINE_COMMAND(t_sum, 3, (VLInt, VLInt, VLPoint),
                  [](const VLInt& a, const VLInt& b, const VLPoint& p) {
                    return VLInt(a.get() + b.get() + p.x() + p.y());
                  });

namespace {

class FrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    interp = newTestInterpreter("commands_frame_test");
    Tcl_Eval(interp, "namespace eval ::c {}");
    struct {
      const char* name;
      Tcl_ObjCmdProc* proc;
    } cmds[] = {{"::c::t_name", cmd_t_name},   {"::c::t_pair", cmd_t_pair},
                {"::c::t_none", cmd_t_none},   {"::c::t_fail", cmd_t_fail},
                {"::c::t_cast", cmd_t_cast},   {"::c::t_fragile", cmd_t_fragile},
                {"::c::t_nomem", cmd_t_nomem}, {"::c::t_runtime", cmd_t_runtime},
                {"::c::t_odd", cmd_t_odd},     {"::c::t_eval", cmd_t_eval},
                {"::c::t_sum", cmd_t_sum},     {"::c::t_missing", cmd_t_missing}};
    // The macro's t_name becomes the function cmd_t_name; a new command has to be added to the
    // table above as well before a script can call it.
    for (auto& c : cmds) Tcl_CreateObjCommand(interp, c.name, c.proc, nullptr, nullptr);
  }

  // Runs a script; answers "ok: <result>" or "error: <result>".
  static std::string run(const std::string& script) {
    const int code = Tcl_Eval(interp, script.c_str());
    // A code other than TCL_OK counts as an error here, so a row that starts with "ok: " also
    // proves the return code.
    return std::string(code == TCL_OK ? "ok: " : "error: ") + Tcl_GetStringResult(interp);
  }

  static std::string handle(const Tclinter_Object* o) { return VLObjectPointer(o).getString(); }

  static Tcl_Interp* interp;
};

Tcl_Interp* FrameTest::interp = nullptr;

TEST_F(FrameTest, ErrorTable) {
  Thing thing;
  Other other;
  const std::string t = handle(&thing), o = handle(&other);
  // The object ends with the inner block, so its text still reads as a pointer but names nothing
  // live. Another Tclinter_Object at the same address would make the handle valid again.
  std::string dead;
  {
    Thing gone;
    dead = handle(&gone);
  }
  // The parameter count is checked before the handles are looked at. 0x0 reads as a pointer, so it
  // fails on its type and not as an invalid value. In nested calls each frame adds "Error during
  // function execution: " and each evaluated script "Error while executing command: ". In the last
  // row of t_sum, x and y count as 0 and 3.9 as 3: 0 + 2 + 3 + 0 = 5.
  const struct {
    std::string script, expected;
  } cases[] = {
      // counts: fewer and more, plural for every count
      {"::c::t_name", "error: Function 't_name' needs 1 parameters."},
      {"::c::t_name " + t + " " + t, "error: Function 't_name' needs 1 parameters."},
      {"::c::t_none x", "error: Function 't_none' needs 0 parameters."},
      {"::c::t_pair " + t, "error: Function 't_pair' needs 2 parameters."},
      // each kind of bad handle
      {"::c::t_name 0x0", "error: Parameter 1 is invalid: Object pointer has invalid type: 0x0"},
      {"::c::t_name xyz", "error: Parameter 1 is invalid: Invalid pointer value: xyz"},
      {"::c::t_name {}", "error: Parameter 1 is invalid: Invalid pointer value: "},
      {"::c::t_name " + dead, "error: Parameter 1 is invalid: Not a valid object pointer: " + dead},
      {"::c::t_name " + o, "error: Parameter 1 is invalid: Object pointer has invalid type: " + o},
      // the first failing parameter is reported, counted from 1
      {"::c::t_pair " + t + " " + t,
       "error: Parameter 2 is invalid: Object pointer has invalid type: " + t},
      {"::c::t_pair " + o + " xyz",
       "error: Parameter 1 is invalid: Object pointer has invalid type: " + o},
      // errors of the operation
      {"::c::t_fail {no such thing}", "error: Error during function execution: no such thing"},
      {"::c::t_cast " + o, "error: Error during function execution: Bad cast"},
      {"::c::t_fragile " + t + " x", "error: Parameter 2 is invalid: Bad cast"},
      // every other C++ exception is caught too
      {"::c::t_nomem", "error: Error during function execution: std::bad_alloc"},
      {"::c::t_runtime " + t, "error: Error during function execution: out of range"},
      {"::c::t_odd", "error: Error during function execution: unknown exception"},
      // nested: an inner command's error inside a script that the operation runs
      {"::c::t_eval [list ::c::t_name 0x0]",
       "error: Error during function execution: Error while executing command: Parameter 1 "
       "is invalid: Object pointer has invalid type: 0x0"},
      {"::c::t_eval [list ::c::t_eval [list ::c::t_fail inner]]",
       "error: Error during function execution: Error while executing command: Error during "
       "function execution: Error while executing command: Error during function execution: "
       "inner"},
      // successes
      {"::c::t_name " + t, "ok: thing"},
      {"::c::t_cast " + t, "ok: cast ok"},
      {"::c::t_eval [list ::c::t_name " + t + "]", "ok: thing"},
      {"::c::t_sum 1 2 {3 4}", "ok: 10"},
      {"::c::t_sum x 2 {3.9 y}", "ok: 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.script), c.expected) << c.script;
}

// The code tells the kind of each core error on the way out, the cause's
// kinds after it while the cause is a core error; the texts stay the rows'.
TEST_F(FrameTest, ErrorCodesCarryTheCause) {
  // The code is read from the outside in. For t_eval running t_missing, FUNCTION is the outer
  // command, SCRIPT the script it ran, FUNCTION the inner command and MISSING its cause. A
  // script's own code goes on the end only if it begins with WM CORE, and then without those two
  // words; a POSIX code adds nothing.
  const struct {
    std::string script, text, code;
  } cases[] = {
      {"::c::t_missing", "Error during function execution: Required subelement is missing",
       "WM CORE FUNCTION MISSING"},
      {"::c::t_fail x", "Error during function execution: x", "WM CORE FUNCTION"},
      {"::c::t_eval ::c::t_missing",
       "Error during function execution: Error while executing command: Error during function "
       "execution: Required subelement is missing",
       "WM CORE FUNCTION SCRIPT FUNCTION MISSING"},
      // a script's own error, of another code or of none, ends the chain
      {"::c::t_eval [list return -code error -errorcode {WM CORE MISSING x} y]",
       "Error during function execution: Error while executing command: y",
       "WM CORE FUNCTION SCRIPT MISSING x"},
      {"::c::t_eval [list return -code error -errorcode {POSIX ENOENT} y]",
       "Error during function execution: Error while executing command: y",
       "WM CORE FUNCTION SCRIPT"},
      {"::c::t_eval [list error y]",
       "Error during function execution: Error while executing command: y",
       "WM CORE FUNCTION SCRIPT"},
      // the frame's count and parameter errors are not the operation's
      {"::c::t_missing x", "Function 't_missing' needs 0 parameters.", "NONE"},
      {"::c::t_name xyz", "Parameter 1 is invalid: Invalid pointer value: xyz", "NONE"},
  };
  for (const auto& c : cases) {
    // The catch turns the failure into an ordinary list of return code, message and error code, so
    // the evaluation itself has to succeed. NONE is what Tcl reports when no error code was set.
    const std::string script = "list [catch {" + c.script + "} m o] $m [dict get $o -errorcode]";
    ASSERT_EQ(Tcl_Eval(interp, script.c_str()), TCL_OK) << c.script;
    // Built as a Tcl list so that texts with spaces are quoted just as the script's own list
    // command quotes them.
    Tcl_Obj* expected = Tcl_NewListObj(0, nullptr);
    // A new Tcl object starts with a count of 0; the test takes a reference here and gives it back
    // at the end of the round, which frees the list with its elements.
    Tcl_IncrRefCount(expected);
    Tcl_ListObjAppendElement(nullptr, expected, Tcl_NewIntObj(1));
    Tcl_ListObjAppendElement(nullptr, expected, Tcl_NewStringObj(c.text.c_str(), -1));
    Tcl_ListObjAppendElement(nullptr, expected, Tcl_NewStringObj(c.code.c_str(), -1));
    EXPECT_EQ(std::string(Tcl_GetStringResult(interp)), std::string(Tcl_GetString(expected)))
        << c.script;
    Tcl_DecrRefCount(expected);
  }
}

TEST_F(FrameTest, NoResultLeavesTheResultEmptyAndCountErrorsRunNothing) {
  Thing thing;
  Other other;
  // The counter is shared by the whole file, so it starts afresh here. The two successful calls
  // bring it to 2.
  handlerRuns = 0;
  EXPECT_EQ(run("::c::t_none"), "ok: ");
  EXPECT_EQ(run("::c::t_pair " + handle(&thing) + " " + handle(&other)), "ok: ");
  EXPECT_EQ(handlerRuns, 2);
  EXPECT_EQ(run("::c::t_none 1 2"), "error: Function 't_none' needs 0 parameters.");
  EXPECT_EQ(run("::c::t_pair " + handle(&other) + " " + handle(&other)),
            "error: Parameter 1 is invalid: Object pointer has invalid type: " + handle(&other));
  // Still 2: neither the wrong count nor the wrong type let a handler run.
  EXPECT_EQ(handlerRuns, 2);
}

TEST_F(FrameTest, ArgumentsAreLeftToTheInterpreter) {
  Thing thing;
  Tcl_Obj* arg = newVoidPointerObj(&thing);
  Tcl_IncrRefCount(arg);
  Tcl_Obj* objv[2] = {Tcl_NewStringObj("::c::t_name", -1), arg};
  Tcl_IncrRefCount(objv[0]);
  // Called directly and not through a script, so that the test holds the only lasting reference to
  // the argument and can check its count.
  EXPECT_EQ(cmd_t_name(nullptr, interp, 2, objv), TCL_OK);
  // Whatever references the command took must have been given back: more than 1 would leak the
  // object, less would free it under the interpreter.
  EXPECT_EQ(arg->refCount, 1);
  // With a count of 1 only the command name is passed, which is one parameter too few.
  EXPECT_EQ(cmd_t_name(nullptr, interp, 1, objv), TCL_ERROR);
  Tcl_DecrRefCount(arg);
  Tcl_DecrRefCount(objv[0]);
}

}  // namespace
