// Start commands in the frame, with a processor of the test's own making
// (hooks installed for the length of a test): the command's result, a start
// without hooks and a nested start refused with an error value, and the
// processor usable afterwards.
#include <gtest/gtest.h>

#include <string>

#include "model/modelGen.h"
#include "tcl/BasicTypes.h"
#include "commands/commandTable.h"
#include "app/commands.h"
#include "tests/common/testInterpreter.h"

namespace {

Tcl_Interp* interp = nullptr;
int evaluations = 0;
// The script the fake evaluator runs; empty for none.
std::string evaluatorScript;
bool evaluatorCatches = false;
std::string innerResult;

char nodeStore[16];
fcDlg::NODEPTR_struct* fakeNode() { return reinterpret_cast<fcDlg::NODEPTR_struct*>(nodeStore); }

fcDlg::ModelHooks makeHooks() {
  fcDlg::ModelHooks h;
  h.run = [](GeneratedLanguageObject* root,
             fcDlg::NODEPTR_struct* (*build)(GeneratedLanguageObject*)) {
    build(root);
    ++evaluations;
    if (evaluatorScript.empty()) return;
    VLList command;
    command.append("eval");
    command.append(evaluatorScript.c_str());
    if (!evaluatorCatches) {
      evalGlobal(command);
      return;
    }
    try {
      evalGlobal(command);
      innerResult = "ok";
    } catch (const VLString& e) {
      innerResult = e.getString();
    }
  };
  h.build_FormularCondition = [](MEFormularCondition*) { return fakeNode(); };
  return h;
}

const fcDlg::ModelHooks testHooks = makeHooks();

class StartCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    interp = newTestInterpreter("commands_start_test");
    initLanguageElementTypes();
    registerCommands(interp);
  }
  void SetUp() override {
    saved = fcDlg::modelHooks;
    fcDlg::modelHooks = &testHooks;
    evaluations = 0;
    evaluatorScript.clear();
    evaluatorCatches = false;
    innerResult.clear();
    ASSERT_EQ(Tcl_Eval(interp, "set cond [::c::FormularCondition_new]"), TCL_OK);
  }
  void TearDown() override { fcDlg::modelHooks = saved; }
  static std::string run(const char* script) {
    const int code = Tcl_Eval(interp, script);
    return std::string(code == TCL_OK ? "ok: " : "error: ") + Tcl_GetStringResult(interp);
  }
  const fcDlg::ModelHooks* saved = nullptr;
};

TEST_F(StartCommand, ResultIsWhatTheRunsLastScriptLeft) {
  EXPECT_EQ(run("::c::startProcessor_fcDlg $cond"), "ok: ");
  evaluatorScript = "set ::lastScript drawn";
  EXPECT_EQ(run("::c::startProcessor_fcDlg $cond"), "ok: drawn");
  EXPECT_EQ(evaluations, 2);
}

TEST_F(StartCommand, WrongArgumentsRunNothing) {
  EXPECT_EQ(run("::c::startProcessor_fcDlg [::c::WebPage_new]")
                .rfind("error: Parameter 1 is invalid: Object pointer has invalid type: 0x", 0),
            0u);
  EXPECT_EQ(run("::c::startProcessor_fcDlg 0x0"),
            "error: Parameter 1 is invalid: Object pointer has invalid type: 0x0");
  EXPECT_EQ(run("::c::startProcessor_fcDlg"),
            "error: Function 'startProcessor_fcDlg' needs 1 parameters.");
  EXPECT_EQ(evaluations, 0);
}

// A processor whose hooks no start-up installed (the model's own pointer is
// null) is refused with an error value; installed, it runs.
TEST_F(StartCommand, ProcessorNotInstalledIsRefused) {
  fcDlg::modelHooks = nullptr;
  EXPECT_EQ(run("::c::startProcessor_fcDlg $cond"),
            "error: Error during function execution: Processor fcDlg is not installed");
  EXPECT_EQ(evaluations, 0);
  fcDlg::modelHooks = &testHooks;
  EXPECT_EQ(run("::c::startProcessor_fcDlg $cond"), "ok: ");
  EXPECT_EQ(evaluations, 1);
}

TEST_F(StartCommand, NestedStartIsRefusedAndTheOuterRunGoesOn) {
  evaluatorScript = "::c::startProcessor_fcDlg $::cond";
  evaluatorCatches = true;
  // the outer command succeeds; its result is what the inner one left
  EXPECT_EQ(run("::c::startProcessor_fcDlg $cond"),
            "ok: Error during function execution: Processor fcDlg is already running");
  EXPECT_EQ(innerResult,
            "Error while executing command: Error during function execution: Processor fcDlg is "
            "already running");
  EXPECT_EQ(evaluations, 1);
  // let through, the refusal fails the outer command; the processor stays usable
  evaluatorCatches = false;
  EXPECT_EQ(run("::c::startProcessor_fcDlg $cond"),
            "error: Error during function execution: Error while executing command: Error during "
            "function execution: Processor fcDlg is already running");
  evaluatorScript.clear();
  EXPECT_EQ(run("::c::startProcessor_fcDlg $cond"), "ok: ");
  EXPECT_EQ(evaluations, 3);
}

}  // namespace
