// The script procedure proxies against stand-in procedures: command words,
// argument order and forms, null short cuts, result wrapping, errors and
// the release of every command list.
#include "tests/tcl/proxyFixture.h"
#include "tcl/tclProc.h"

#include <algorithm>
#include <functional>

namespace {

// Names of the procedures the fixture replaces before each test. A proxy whose word has no entry
// here would fail with an invalid command name error. Tcl's own "file" is left out on purpose of
// the join test, which needs the real command.
const Words allProcedures = {
    "::vlAccess::getRootNode",
    "::main::getRessourcePath",
    "::main::getTempPath",
    "::c::getValue",
    "::c::getSubElement",
    "::c::getAttr",
    "::c::getSuccessor",
    "::c::getFirst",
    "::vlDraw::getSimpleName",
    "::vlDraw::getShortName",
    "::vlDraw::getFullName",
    "::vlDraw::getRelativeName",
    "::vlDraw::getNamespace",
    "::treePath::eval",
    "::c::evalSimplePathExpression",
    "::c::get_thisNotation",
    "::c::getRole",
    "::vlDraw::disableSelectionBorder",
    "::vlDraw::addAnimation",
    "::vlDraw::createObject",
    "::vlDraw::createDragHandle",
    "::vlDraw::createInsertionLine",
    "::vlDraw::createInsertionPoint",
    "::vlDraw::createObjectReposition",
    "::vlDraw::createInsertionRegion",
    "::vlDraw::createResizer",
    "::vlDraw::createClickableObject",
    "::vlDraw::createAttrReposition",
    "::vlDraw::drawGrid",
    "::vlDraw::measure",
    "::vlDraw::measureButton",
    "::font::get",
    "::vlDraw::measureImage",
    "::vlDraw::getValidImage",
    "::vlDraw::getCfg",
    "::vlDraw::createKeyword",
    "::vlDraw::getFlowStatePosition",
    "::vlDraw::createRefText",
    "::vlDraw::createText",
    "::vlDraw::createCompactObject",
    "::vlDraw::createButton",
    "::vlDraw::createSeparators",
    "::vlDraw::getTextRegion",
    "::log::error",
    "::log::log",
    "::vlMessage::add",
    "::vlMessage::getErrorLevel",
    "::vlProperty::get",
    "::vlProperty::set",
    "::edit::setValue",
    "::getErrorLink",
    "::getRoleList",
    "::getStyleSheetBlock",
    "::getSQLQuery",
    "::isBinaryDataInvolved",
    "::getNameOfBlob",
    "::isLimitDataSource",
    "::getWebpageName",
    "::getHiddenColumns",
    "::getColumnIndex",
    "::isBlob",
    "::handedConstantRefusal",
    "::copyFile",
    "::outputDirectory::getOutputDirectory",
    "::SpecialDialogView",
    "::getImageId",
    "::getAttributeList",
    "::c::getClassName",
};

// Gives each test replaced procedures and two live objects with their handle texts. Tests steer
// the replies through ::answer for all procedures or answer() for one, call a proxy, and then read
// the recorded words with callCount() and call().
class ScriptProxies : public ProxyTest {
 protected:
  void SetUp() override {
    ProxyTest::SetUp();
    standIns(allProcedures);
  }
  // Declared before the pointers and texts below, because members are initialised in the order of
  // declaration and those take the addresses of these objects.
  Thing a, b;
  VLObjectPointer pa{&a}, pb{&b};
  // The form in which a handle reaches a procedure, used as the expected word in the cases.
  std::string ha = handleText(&a), hb = handleText(&b);
};

// Every proxy once: the words that reach the procedure, exactly.
TEST_F(ScriptProxies, EveryProxyEvaluatesItsWordAndArgumentsInOrder) {
  using namespace tclProc;
  // If a proxy joined its arguments into a script text, this value would be split at the blanks
  // and have its brackets and dollar substituted.
  const VLString odd("a {b [c] $d");  // blanks, a brace, brackets, a dollar
  const VLList state("0 0 0 0 1 0 1 0");
  const VLList opts("-fill red");
  // An empty value must still arrive as a word of its own, and a single open brace, which is no
  // valid list, must arrive unchanged.
  const VLValue v1("x y"), v2("2"), v3(""), v4("{");
  // The expected words include the command word as the proxy spells it, with or without leading
  // colons, so a change of spelling fails the case too.
  struct Case {
    const char* label;
    std::function<void()> run;
    Words words;
  };
  // The expected words also pin how arguments are turned into text. createInsertionLine takes a
  // start and an extent: 10 20 with 30 5 is sent as "10 20 40 25". createInsertionLineBetween
  // takes two end points and sends 10 20 and 40 20 as they are. A call of createObject without its
  // last list still sends an empty word in that place.
  const std::vector<Case> cases = {
      {"getRootNode", [&] { vlAccess::getRootNode(); }, {"vlAccess::getRootNode"}},
      {"getRessourcePath", [&] { main::getRessourcePath(v1); }, {"main::getRessourcePath", "x y"}},
      {"getTempPath", [&] { main::getTempPath(v1); }, {"main::getTempPath", "x y"}},
      {"getValue", [&] { c::getValue(pa); }, {"c::getValue", ha}},
      {"getSubElement",
       [&] {
         // This proxy turns the reply into a handle and throws when the text is none, so a valid
         // null handle is prepared. It is set inside the case because the loop clears the prepared
         // answers before each run.
         answer("::c::getSubElement", "0x0");
         c::getSubElement(pa, "setSize");
       },
       {"c::getSubElement", ha, "setSize"}},
      {"getAttr", [&] { c::getAttr(pa, odd); }, {"c::getAttr", ha, odd.getString()}},
      {"getSuccessor",
       [&] {
         // A handle of a live object, as the reply is checked against the live objects before it
         // is returned.
         answer("::c::getSuccessor", hb);
         c::getSuccessor(pa);
       },
       {"c::getSuccessor", ha}},
      {"getFirst",
       [&] {
         answer("::c::getFirst", hb);
         c::getFirst(pa);
       },
       {"c::getFirst", ha}},
      {"getSimpleName", [&] { vlDraw::getSimpleName(pa); }, {"::vlDraw::getSimpleName", ha}},
      {"getShortName", [&] { vlDraw::getShortName(pa); }, {"::vlDraw::getShortName", ha}},
      {"getFullName", [&] { vlDraw::getFullName(pa); }, {"::vlDraw::getFullName", ha}},
      {"getRelativeName",
       [&] { vlDraw::getRelativeName(pa, pb); },
       {"::vlDraw::getRelativeName", ha, hb}},
      {"getNamespace",
       [&] {
         // The reply is read as a handle here too, although the argument is a plain value.
         answer("::vlDraw::getNamespace", "0x0");
         vlDraw::getNamespace(v1);
       },
       {"::vlDraw::getNamespace", "x y"}},
      {"treePath::eval",
       [&] { treePath::eval(pa, "THIS.IVALUE[NavigationBarElement.target]"); },
       {"::treePath::eval", ha, "THIS.IVALUE[NavigationBarElement.target]"}},
      {"treePath::eval second form",
       [&] { treePath::eval(VLValue(ha.c_str()), VLValue("p q")); },
       {"::treePath::eval", ha, "p q"}},
      {"evalSimplePathExpression",
       [&] { c::evalSimplePathExpression(pa, "THIS.name.VALUE"); },
       {"::c::evalSimplePathExpression", ha, "THIS.name.VALUE"}},
      {"get_thisNotation",
       [&] { c::get_thisNotation(v1, v3, 7, v4); },
       {"::c::get_thisNotation", "x y", "", "7", "{"}},
      {"getRole", [&] { c::getRole(pa); }, {"::c::getRole", ha}},
      {"disableSelectionBorder",
       [&] { vlDraw::disableSelectionBorder(pa); },
       {"::vlDraw::disableSelectionBorder", ha}},
      {"addAnimation",
       [&] { vlDraw::addAnimation(v1, v2); },
       {"::vlDraw::addAnimation", "x y", "2"}},
      {"createObject",
       [&] {
         vlDraw::createObject(pa, "line", VLPointArray(1, 2, 3, 4), opts, VLList("-width 2"));
       },
       {"::vlDraw::createObject", ha, "line", "1 2 3 4", "-fill red", "-width 2"}},
      {"createObject, four arguments",
       [&] { vlDraw::createObject(pa, "text", VLPointArray(5, 6), opts); },
       {"::vlDraw::createObject", ha, "text", "5 6", "-fill red", ""}},
      {"createDragHandle",
       [&] { vlDraw::createDragHandle(pa, VLPointArray(8, 8, 12, 12)); },
       {"::vlDraw::createDragHandle", ha, "8 8 12 12"}},
      {"createInsertionLine",
       [&] { vlDraw::createInsertionLine(pa, VLPoint(10, 20), VLPoint(30, 5)); },
       {"::vlDraw::createInsertionLine", ha, "10 20 40 25"}},
      {"createInsertionLineBetween",
       [&] { vlDraw::createInsertionLineBetween(pa, VLPoint(10, 20), VLPoint(40, 20)); },
       {"::vlDraw::createInsertionLine", ha, "10 20 40 20"}},
      {"createInsertionPoint",
       [&] { vlDraw::createInsertionPoint(pa, VLRegion(VLPoint(1, 2), VLPoint(3, 4))); },
       {"::vlDraw::createInsertionPoint", ha, "1 2 4 6"}},
      {"createObjectReposition",
       [&] { vlDraw::createObjectReposition(v1, v2); },
       {"::vlDraw::createObjectReposition", "x y", "2"}},
      {"createInsertionRegion",
       [&] {
         // The point becomes one braced element, {0 0}, inside the list, and the whole list
         // reaches the procedure as one word.
         vlDraw::createInsertionRegion(
             pa, VLPointArray(0, 0, 9, 9),
             buildList(VLValue("vlDraw::setPositionFkt_std"), VLPoint(0, 0), VLValue("position")),
             VLPoint(30, 30));
       },
       {"::vlDraw::createInsertionRegion", ha, "0 0 9 9",
        "vlDraw::setPositionFkt_std {0 0} position", "30 30"}},
      {"createResizer",
       [&] { vlDraw::createResizer(pa, VLRegion(VLPoint(0, 0), VLPoint(5, 5)), VLList("f")); },
       {"::vlDraw::createResizer", ha, "0 0 5 5", "f"}},
      {"createClickableObject",
       [&] {
         // The empty list in the middle must still be sent as an empty word; if it were dropped,
         // the handle of b and the text after it would move up one place.
         vlDraw::createClickableObject(pa, "rect", VLPointArray(0, 0, 1, 1), opts, VLList(), pb,
                                       VLList("click me"));
       },
       {"::vlDraw::createClickableObject", ha, "rect", "0 0 1 1", "-fill red", "", hb, "click me"}},
      {"createAttrReposition",
       [&] { vlDraw::createAttrReposition(pa, VLPointArray(0, 0, 6, 6), VLList("cmd"), VLList()); },
       {"::vlDraw::createAttrReposition", ha, "0 0 6 6", "cmd", ""}},
      {"drawGrid",
       [&] { vlDraw::drawGrid(pa, 20, VLPoint(0, 0), VLPoint(100, 50), "white", "blue", ""); },
       {"::vlDraw::drawGrid", ha, "20", "0 0", "100 50", "white", "blue", ""}},
      {"measure",
       [&] { vlDraw::measure(odd, "_standard "); },
       {"::vlDraw::measure", odd.getString(), "_standard "}},
      {"measureButton", [&] { vlDraw::measureButton(v1); }, {"::vlDraw::measureButton", "x y"}},
      {"font::get", [&] { font::get("courier -size 20"); }, {"::font::get", "courier -size 20"}},
      {"measureImage",
       [&] { vlDraw::measureImage("img::navi"); },
       {"::vlDraw::measureImage", "img::navi"}},
      {"getValidImage", [&] { vlDraw::getValidImage("x y"); }, {"::vlDraw::getValidImage", "x y"}},
      {"getCfg", [&] { vlDraw::getCfg("selectionColor"); }, {"::vlDraw::getCfg", "selectionColor"}},
      {"createKeyword",
       [&] { vlDraw::createKeyword(pa, state, "!EOF"); },
       {"::vlDraw::createKeyword", ha, "0 0 0 0 1 0 1 0", "!EOF"}},
      {"getFlowStatePosition",
       [&] { vlDraw::getFlowStatePosition(v1); },
       {"::vlDraw::getFlowStatePosition", "x y"}},
      {"createRefText",
       [&] { vlDraw::createRefText(pa, state, odd, VLList()); },
       {"::vlDraw::createRefText", ha, "0 0 0 0 1 0 1 0", odd.getString(), ""}},
      {"createText",
       [&] { vlDraw::createText(pa, state, "...", VLList()); },
       {"::vlDraw::createText", ha, "0 0 0 0 1 0 1 0", "...", ""}},
      {"createCompactObject",
       [&] { vlDraw::createCompactObject(v1, v2, v3, v4); },
       {"::vlDraw::createCompactObject", "x y", "2", "", "{"}},
      {"createButton",
       [&] { vlDraw::createButton(v1, v2, v3); },
       {"vlDraw::createButton", "x y", "2", ""}},
      {"createSeparators",
       [&] { vlDraw::createSeparators(pa, state, VLList()); },
       {"::vlDraw::createSeparators", ha, "0 0 0 0 1 0 1 0", ""}},
      {"getTextRegion",
       [&] { vlDraw::getTextRegion(state, VLList("7 0 0 14 1 7 1 1")); },
       {"::vlDraw::getTextRegion", "0 0 0 0 1 0 1 0", "7 0 0 14 1 7 1 1"}},
      {"log::error",
       [&] { log::error("Error in CodeOutputWindow"); },
       {"log::error", "Error in CodeOutputWindow"}},
      {"log::log", [&] { log::log(v2, v1); }, {"log::log", "2", "x y"}},
      {"vlMessage::add",
       [&] { vlMessage::add(pa, 2, "WebNodeVariableExpression"); },
       {"vlMessage::add", ha, "2", "WebNodeVariableExpression"}},
      {"getErrorLevel", [&] { vlMessage::getErrorLevel(); }, {"vlMessage::getErrorLevel"}},
      {"vlProperty::get",
       [&] { vlProperty::get(pa, "KEY", VLVoidPointer(nullptr)); },
       {"::vlProperty::get", ha, "KEY", "0x0"}},
      {"vlProperty::set",
       [&] { vlProperty::set(pa, "position", VLPoint(3, 4)); },
       {"::vlProperty::set", ha, "position", "3 4"}},
      {"edit::setValue",
       [&] { edit::setValue(pa, VLPoint(12, 13)); },
       {"edit::setValue", ha, "12 13"}},
      {"getErrorLink", [&] { getErrorLink(pa); }, {"getErrorLink", ha}},
      {"getRoleList", [&] { getRoleList(pa); }, {"getRoleList", ha}},
      {"getStyleSheetBlock", [&] { getStyleSheetBlock(pa); }, {"getStyleSheetBlock", ha}},
      {"getSQLQuery", [&] { getSQLQuery(pa); }, {"getSQLQuery", ha}},
      {"isBinaryDataInvolved", [&] { isBinaryDataInvolved(pa); }, {"isBinaryDataInvolved", ha}},
      {"getNameOfBlob", [&] { getNameOfBlob(pa); }, {"getNameOfBlob", ha}},
      {"isLimitDataSource", [&] { isLimitDataSource(pa); }, {"isLimitDataSource", ha}},
      {"getWebpageName", [&] { getWebpageName(pa); }, {"getWebpageName", ha}},
      {"getHiddenColumns", [&] { getHiddenColumns(pa); }, {"getHiddenColumns", ha}},
      {"getColumnIndex", [&] { getColumnIndex(pa); }, {"getColumnIndex", ha}},
      {"isBlob", [&] { isBlob(pa); }, {"isBlob", ha}},
      {"handedConstantRefusal", [&] { handedConstantRefusal(pa); }, {"handedConstantRefusal", ha}},
      {"copyFile",
       [&] { copyFile(odd, VLString("out dir")); },
       {"copyFile", odd.getString(), "out dir"}},
      {"getOutputDirectory",
       [&] { outputDirectory::getOutputDirectory(); },
       {"::outputDirectory::getOutputDirectory"}},
      {"renewCreate",
       [&] { SpecialDialogView::renewCreate(pa, "Listbox", VLList("-label {a b} -enabled 1")); },
       {"SpecialDialogView", "renewCreate", ha, "Listbox", "-label {a b} -enabled 1"}},
      {"getImageId", [&] { getImageId(pa); }, {"getImageId", ha}},
      {"getAttributeList", [&] { getAttributeList(pa); }, {"getAttributeList", ha}},
      {"c::getClassName", [&] { c::getClassName(pa); }, {"c::getClassName", ha}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears the recorded calls and the answers prepared for single procedures, so the count and
    // the words below belong to this case alone.
    tclEval("set ::calls {}; array unset ::answers");
    c.run();
    // An assertion that ends the test, since call(0) has nothing to read when no call was
    // recorded. Exactly one call also rules out a proxy that evaluates its command twice.
    ASSERT_EQ(callCount(), 1);
    EXPECT_EQ(call(0), c.words);
  }
  // Every row of the proxy table has its case above (by its leading
  // words), except Tcl's own file join, which has a test of its own.
#define TCLPROC_WORDS(...) \
  Words { __VA_ARGS__ }
  // The table is built by including the proxy definitions with a macro that keeps just the words
  // of each row. The words column is a list in parentheses, so writing it after TCLPROC_WORDS
  // makes it that macro's argument list and yields one Words value per row.
  const std::vector<Words> tableWords = {
#define TCLPROC(space, name, words, Result, nullTest, params, args) TCLPROC_WORDS words,
#include "tcl/tclProc.def"
  };
#undef TCLPROC_WORDS
  // Pins the number of rows, so a row added or removed in the definitions is noticed here and the
  // number has to be changed together with the cases.
  EXPECT_EQ(tableWords.size(), 70u);
  for (const auto& words : tableWords) {
    if (words == Words{"file", "join"}) continue;
    bool tested = false;
    // A row counts as tested when its words open the expected words of some case, as the cases
    // also hold the arguments. The size is compared first, because std::equal would otherwise read
    // past the end of a shorter case.
    for (const auto& c : cases)
      tested = tested || (c.words.size() >= words.size() &&
                          std::equal(words.begin(), words.end(), c.words.begin()));
    EXPECT_TRUE(tested) << words.front();
  }
}

// A command of two words: Tcl's file join, with every part one word of the
// command list (nothing reparsed), and an absolute second part replacing
// the first.
TEST_F(ScriptProxies, FileJoinIsTheTwoWordCommand) {
  struct Case {
    const char* directory;
    const char* file;
    const char* joined;
  };
  // The expected paths follow Tcl's joining rules: a slash at the end of the first part is not
  // doubled, and an empty first part adds nothing. The row with brackets, brace, dollar and
  // semicolon would fail or change if the words were evaluated as script text.
  const std::vector<Case> cases = {
      {"out", "a.php", "out/a.php"},
      {"out/", "a.php", "out/a.php"},
      {"/var/www", "/etc/passwd", "/etc/passwd"},
      {"a [b] {c $d", "x;y", "a [b] {c $d/x;y"},
      {"", "a.php", "a.php"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    // The returned value lives until the end of this statement, which is long enough for its text
    // to be compared.
    EXPECT_STREQ(tclProc::fileJoin(VLString(c.directory), VLString(c.file)).getString(), c.joined);
  }
  EXPECT_EQ(callCount(), 0);
  // The words go to the command "file" as they are: a stand-in in its
  // place sees them.
  tclEval(
      "rename ::file ::realFile; proc ::file args { lappend ::calls [info level 0]; return joined "
      "}");
  // Copied into a string of its own, so it can be checked after the real command is back.
  const std::string result = tclProc::fileJoin(VLString("a b"), VLString("{c")).getString();
  // The real command is restored before the checks, because a failing ASSERT leaves the test at
  // once and would leave the replacement in place.
  tclEval("rename ::file {}; rename ::realFile ::file");
  EXPECT_EQ(result, "joined");
  ASSERT_EQ(callCount(), 1);
  EXPECT_EQ(call(0), (Words{"file", "join", "a b", "{c"}));
}

// The boolean answers: Tcl's boolean forms; anything else reads as false.
TEST_F(ScriptProxies, BooleanAnswersReadAsTclBooleans) {
  // The text a procedure replies with and the boolean the proxies must make of it.
  struct Case {
    const char* answer;
    bool value;
  };
  // A number other than 0 is true, so "2" counts as true. The empty text and "maybe" are no
  // booleans in Tcl; they read as false and raise no error.
  const std::vector<Case> cases = {
      {"1", true},      {"true", true}, {"yes", true},    {"0", false},
      {"false", false}, {"", false},    {"maybe", false}, {"2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The braces make the empty answer a real empty word; without them the command would read the
    // variable instead of setting it.
    tclEval(std::string("set ::answer {") + c.answer + "}");
    EXPECT_EQ(bool(tclProc::isBlob(pa)), c.value);
    EXPECT_EQ(bool(tclProc::isLimitDataSource(pa)), c.value);
    EXPECT_EQ(bool(tclProc::isBinaryDataInvolved(pa)), c.value);
  }
}

// The null short cuts: nothing is evaluated and the empty result comes back.
TEST_F(ScriptProxies, NullHandlesShortCutWithoutEvaluating) {
  VLObjectPointer none(nullptr);
  // A reply that is not empty, so the empty results below can't come from a procedure that was
  // called after all.
  tclEval("set ::answer something");
  EXPECT_TRUE(tclProc::c::getValue(none).isEmpty());
  EXPECT_TRUE(tclProc::c::getAttr(none, "name").isEmpty());
  EXPECT_TRUE(tclProc::c::getSubElement(none, "setSize").isNull());
  // This proxy has no result to look at here; the call count below is what shows that it did
  // nothing.
  tclProc::vlDraw::createResizer(none, VLRegion(), VLList("x"));
  // One count covers the four proxies above: a single evaluation by any of them would make it
  // differ from 0.
  EXPECT_EQ(callCount(), 0);
  // Other proxies pass the null handle on as "0x0".
  tclProc::vlDraw::getSimpleName(none);
  ASSERT_EQ(callCount(), 1);
  EXPECT_EQ(call(0), (Words{"::vlDraw::getSimpleName", "0x0"}));
}

// Results are wrapped in the proxy's type and share the result object.
TEST_F(ScriptProxies, ResultsAreWrapped) {
  // One reply of two numbers is read as a point, with the width in x and the height in y.
  tclEval("set ::answer {42 17}");
  VLPoint size = tclProc::vlDraw::measure("abc", "_standard");
  EXPECT_EQ(size.x(), 42);
  EXPECT_EQ(size.y(), 17);
  // The four numbers are two corners, not an origin and a size, so corner() gives 30, 40
  // unchanged.
  tclEval("set ::answer {1 2 30 40}");
  VLRegion r = tclProc::vlDraw::getTextRegion(VLList(), VLList());
  EXPECT_EQ(r.corner().x(), 30);
  EXPECT_EQ(r.corner().y(), 40);
  tclEval("set ::answer 5");
  // The number is read out of three kinds of result: a wrapper with get(), a plain int, and a
  // value turned into VLInt by the caller.
  EXPECT_EQ(tclProc::vlDraw::createObject(pa, "line", VLPointArray(), VLList()).get(), 5);
  EXPECT_EQ(tclProc::vlMessage::getErrorLevel(), 5);
  EXPECT_EQ(VLInt(tclProc::getColumnIndex(pa)).get(), 5);
  // A reply that is not a number reads as 0 and does not throw.
  tclEval("set ::answer abc");
  EXPECT_EQ(tclProc::vlMessage::getErrorLevel(), 0);
  // The same reply is taken as a list of three elements by one proxy and as one unchanged text by
  // another; the proxy's result type decides.
  tclEval("set ::answer {a {b c} d}");
  EXPECT_EQ(tclProc::treePath::eval(pa, "p").length(), 3);
  EXPECT_STREQ(tclProc::font::get("_headline").getString(), "a {b c} d");
  // The handle text must lead back to the very object b, so addresses are compared.
  answer("::c::getFirst", hb);
  EXPECT_EQ(tclProc::c::getFirst(pa).get(), &b);
}

// Handle results are checked against the live objects.
TEST_F(ScriptProxies, HandleResultsAreChecked) {
  struct Case {
    std::string answer;
    std::string error;  // empty: a null handle comes back
  };
  // The text is taken while the object lives and used after its deletion, which gives a
  // well-formed handle that no longer names a live object.
  Thing* gone = new Thing;
  std::string goneText = handleText(gone);
  delete gone;
  // Two stages can fail, each with its own message: text that is no pointer value at all, such as
  // "hello" or the empty text, and text that reads as a pointer but names no live object, such as
  // 0xabc. The null handle passes both.
  const std::vector<Case> cases = {
      {"0x0", ""},
      {"0xabc", "Not a valid object pointer: 0xabc"},
      {"", "Invalid pointer value: "},
      {"hello", "Invalid pointer value: hello"},
      {goneText, "Not a valid object pointer: " + goneText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    answer("::c::getSubElement", c.answer);
    // The null reply is the one row without an error; it is checked here and skips the try block
    // below.
    if (c.error.empty()) {
      EXPECT_TRUE(tclProc::c::getSubElement(pa, "setSize").isNull());
      continue;
    }
    try {
      tclProc::c::getSubElement(pa, "setSize");
      // Reached when the call returns normally; without this line a missing error would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const VLString& e) {
      // Errors are thrown as VLString values, so they are caught by that type and compared in
      // full.
      EXPECT_EQ(std::string(e.getString()), c.error);
    }
  }
  // After the failures a good handle still works, so a rejected reply leaves nothing behind that
  // spoils the next call.
  answer("::c::getSubElement", hb);
  EXPECT_EQ(tclProc::c::getSubElement(pa, "setSize").get(), &b);
}

// A failing procedure: the exact error, and the command list is released
// (the arguments' objects are back at their reference counts). The
// interpreter keeps the arguments of the last failed call in its error stack
// until the next error, so a second, unrelated error clears that first.
TEST_F(ScriptProxies, FailingProcedureThrowsAndReleasesTheCommand) {
  tclEval("proc ::vlDraw::measure {text font} { error \"boom: $text\" }");
  VLString text("a b");
  VLString font("_standard");
  // Taken before the first call. Each reference a command list keeps on this object would raise
  // the count above this number.
  int before = text.getTclObj()->refCount;
  try {
    tclProc::vlDraw::measure(text, font);
    ADD_FAILURE() << "no error";
  } catch (const VLString& e) {
    // The interpreter's message follows a fixed prefix, and "a b" appears in it unchanged.
    EXPECT_STREQ(e.getString(), "Error while executing command: boom: a b");
  }
  tclEval("catch {error other}");
  EXPECT_EQ(text.getTclObj()->refCount, before);
  // Renaming to an empty name deletes the command, so the next call fails before any procedure
  // runs. The command list must be released on this path as well.
  tclEval("rename ::vlDraw::measure {}");
  try {
    tclProc::vlDraw::measure(text, font);
    ADD_FAILURE() << "no error";
  } catch (const VLString& e) {
    EXPECT_STREQ(e.getString(),
                 "Error while executing command: invalid command name \"::vlDraw::measure\"");
  }
  tclEval("catch {error other}");
  EXPECT_EQ(text.getTclObj()->refCount, before);
  // And a successful call leaves the counts as they were, too.
  // (The stand-in keeps the words of its call; they are dropped first.)
  standIns({"::vlDraw::measure"});
  tclProc::vlDraw::measure(text, font);
  // The recorded call holds a reference to the argument; emptying the list drops it, and the count
  // can be compared with the first one.
  tclEval("set ::calls {}");
  EXPECT_EQ(text.getTclObj()->refCount, before);
}

// The four words that name the core's own commands go through the
// interpreter: a procedure of that name answers.
TEST_F(ScriptProxies, CoreCommandWordsPassThroughTheInterpreter) {
  // The reply is built from the length of the argument, so it proves both that this procedure ran
  // and that it was given the handle text of a.
  tclEval("proc ::c::getRole {r} { return role-of-[string length $r] }");
  EXPECT_STREQ(VLString(tclProc::c::getRole(pa)).getString(),
               ("role-of-" + std::to_string(ha.size())).c_str());
}

// The drawing short cut of ::vlDraw::createObject answers while nothing
// would see the call, and declines (the command answers, through the
// interpreter) while a trace would: an execution trace on the command, and
// a trace of the interpreter made with Tcl_CreateObjTrace, as a C
// extension makes one. Each trace sees every call while it is set; once it
// is gone the short cut answers again.
int shortCutCalls = 0;
// Counters at file level, because the callbacks below are plain functions and can't capture
// anything from the test.
int commandCalls = 0;
int tracedCalls = 0;
// The ordinary command. It counts its runs and leaves 1 as its result, where the short cut leaves
// 2.
int drawingCommand(ClientData, Tcl_Interp* interp, int, Tcl_Obj* const[]) {
  ++commandCalls;
  Tcl_SetObjResult(interp, Tcl_NewIntObj(1));
  return TCL_OK;
}
// The short cut sets the interpreter's result itself, just as the command would, and returns Taken
// to say that the call has been answered and the command need not run.
tclProc::ShortCut drawingShortCut(ClientData, const VLObjectPointer&, const VLString&,
                                  const VLPointArray&, const VLList&, const VLList&) {
  ++shortCutCalls;
  Tcl_SetObjResult(theInterpreter, Tcl_NewIntObj(2));
  return tclProc::ShortCut::Taken;
}
// Such a trace is told of commands in the whole interpreter, so calls are filtered by the start of
// their text: rfind with position 0 matches at the beginning or not at all. Returning TCL_OK lets
// the traced command go on.
int countDrawing(ClientData, Tcl_Interp*, int, const char* command, Tcl_Command, int,
                 Tcl_Obj* const[]) {
  if (std::string(command).rfind("::vlDraw::createObject", 0) == 0) ++tracedCalls;
  return TCL_OK;
}

TEST_F(ScriptProxies, DrawingShortCutDeclinesWhileATraceWouldSeeTheCall) {
  // Only the address matters: it is the client data of the command and the key by which the short
  // cuts are dropped at the end.
  int data = 0;
  Tcl_CreateObjCommand(theInterpreter, "::vlDraw::createObject", drawingCommand, &data, nullptr);
  tclProc::DrawingShortCuts shortCuts;
  shortCuts.data = &data;
  shortCuts.objectCommand = drawingCommand;
  shortCuts.object = drawingShortCut;
  tclProc::setDrawingShortCuts(shortCuts);
  shortCutCalls = commandCalls = tracedCalls = 0;
  // {short cut, command, traced} after each of three calls.
  auto calls = [&] {
    // Three calls in a row, so a decision that holds for the first call alone would show up in the
    // counts.
    for (int i = 0; i < 3; ++i) {
      tclProc::vlDraw::createObject(pa, VLString("rect"), VLPointArray(), VLList());
    }
    // The counts are copied before they are set back to 0, so each check below sees just its own
    // three calls.
    std::vector<int> counts{shortCutCalls, commandCalls, tracedCalls};
    shortCutCalls = commandCalls = tracedCalls = 0;
    return counts;
  };
  // With no trace set, the short cut answers all three calls and the command does not run.
  EXPECT_EQ(calls(), (std::vector<int>{3, 0, 0}));
  tclEval("proc ::noteDrawing args { incr ::drawingsSeen }; set ::drawingsSeen 0");
  // The enter trace runs the noting procedure before each execution of the command, so all three
  // calls must go through the interpreter for it to count 3.
  tclEval("trace add execution ::vlDraw::createObject enter ::noteDrawing");
  EXPECT_EQ(calls(), (std::vector<int>{0, 3, 0}));
  EXPECT_EQ(tclResult("set ::drawingsSeen"), "3");
  // Removal has to name the same operation and the same procedure as the trace that was added.
  // Once it is gone, the next calls use the short cut again.
  tclEval("trace remove execution ::vlDraw::createObject enter ::noteDrawing");
  EXPECT_EQ(calls(), (std::vector<int>{3, 0, 0}));
  // Level 0 traces commands at any nesting depth. This trace belongs to the interpreter and not to
  // the command, so it has to be noticed separately from the one above.
  Tcl_Trace trace = Tcl_CreateObjTrace(theInterpreter, 0, 0, countDrawing, nullptr, nullptr);
  // The short cut stands back, the command runs three times, and the trace sees each of these
  // runs.
  EXPECT_EQ(calls(), (std::vector<int>{0, 3, 3}));
  Tcl_DeleteTrace(theInterpreter, trace);
  EXPECT_EQ(calls(), (std::vector<int>{3, 0, 0}));
  // Done before the test ends, because data is a local variable and its address must not stay
  // registered. The command itself remains, so it answers the last three calls.
  tclProc::dropDrawingShortCuts(&data);
  EXPECT_EQ(calls(), (std::vector<int>{0, 3, 0}));
  tclEval("rename ::noteDrawing {}; unset ::drawingsSeen");
}

}  // namespace
