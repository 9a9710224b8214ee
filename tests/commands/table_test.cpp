// The ::c command table and its registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "tcl/BasicTypes.h"
#include "commands/commandTable.h"
#include "app/commands.h"
#include "tests/common/testInterpreter.h"

namespace {

// Checks the ::c command table as plain data and then as commands registered in a Tcl interpreter.
// The expected size is counted at compile time from .def rows, while chosen positions and
// parameter counts are written out by hand, so a moved row or a changed count shows up as a
// difference. The table tests need no interpreter. The registration tests get a fresh one each and
// read answers from its result, which the next evaluated script overwrites, so a message has to be
// compared before another script runs.
bool endsWith(const std::string& s, const std::string& end) {
  // The size test comes first because the subtraction is unsigned: for a name shorter than the
  // ending it would wrap to a huge position and compare would throw.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The rows of the tables the command table is made of: the generic rows,
// two per element type (_new and _type), a start per processor, and
// getFormattedText.
constexpr std::size_t tableRows = [] {
  // Starts at 1 for getFormattedText, which the included rows do not count. With 43 generic rows,
  // 12 starts and a last index of 283, the sum is 1 + 43 + 12 + 228 = 284, so 228 rows are left
  // for 114 element types.
  std::size_t rows = 1;
#define WM_GENERIC_COMMAND(...) ++rows;
#define WM_GENERIC_QUERY(...) ++rows;
#include "commands/genericCommands.def"
#define WM_TYPE(...) rows += 2;
#include "model/metamodel.def"
#define WM_PROCESSOR(...) ++rows;
#include "model/processors.def"
  return rows;
}();
// Signed, so that it compares directly with the int results of indexOf and count.
constexpr int lastRow = static_cast<int>(tableRows);

// Positions count from 1 and a missing name gives -1. As 0 is never returned, the "one behind the
// other" checks cannot pass by accident: a missing type command would ask for position 0.
int indexOf(const std::string& name) {
  const auto& table = commandTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (name == table[i].name) return static_cast<int>(i) + 1;
  }
  return -1;
}

TEST(CommandTable, OrderAndPositions) {
  const auto& table = commandTable();
  ASSERT_EQ(table.size(), tableRows);
  std::set<std::string> names;
  for (const auto& e : table) {
    // insert answers false in second for a name already in the set, so a duplicate is reported by
    // its name.
    EXPECT_TRUE(names.insert(e.name).second) << e.name;
    EXPECT_NE(e.proc, nullptr);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(std::string(e.name).rfind("::c::", 0), 0u);
  }
  // The last three positions are counted from the end and move along when element types are added;
  // the others are absolute, so a new generic row shifts those behind it.
  const struct {
    const char* name;
    int position;
  } fixed[] = {
      {"::c::getNameOfType", 1},
      {"::c::ChangeHandler_new", 6},
      {"::c::getRoot", 18},
      {"::c::isAncestorOf", 19},
      {"::c::getNullAllowed", 38},
      {"::c::roundedRectanglePoints", 39},
      {"::c::cleanupTemp", 40},
      {"::c::abscoord2linecoord", 41},
      {"::c::Root_new", 44},
      {"::c::Root_type", 45},
      {"::c::startProcessor_codeGen", 46},
      {"::c::startProcessor_rootView", 47},
      {"::c::Library_new", 48},
      {"::c::LinkTargetExtern_new", lastRow - 2},
      {"::c::LinkTargetExtern_type", lastRow - 1},
      {"::c::getFormattedText", lastRow},
  };
  for (const auto& f : fixed) EXPECT_EQ(indexOf(f.name), f.position) << f.name;
  // each start command right behind the type command of its root type
  const char* starts[][2] = {
      {"webPageView", "WebPage"},
      {"globalFrameView", "GlobalFrame"},
      {"navigationBarView", "NavigationBar"},
      {"metaInformation", "MetaInformation"},
      {"dataBaseView", "DataBase"},
      {"stylesheetView", "StyleSheet"},
      {"sspDlg", "StyleSheetPair"},
      {"webActionView", "WebAction"},
      {"dbSelectView", "FormularDataSourceSelectOption"},
      {"fcDlg", "FormularCondition"},
  };
  for (const auto& s : starts) {
    const std::string type = std::string("::c::") + s[1];
    EXPECT_EQ(indexOf(std::string("::c::startProcessor_") + s[0]), indexOf(type + "_type") + 1)
        << s[0];
    EXPECT_EQ(indexOf(type + "_type"), indexOf(type + "_new") + 1) << s[1];
  }
}

// The commands a model script may call: the generic rows that say so, the
// creation and type commands, getFormattedText; no start command, no change
// handler, nothing that writes or runs a script later.
TEST(CommandTable, ModelScriptCommandsAreWhatTheRowsOpen) {
  const auto& open = modelScriptCommands();
  const std::set<std::string> openSet(open.begin(), open.end());
  // The set drops duplicates, so equal sizes mean that no command is listed twice.
  EXPECT_EQ(openSet.size(), open.size());
  for (const auto& e : commandTable()) {
    const std::string name = e.name;
    const bool expectOpen =
        endsWith(name, "_new") || endsWith(name, "_type") || name == "::c::getFormattedText";
    // Tested before the general endings because ChangeHandler_new also ends in _new and would
    // otherwise be expected open.
    if (name.rfind("::c::startProcessor_", 0) == 0 || endsWith(name, "ChangeHandler_new")) {
      EXPECT_FALSE(openSet.count(name)) << name;
    } else if (expectOpen) {
      EXPECT_TRUE(openSet.count(name)) << name;
    }
  }
  // The name patterns above decide nothing about the other generic rows, so samples of both kinds
  // are named here and below.
  for (const char* closed : {"::c::addChangeHandler", "::c::removeChangeHandler",
                             "::c::propagateChange", "::c::cleanupTemp"})
    EXPECT_FALSE(openSet.count(closed)) << closed;
  for (const char* opened : {"::c::getSubElements", "::c::insertBefore_internal",
                             "::c::setValue_internal", "::c::getClassName"})
    EXPECT_TRUE(openSet.count(opened)) << opened;
}

// A row added to the table without the column's word is closed.
TEST(CommandTable, APlantedRowWithoutTheWordIsClosed) {
  std::map<std::string, bool> rows;
// Maps the row's name to what its remaining arguments say. The macro names were already used for
// tableRows with other bodies, so those definitions must be gone by this point.
#define WM_GENERIC_COMMAND(shortName, ...) rows[#shortName] = WM_MODEL_SCRIPT_COLUMN(__VA_ARGS__);
// Drops the two arguments only a query has, so both kinds of row reach the same column test.
#define WM_GENERIC_QUERY(shortName, Class, wrap, ...) WM_GENERIC_COMMAND(shortName, __VA_ARGS__)
#include "tests/commands/cases/plantedRows.def"
  const std::map<std::string, bool> expected = {{"plantedCommand", false},
                                                {"plantedQuery", false},
                                                {"openedCommand", true},
                                                {"openedQuery", true}};
  // Comparing whole maps also catches a planted row that is missing or one too many.
  EXPECT_EQ(rows, expected);
}

class Registration : public ::testing::Test {
 protected:
  void SetUp() override { interp = newTestInterpreter("commands_table_test"); }
  void TearDown() override { Tcl_DeleteInterp(interp); }
  // Counts by asking Tcl, not the table, and replaces the interpreter's result in doing so.
  int count() {
    Tcl_Eval(interp, "llength [info commands ::c::*]");
    return std::stoi(Tcl_GetStringResult(interp));
  }
  Tcl_Interp* interp = nullptr;
};

TEST_F(Registration, AllCommandsAndAnEmptyResult) {
  // Leaves a text behind first, so that the empty result below shows that registration cleared it.
  Tcl_SetResult(interp, const_cast<char*>("left over"), TCL_STATIC);
  EXPECT_EQ(registerCommands(interp), TCL_OK);
  EXPECT_STREQ(Tcl_GetStringResult(interp), "");
  EXPECT_EQ(count(), lastRow);
  // the open commands handed to the scripts as a list
  ASSERT_EQ(Tcl_Eval(interp, "llength $::c::modelScriptCommands"), TCL_OK);
  EXPECT_EQ(std::string(Tcl_GetStringResult(interp)), std::to_string(modelScriptCommands().size()));
  // Called without its argument, the command answers with its short name, without the ::c::
  // prefix.
  EXPECT_EQ(Tcl_Eval(interp, "::c::getParent"), TCL_ERROR);
  EXPECT_STREQ(Tcl_GetStringResult(interp), "Function 'getParent' needs 1 parameters.");
}

// Every command's count text, with the parameter count of its kind: the
// generic commands one by one in their order, 0 for the creation and type
// commands, 1 for the start commands, 3 for getFormattedText.
TEST_F(Registration, EveryCommandHasItsPlaceAndCount) {
  registerCommands(interp);
  const struct {
    const char* name;
    int count;
  } generic[] = {
      {"getNameOfType", 1},
      {"getSubtypes", 1},
      {"getSupertypes", 1},
      {"getIsAbstract", 1},
      {"isSubtypeOf", 2},
      {"ChangeHandler_new", 1},
      {"isLanguageObject", 1},
      {"isVirtualLanguageObject", 1},
      {"isEOLObject", 1},
      {"isRelationObject", 1},
      {"getClassName", 1},
      {"getSubElements", 1},
      {"getParent", 1},
      {"addChangeHandler", 2},
      {"removeChangeHandler", 2},
      {"propagateChange", 1},
      {"getInfo", 1},
      {"getRoot", 1},
      {"isAncestorOf", 2},
      {"insertBefore_internal", 2},
      {"getSuccessor", 1},
      {"getPredecessor", 1},
      {"canExtract", 1},
      {"extract", 1},
      {"getTypeId", 1},
      {"getRefererList", 1},
      {"getRole", 1},
      {"isAggregate", 1},
      {"getAcceptedType", 1},
      {"getEOL", 1},
      {"getFirst", 1},
      {"maxMultiplicityIsOne", 1},
      {"minMultiplicityIsOne", 1},
      {"minProcessorMultiplicityIsOne", 1},
      {"getValue", 1},
      {"setValue_internal", 2},
      {"getTypeName", 1},
      {"getNullAllowed", 1},
      {"roundedRectanglePoints", 5},
      {"cleanupTemp", 0},
      {"abscoord2linecoord", 4},
      {"destroyTree", 1},
      {"liveObjectCount", 0},
  };
  const auto& table = commandTable();
  ASSERT_EQ(table.size(), tableRows);
  int starts = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Cuts off the five characters of "::c::", as the count text uses the short name.
    const std::string shortName = std::string(table[i].name).substr(5);
    int count = 0;
    // 43 is the number of entries in generic, so this bound also keeps the index inside that
    // array. ChangeHandler_new is handled here with count 1 and never reaches the _new branch,
    // which would expect 0.
    if (i < 43) {
      EXPECT_EQ(shortName, generic[i].name) << "entry " << i + 1;
      count = generic[i].count;
    } else if (shortName.rfind("startProcessor_", 0) == 0) {
      count = 1;
      ++starts;
    } else if (shortName == "getFormattedText") {
      // Index 283 is position 284. Unlike lastRow this number is fixed, so a new row of any kind
      // means changing it.
      EXPECT_EQ(i, 283u);
      count = 3;
    } else {
      // the pair of one element type: Type_new, then Type_type
      const bool isNew = endsWith(shortName, "_new");
      EXPECT_TRUE(isNew || endsWith(shortName, "_type")) << shortName;
      if (isNew) {
        // Stops the test before table[i + 1] is read past the end.
        ASSERT_LT(i + 1, table.size());
        // Removes the four characters of "_new": Root_new must be followed by ::c::Root_type.
        EXPECT_EQ(std::string(table[i + 1].name),
                  "::c::" + shortName.substr(0, shortName.size() - 4) + "_type");
      }
    }
    // One word too many: nothing runs, the count text answers.
    std::string script = table[i].name;
    // Runs count + 1 times: a command with 0 parameters gets one word, one with 2 gets three. The
    // refusal also keeps commands such as destroyTree from acting during the loop.
    for (int k = 0; k <= count; ++k) script += " x";
    SCOPED_TRACE(script);
    EXPECT_EQ(Tcl_Eval(interp, script.c_str()), TCL_ERROR);
    EXPECT_EQ(std::string(Tcl_GetStringResult(interp)),
              "Function '" + shortName + "' needs " + std::to_string(count) + " parameters.");
  }
  // The ten starts paired with their types in OrderAndPositions, plus codeGen and rootView.
  EXPECT_EQ(starts, 12);
}

TEST_F(Registration, NamespaceFailureIsReportedAndRegistrationGoesOn) {
  // With Tcl's namespace command out of the way, creating ::c by script fails, yet registration
  // still returns TCL_OK and only the result text tells of it.
  ASSERT_EQ(Tcl_Eval(interp, "rename namespace hidden_namespace"), TCL_OK);
  EXPECT_EQ(registerCommands(interp), TCL_OK);
  EXPECT_STREQ(Tcl_GetStringResult(interp), "Could not create ::c namespace");
  // Comes after the message check, because this script replaces the result.
  ASSERT_EQ(Tcl_Eval(interp, "rename hidden_namespace namespace"), TCL_OK);
  EXPECT_EQ(count(), lastRow);
}

}  // namespace
