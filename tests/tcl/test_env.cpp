// Prepares Tcl for the shell's unit tests: one interpreter, stored as the
// editor's interpreter, created before any test runs.
#include "tests/common/testInterpreter.h"

#include <gtest/gtest.h>

namespace {

class TclEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { newTestInterpreter("shell_unit"); }
};

const ::testing::Environment* const tclEnvironment =
    ::testing::AddGlobalTestEnvironment(new TclEnvironment);

}  // namespace
