// Programs that link the editor's core report fatal failures by throwing:
// the report is printed, the command fails with its text, the processor's
// tree is released and the next run works.
#include <gtest/gtest.h>
#include <tcl.h>

#include <string>
#include <vector>

#include "runtime/err.h"
#include "tcl/commandFrame.h"
#include "tests/runtime/toy.h"

namespace {

TEST(EditorFatalMode, IsThrowInEditorPrograms) {
  EXPECT_EQ(rt::fatalMode(), rt::FatalMode::Throw);
  testing::internal::CaptureStderr();
  EXPECT_THROW(message(DEADLY, "find: malloc failure", 0, nullptr), rt::FatalError);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\".\", line 0:0 DEADLY: find: malloc failure\n");
}

// One processor run inside a command, as a command handler starts it:
// the pair's second child is `value`.
int runCommand(Tcl_Interp* interp, bool misfit) {
  Tcl_Obj* name = Tcl_NewStringObj("run", -1);
  Tcl_IncrRefCount(name);
  int rc = cmdframe::run<>(interp, 1, &name, "Function 'run' needs 0 parameters.", [misfit]() {
    toy::RunScope run;
    toy::NODEPTR value = misfit ? toy::MkpText(nullptr, "misfit") : toy::MkpNum(nullptr, 2);
    toy::Voss_ATTREVAL(toy::MkpRoot(nullptr, toy::MkpPair(nullptr, toy::MkpNum(nullptr, 1), value),
                                    toy::MkpItems(nullptr, nullptr)));
  });
  Tcl_DecrRefCount(name);
  return rc;
}

TEST(EditorFatalMode, AFatalReportFailsTheCommandAndTheNextRunWorks) {
  Tcl_FindExecutable(nullptr);
  Tcl_Interp* interp = Tcl_CreateInterp();
  int before = Counted::live;
  testing::internal::CaptureStderr();
  EXPECT_EQ(runCommand(interp, true), TCL_ERROR);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\".\", line 0:0 DEADLY: RULE pPair: root of subtree no. 2 can not be made a Value "
            "node \n");
  EXPECT_STREQ(Tcl_GetStringResult(interp),
               "Error during function execution: RULE pPair: root of subtree no. 2 can not be "
               "made a Value node ");
  EXPECT_EQ(Counted::live, before);  // the failed run's tree is gone
  EXPECT_FALSE(toy::Running());
  toy::trace.clear();
  EXPECT_EQ(runCommand(interp, false), TCL_OK);
  EXPECT_EQ(toy::trace,
            (std::vector<std::string>{"num 1 in pair", "num 2 in pair", "pair 3", "end"}));
  toy::FreeTree();
  Tcl_DeleteInterp(interp);
}

}  // namespace
