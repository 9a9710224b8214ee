// Prepares Tcl for the shell's unit tests: one interpreter, stored as the
// editor's interpreter, created before any test runs.
#include "tcl/BasicTypes.h"

#include <gtest/gtest.h>

namespace {

class TclEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    initTclLibrary("shell_unit");
    Tcl_Interp* interp = Tcl_CreateInterp();
    initValueLayer(interp);
  }
};

const ::testing::Environment* const tclEnvironment =
    ::testing::AddGlobalTestEnvironment(new TclEnvironment);

}  // namespace
