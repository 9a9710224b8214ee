// The dialog field protocol (views/common/dialogFields.h): the option lists
// of fields with and without choices, the one five-word command per field
// with nothing in it substituted, role labels counted in characters, and the
// errors of the dialog object and of ::c::getRole.
#include "views/common/dialogFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/modelGen.h"
#include "app/commands.h"
#include "tests/model/modelTestEnv.h"

namespace {

std::vector<std::string> words(const VLValue& list) {
  std::vector<std::string> out;
  VLList l(list);
  for (int i = 0; i < l.length(); ++i) out.push_back(l.element(i).getString());
  return out;
}

using Words = std::vector<std::string>;

class DialogFields : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerCommands(theInterpreter); }
  // The dialog object as a stand-in that notes each call as it arrived and
  // answers something the dialogs must ignore.
  void SetUp() override {
    tclEval(
        "set ::calls {}; set ::evaluated 0\n"
        "proc ::SpecialDialogView args { lappend ::calls [info level 0]; return ignored }");
  }
  static std::string lastCall() { return tclEval("lindex $::calls end"); }
};

TEST_F(DialogFields, KindWordsAreTheSixOfTheTable) {
  const Words expected{"Listbox", "Entry", "Option", "Radio", "Color", "None"};
  ASSERT_EQ(dialogField::kindCount, static_cast<int>(expected.size()));
  for (int k = 0; k < dialogField::kindCount; ++k)
    EXPECT_EQ(dialogField::kindWord(static_cast<dialogField::Kind>(k)), expected[k]);
}

// A field without choices has six options; the width is an integer object
// and the flag a boolean one reading "1".
TEST_F(DialogFields, OptionsWithoutChoicesAreSix) {
  VLList o = dialogField::options(VLString("value"), 13);
  EXPECT_EQ(words(o), (Words{"-label", "value", "-labelWidth", "13", "-enabled", "1"}));
  Tcl_Obj* width = o.element(3).getTclObj();
  Tcl_Obj* enabled = o.element(5).getTclObj();
  ASSERT_NE(width->typePtr, nullptr);
  EXPECT_STREQ(width->typePtr->name, "int");
  int flag = 0;
  EXPECT_EQ(Tcl_GetBooleanFromObj(nullptr, enabled, &flag), TCL_OK);
  EXPECT_EQ(flag, 1);
}

// Fixed choices travel as one element, the whole text of words in pairs; a
// script's answer travels unchanged, also when it is empty or no list.
TEST_F(DialogFields, ChoicesComeFirstAsOneElement) {
  struct Case {
    const char* choices;
    int choiceWords;  // -1: not a list
  } cases[] = {
      {"h1 h1 h2 h2 h3 h3 h4 h4 h5 h5 h6 h6", 12}, {"none none", 2}, {"", 0}, {"a {b", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choices);
    VLString choices(c.choices);
    VLList o = dialogField::options(choices, VLString("heading"), 7);
    ASSERT_EQ(o.length(), 8);
    EXPECT_EQ(words(o), (Words{"-values", c.choices, "-label", "heading", "-labelWidth", "7",
                               "-enabled", "1"}));
    EXPECT_EQ(o.element(1).getTclObj(), choices.getTclObj());  // shared, not copied
    int n = -1;
    if (Tcl_ListObjLength(nullptr, o.element(1).getTclObj(), &n) != TCL_OK) n = -1;
    EXPECT_EQ(n, c.choiceWords);
  }
}

// One command of five words per field; the words reach the dialog as they
// are (a label that looks like a script is not evaluated), and its answer is
// dropped.
TEST_F(DialogFields, OneFiveWordCommandPerField) {
  MEStyleSheetPair pair;
  VLObjectPointer role(pair.get_category());
  dialogField::handOver(role, dialogField::Kind::Listbox, VLString("Color Color Font Font"),
                        VLString("[set ::evaluated 1]"), 13);
  tclEval("lindex $::calls 0");
  Words call = words(VLValue(Tcl_GetObjResult(theInterpreter)));
  ASSERT_EQ(call.size(), 5u);
  EXPECT_EQ(call[0], "SpecialDialogView");
  EXPECT_EQ(call[1], "renewCreate");
  EXPECT_EQ(call[2], role.getString());
  EXPECT_EQ(call[3], "Listbox");
  EXPECT_EQ(words(VLList(call[4].c_str())),
            (Words{"-values", "Color Color Font Font", "-label", "[set ::evaluated 1]",
                   "-labelWidth", "13", "-enabled", "1"}));
  dialogField::handOver(role, dialogField::Kind::Listbox, VLString("$x"), 9);
  EXPECT_EQ(lastCall(), "SpecialDialogView renewCreate " + std::string(role.getString()) +
                            " Listbox {-label {$x} -labelWidth 9 -enabled 1}");
  EXPECT_EQ(tclEval("set ::evaluated"), "0");
  EXPECT_EQ(tclEval("llength $::calls"), "2");
}

// Role labels are the role names the system gave the roles, counted in
// characters; a script's procedure in ::c::getRole's place is asked too.
TEST_F(DialogFields, RoleLabelsCountCharacters) {
  MEStyleSheetPair pair;
  MESizeValue size;
  struct Case {
    ObservedType* role;
    const char* label;
  } cases[] = {{pair.get_category(), "category"},
               {pair.get_valueCategory(), "valueCategory"},
               {size.get_measure(), "measure"}};
  int width = 0;
  for (const Case& c : cases) {
    dialogField::Label l = dialogField::roleLabel(VLObjectPointer(c.role));
    EXPECT_STREQ(l.text.getString(), c.label);
    EXPECT_EQ(l.length, static_cast<int>(std::string(c.label).size()));
    width = dialogField::labelWidth({width, l.length});
  }
  EXPECT_EQ(width, 13);
  tclEval("rename ::c::getRole ::realGetRole; proc ::c::getRole {role} { return Gr\u00f6\u00dfe }");
  dialogField::Label l = dialogField::roleLabel(VLObjectPointer(pair.get_category()));
  tclEval("rename ::c::getRole {}; rename ::realGetRole ::c::getRole");
  EXPECT_EQ(l.length, 5);
  EXPECT_EQ(std::string(l.text.getString()).size(), 7u);
  EXPECT_EQ(dialogField::labelWidth({}), 0);
}

// A Tcl error in the dialog object or in ::c::getRole is the thrown error
// value with the script's message.
TEST_F(DialogFields, ScriptErrorsAreThrown) {
  MEStyleSheetPair pair;
  VLObjectPointer role(pair.get_attribute());
  tclEval("proc ::SpecialDialogView args { error {no dialog} }");
  EXPECT_EQ(thrownText([&] {
              dialogField::handOver(role, dialogField::Kind::Entry, VLString("attribute"), 9);
            }),
            "Error while executing command: no dialog");
  tclEval("rename ::c::getRole ::realGetRole; proc ::c::getRole {role} { error {no role} }");
  std::string message = thrownText([&] { dialogField::roleLabel(role); });
  tclEval("rename ::c::getRole {}; rename ::realGetRole ::c::getRole");
  EXPECT_EQ(message, "Error while executing command: no role");
}

}  // namespace
