/*
 * A global gtest environment, registered during static initialization, sets up the interpreter,
 * the processor hooks and the type table before the first test runs, and the helpers below work on
 * that shared state.
 */
#include "tests/model/modelTestEnv.h"

#include "app/Startup.h"
#include "tests/common/testInterpreter.h"

#include <cstdio>

namespace {

class ModelEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    newTestInterpreter();
    installProcessorHooks();
    initLanguageElementTypes();
  }
};

const ::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new ModelEnvironment);

}  // namespace

std::string tclEval(const std::string& script) {
  if (Tcl_Eval(theInterpreter, script.c_str()) != TCL_OK) {
    ADD_FAILURE() << "Tcl error: " << Tcl_GetStringResult(theInterpreter) << " in " << script;
    return "";
  }
  return Tcl_GetStringResult(theInterpreter);
}

std::string handleOf(Tclinter_Object* o) {
  VLObjectPointer p(o);
  return p.getString();
}

std::deque<std::string>& standinTexts() {
  // A deque leaves earlier elements at their addresses on push_back, and node() hands those
  // addresses out.
  static std::deque<std::string> t;
  return t;
}
