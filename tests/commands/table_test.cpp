// The ::c command table and its registration.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/BasicTypes.h"
#include "shell/commandTable.h"

namespace {

int indexOf(const std::string& name) {
  const auto& table = commandTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (name == table[i].fullName) return static_cast<int>(i) + 1;
  }
  return -1;
}

TEST(CommandTable, OrderAndPositions) {
  const auto& table = commandTable();
  ASSERT_EQ(table.size(), 282u);
  std::set<std::string> names;
  for (const auto& e : table) {
    EXPECT_TRUE(names.insert(e.fullName).second) << e.fullName;
    EXPECT_NE(e.proc, nullptr);
    EXPECT_EQ(std::string(e.fullName).rfind("::c::", 0), 0u);
  }
  const struct {
    const char* name;
    int position;
  } fixed[] = {
      {"::c::getNameOfType", 1},       {"::c::ChangeHandler_new", 6},
      {"::c::getRoot", 18},            {"::c::isAncestorOf", 19},
      {"::c::getNullAllowed", 38},     {"::c::roundedRectanglePoints", 39},
      {"::c::cleanupTemp", 40},        {"::c::abscoord2linecoord", 41},
      {"::c::Root_new", 42},           {"::c::Root_type", 43},
      {"::c::startProcessor_codeGen", 44}, {"::c::startProcessor_rootView", 45},
      {"::c::Library_new", 46},        {"::c::LinkTargetExtern_new", 280},
      {"::c::LinkTargetExtern_type", 281}, {"::c::getFormattedText", 282},
  };
  for (const auto& f : fixed) EXPECT_EQ(indexOf(f.name), f.position) << f.name;
  // each start command right behind the type command of its root type
  const char* starts[][2] = {
      {"webPageView", "WebPage"},          {"globalFrameView", "GlobalFrame"},
      {"navigationBarView", "NavigationBar"}, {"metaInformation", "MetaInformation"},
      {"dataBaseView", "DataBase"},        {"stylesheetView", "StyleSheet"},
      {"sspDlg", "StyleSheetPair"},        {"webActionView", "WebAction"},
      {"dbSelectView", "FormularDataSourceSelectOption"}, {"fcDlg", "FormularCondition"},
  };
  for (const auto& s : starts) {
    const std::string type = std::string("::c::") + s[1];
    EXPECT_EQ(indexOf(std::string("::c::startProcessor_") + s[0]), indexOf(type + "_type") + 1)
        << s[0];
    EXPECT_EQ(indexOf(type + "_type"), indexOf(type + "_new") + 1) << s[1];
  }
}

class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    Tcl_FindExecutable("commands_table_test");
    interp = Tcl_CreateInterp();
    initValueLayer(interp);
  }
  void TearDown() override { Tcl_DeleteInterp(interp); }
  int count() {
    Tcl_Eval(interp, "llength [info commands ::c::*]");
    return std::stoi(Tcl_GetStringResult(interp));
  }
  Tcl_Interp* interp = nullptr;
};

TEST_F(Registration, AllCommandsAndAnEmptyResult) {
  Tcl_SetResult(interp, const_cast<char*>("left over"), TCL_STATIC);
  EXPECT_EQ(registerCommands(interp), TCL_OK);
  EXPECT_STREQ(Tcl_GetStringResult(interp), "");
  EXPECT_EQ(count(), 282);
  EXPECT_EQ(Tcl_Eval(interp, "::c::getParent"), TCL_ERROR);
  EXPECT_STREQ(Tcl_GetStringResult(interp), "Function 'getParent' needs 1 parameters.");
}

TEST_F(Registration, NamespaceFailureIsReportedAndRegistrationGoesOn) {
  ASSERT_EQ(Tcl_Eval(interp, "rename namespace hidden_namespace"), TCL_OK);
  EXPECT_EQ(registerCommands(interp), TCL_OK);
  EXPECT_STREQ(Tcl_GetStringResult(interp), "Could not create ::c namespace");
  ASSERT_EQ(Tcl_Eval(interp, "rename hidden_namespace namespace"), TCL_OK);
  EXPECT_EQ(count(), 282);
}

}  // namespace
