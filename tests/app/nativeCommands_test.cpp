// The property store and the path reading computed in C++
// (tcl/propertyStore.cpp, app/treePaths.cpp) against the reference
// procedures of tests/app/propertyOracle.tcl and tests/app/pathOracle.tcl: a
// table of calls each, made once with the procedure and once with the
// command from the same state, compared by code, answer (error texts
// included) and, for the store, what the store and its watchers hold
// afterwards; the commands keeping their names when the scripts are loaded
// again; the core's proxies, which call the commands directly while they
// have the names; and the definition key read through the command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/modelGen.h"
#include "app/commands.h"
#include "app/treePaths.h"
#include "tcl/definitionKey.h"
#include "tcl/propertyStore.h"
#include "tcl/tclProc.h"
#include "tests/model/modelTestEnv.h"

namespace {

// ::t::run command setup arguments: from a store made by setup (the store
// is unset first, which also takes away the traces of earlier cases), the
// call's code and answer (the command's name in it written CMD) and the
// store, its copy ::t::copy and the writes ::t::written saw afterwards.
const char* const harness = R"(
namespace eval ::t {}
proc ::t::written {args} { lappend ::t::writes [info exists ::vlProperty::store] }
proc ::t::state {name} {
    if {[array exists $name]} { return array }
    if {[info exists $name]} { return [list value [set $name]] }
    return none
}
proc ::t::run {command setup arguments} {
    unset -nocomplain ::vlProperty::store ::t::copy ::t::writes
    eval $setup
    set code [catch {$command {*}$arguments} answer]
    list $code [string map [list $command CMD] $answer] \
        [::t::state ::vlProperty::store] [::t::state ::t::copy] [::t::state ::t::writes]
}
)";

// {procedure setup arguments}: the short name of the command in ::vlProperty
// and of the procedure in ::propertyOracle.
const char* const propertyCases = R"(
set ::t::store {h1 {KEY k1 position {3 4}} {a b} {KEY z} 0x00 {KEY y} 0x0 {KEY x} {} {KEY w}}
set ::t::traced {set ::vlProperty::store $::t::store; trace add variable ::vlProperty::store write ::t::written}
set ::t::cases [list \
    [list get {set ::vlProperty::store $::t::store} {h1 KEY dflt}] \
    [list get {set ::vlProperty::store $::t::store} {h1 position dflt}] \
    [list get {set ::vlProperty::store $::t::store} {h1 color dflt}] \
    [list get {set ::vlProperty::store $::t::store} {h2 KEY dflt}] \
    [list get {set ::vlProperty::store $::t::store} {0x0 KEY dflt}] \
    [list get {set ::vlProperty::store $::t::store} {{} KEY dflt}] \
    [list get {set ::vlProperty::store $::t::store} {0x00 KEY dflt}] \
    [list get {set ::vlProperty::store $::t::store} {{a b} KEY dflt}] \
    [list get {set ::vlProperty::store $::t::store} {{a b} KEY {a {b}}}] \
    [list get {set ::vlProperty::store {h1 {KEY 1 KEY 2}}} {h1 KEY d}] \
    [list get {set ::vlProperty::store {a b c}} {a KEY d}] \
    [list get {set ::vlProperty::store {h1 x}} {h1 x d}] \
    [list get {set ::vlProperty::store "h1 \{"} {h1 KEY d}] \
    [list get {} {h1 KEY d}] \
    [list get {} {0x0 KEY d}] \
    [list get {set ::vlProperty::store(a) 1} {h1 KEY d}] \
    [list get {set ::vlProperty::store $::t::store} {h1 KEY}] \
    [list get {set ::vlProperty::store $::t::store} {}] \
    [list get {set ::vlProperty::store $::t::store} {h1 KEY d e}] \
    [list set {set ::vlProperty::store {}} {h1 KEY v}] \
    [list set {set ::vlProperty::store $::t::store} {h1 position {1 2}}] \
    [list set {set ::vlProperty::store $::t::store} {h1 color red}] \
    [list set {set ::vlProperty::store $::t::store} {h9 KEY {a b}}] \
    [list set {set ::vlProperty::store $::t::store} {0x0 KEY v}] \
    [list set {set ::vlProperty::store $::t::store} {{} KEY v}] \
    [list set {set ::vlProperty::store $::t::store} {0x00 KEY v}] \
    [list set {} {h1 KEY v}] \
    [list set {} {0x0 KEY v}] \
    [list set {set ::vlProperty::store {h1 x}} {h1 KEY v}] \
    [list set {set ::vlProperty::store {a b c}} {h1 KEY v}] \
    [list set {set ::vlProperty::store(a) 1} {h1 KEY v}] \
    [list set {set ::vlProperty::store $::t::store; set ::t::copy $::vlProperty::store} {h1 KEY v}] \
    [list set {set ::vlProperty::store [dict create h1 {}]} {h1 KEY v}] \
    [list set $::t::traced {h1 KEY v}] \
    [list set $::t::traced {0x0 KEY v}] \
    [list set $::t::traced {h1 x}] \
    [list set {set ::vlProperty::store $::t::store} {h1 KEY}] \
    [list set {set ::vlProperty::store $::t::store} {h1 KEY v w}] \
]
)";

// The model of the path cases: a page that three navigation-bar entries
// and a text fragment's link refer to, a second page one entry refers to,
// an entry whose page is destroyed, made with the small models' add and
// ref (tests/common/smallModels.tcl). Handles are global variables.
const char* const modelScript = R"(
set root [::wm::newElement Root]
set app [firstIn $root webApp]
set zone [firstIn $app webZone]
set page [add $zone webTargets WebPage]
::c::setValue_internal [roleOf $page name] Start
set other [add $zone webTargets WebPage]
set gone [add $zone webTargets WebPage]
set bar [firstIn $app navigationBar]
foreach name {e1 e2 e3} {
    set $name [add $bar elements NavigationBarElement]
    ref [set $name] target $page
}
set e4 [add $bar elements NavigationBarElement]
ref $e4 target $other
set e5 [add $bar elements NavigationBarElement]
ref $e5 target $gone
set paragraph [add [firstIn $page frame] components Paragraph]
set fragment [add $paragraph fragments TextFragment]
ref $fragment link $page
set nav THIS.IVALUE\[NavigationBarElement.target\]
)";

// {start path}, made after $gone is destroyed.
const char* const pathCases = R"(
set ::t::cases {}
foreach start [list $page $other $e1 $root 0x0 {} $gone 0x00 0x1 {no handle} \
                   [roleOf $page name] [::c::getEOL [roleOf $bar elements]] [::c::WebPage_type]] {
    foreach path [list $nav THIS.IVALUE\[TextFragment.link\] THIS.IVALUE\[Fragment.link\] \
                      THIS.IVALUE\[NavigationBarElement.link\] THIS.IVALUE\[WebPage.target\] \
                      "$nav " " $nav" THIS.IVALUE\[.target\] THIS.IVALUE\[NavigationBarElement.\] \
                      THIS.IVALUE\[a.b.c\] THIS.IVALUE\[Nav-Bar.target\] THIS.IVALUE\[\] \
                      THIS.IVALUE\[NavigationBarElement.target\]\] "THIS.IVALUE\[\u00e9.target\]" \
                      this.IVALUE\[NavigationBarElement.target\] THIS.name.VALUE THIS.name THIS {}] {
        lappend ::t::cases [list $start $path]
    }
}
)";

class NativeCommands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerCommands(theInterpreter);
    registerPropertyCommands(theInterpreter);
    registerTreePathCommands(theInterpreter);
    tclEval(
        "source " WM_SCRIPTS_DIR
        "/loadOrder.tcl; ::scripts::loadFloors layers/common; set ::env(WM_TESTS) {" WM_TESTS_DIR
        "}; source " WM_TESTS_DIR "/common/smallModels.tcl; source " WM_ORACLE_DIR
        "/propertyOracle.tcl; source " WM_ORACLE_DIR "/pathOracle.tcl");
    tclEval(harness);
    tclEval(propertyCases);
    tclEval("set ::t::propertyCases $::t::cases");
    tclEval(modelScript);
    VLObjectPointer gone(Tcl_GetVar2Ex(theInterpreter, "gone", nullptr, TCL_GLOBAL_ONLY));
    LanguageObject* object = dynamic_cast<LanguageObject*>(gone.get());
    ASSERT_NE(object, nullptr) << "the element the cases call gone";
    delete object;
    tclEval(pathCases);
    tclEval("set ::t::pathCases $::t::cases");
  }
  // The reference procedure under the command's name (an alias: the proxy
  // calls it through the interpreter), and the commands back.
  static void referenceUnder(const std::string& name, const std::string& procedure) {
    tclEval("rename " + name + " {}; interp alias {} " + name + " {} " + procedure);
  }
  static void registerAgain() {
    registerPropertyCommands(theInterpreter);
    registerTreePathCommands(theInterpreter);
  }
  static void TearDownTestSuite() { tclEval("unset -nocomplain ::vlProperty::store"); }
  void SetUp() override { tclEval("set ::vlProperty::store {}"); }
  static int count(const char* table) {
    return std::stoi(tclEval(std::string("llength $::t::") + table));
  }
  static std::string item(const char* table, int i) {
    return tclEval(std::string("lindex $::t::") + table + " " + std::to_string(i));
  }
};

TEST_F(NativeCommands, PropertyCommandsAnswerAsTheProcedures) {
  ASSERT_EQ(tclEval("info procs ::propertyOracle::get"), "::propertyOracle::get");
  const int n = count("propertyCases");
  ASSERT_GT(n, 30);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(item("propertyCases", i));
    const std::string call = "lassign [lindex $::t::propertyCases " + std::to_string(i) +
                             "] name setup arguments; ::t::run ";
    const std::string procedure = tclEval(call + "::propertyOracle::$name $setup $arguments");
    const std::string command = tclEval(call + "::vlProperty::$name $setup $arguments");
    EXPECT_EQ(command, procedure);
  }
  // What the table covers: answers, defaults and both kinds of failure.
  EXPECT_EQ(tclEval("lindex [::t::run ::propertyOracle::get $::t::traced {h1 KEY d}] 1"), "k1");
  EXPECT_EQ(tclEval("lrange [::t::run ::propertyOracle::set {} {h1 KEY v}] 0 2"),
            "0 v {value {h1 {KEY v}}}");
  EXPECT_EQ(tclEval("lrange [::t::run ::propertyOracle::get {} {h1 KEY d}] 0 1"),
            "1 {can't read \"::vlProperty::store\": no such variable}");
  EXPECT_EQ(tclEval("lrange [::t::run ::propertyOracle::set {set ::vlProperty::store {h1 x}} "
                    "{h1 KEY v}] 0 1"),
            "1 {missing value to go with key}");
}

TEST_F(NativeCommands, PathCommandAnswersAsTheProcedure) {
  ASSERT_EQ(tclEval("info procs ::pathOracle::eval"), "::pathOracle::eval");
  const int n = count("pathCases");
  ASSERT_GT(n, 100);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(item("pathCases", i));
    const std::string call = "lindex $::t::pathCases " + std::to_string(i);
    const std::string procedure =
        tclEval("list [catch {::pathOracle::eval {*}[" + call + "]} answer] $answer");
    const std::string command =
        tclEval("list [catch {::treePath::eval {*}[" + call + "]} answer] $answer");
    EXPECT_EQ(command, procedure);
  }
  // The answers the table holds: the three entries in the referrer list's
  // order, the fragment by its class, failures for a start that is no
  // live element, and the simple path's element as a list of one.
  EXPECT_EQ(tclEval("lsort [::pathOracle::eval $page $nav]"), tclEval("lsort [list $e1 $e2 $e3]"));
  EXPECT_EQ(tclEval("::treePath::eval $page THIS.IVALUE\\[TextFragment.link\\]"),
            tclEval("set fragment"));
  EXPECT_EQ(tclEval("::treePath::eval $page THIS.IVALUE\\[Fragment.link\\]"), "");
  EXPECT_EQ(tclEval("catch {::treePath::eval $gone $nav} m; set m"),
            tclEval("catch {::c::getRefererList $gone} m; set m"));
  EXPECT_EQ(tclEval("catch {::treePath::eval [roleOf $page name] $nav} m; string range $m 0 41"),
            "Parameter 1 is invalid: Object pointer has");
  EXPECT_EQ(tclEval("::treePath::eval $page THIS.name"), tclEval("list [roleOf $page name]"));
  for (const char* call : {"", "a", "a b c"}) {
    SCOPED_TRACE(call);
    EXPECT_EQ(tclEval(std::string("catch {::treePath::eval ") + call +
                      "} m; string map {::treePath::eval CMD} $m"),
              tclEval(std::string("catch {::pathOracle::eval ") + call +
                      "} m; string map {::pathOracle::eval CMD} $m"));
  }
}

// Any other path is the answer of whatever command has the name
// ::c::evalSimplePathExpression: a text with a blank becomes one list
// element, an empty answer no element, a failure the command's failure;
// from a procedure as from the top level.
TEST_F(NativeCommands, OtherPathsAskTheSimplePathCommand) {
  tclEval(
      "rename ::c::evalSimplePathExpression ::t::simple;"
      "proc ::c::evalSimplePathExpression {start path} {"
      "  lappend ::t::asked [list $start $path];"
      "  if {$path eq {fail}} { error {no such path} };"
      "  return $::t::simpleAnswer }");
  tclEval("set ::t::answers [list {a b} {} \\{ x]");
  for (int answer = 0; answer < 4; ++answer) {
    for (const char* path : {"THIS.x", "fail"}) {
      SCOPED_TRACE(std::to_string(answer) + " " + path);
      tclEval("set ::t::simpleAnswer [lindex $::t::answers " + std::to_string(answer) + "]");
      auto run = [&](const std::string& name) {
        return tclEval("set ::t::asked {}; proc ::t::inProc {} { " + name + " $::page " + path +
                       " }; list [catch {" + name + " $page " + path +
                       "} m] $m [catch ::t::inProc m] $m $::t::asked");
      };
      EXPECT_EQ(run("::treePath::eval"), run("::pathOracle::eval"));
    }
  }
  EXPECT_EQ(tclEval("set ::t::simpleAnswer {a b}; ::treePath::eval $page THIS.x"), "{a b}");
  EXPECT_EQ(tclEval("catch {::treePath::eval $page fail} m; set m"), "no such path");
  tclEval(
      "rename ::c::evalSimplePathExpression {}; rename ::t::simple ::c::evalSimplePathExpression");
}

// Sourcing the scripts again leaves the commands under their names, and
// the store as it was.
TEST_F(NativeCommands, SourcedScriptsLeaveTheCommandsTheirNames) {
  const std::vector<std::string> names = {"::vlProperty::get", "::vlProperty::set",
                                          "::treePath::eval"};
  expectHeldBy(names, true);
  EXPECT_EQ(tclEval("::vlProperty::set $page KEY 7; ::vlProperty::get $page KEY 0"), "7");
  EXPECT_EQ(tclEval("llength [::treePath::eval $page $nav]"), "3");
  tclEval("::scripts::loadShared");
  expectHeldBy(names, true);
  EXPECT_EQ(tclEval("::vlProperty::get $page KEY 0"), "7");
}

// The core's proxies: with the commands under the names they answer as the
// reference procedures under the names (the proxy of the path calls the
// command directly for the IVALUE form and through the interpreter for the
// others); a procedure given the name later answers in their place, and so
// do the commands once registered again.
TEST_F(NativeCommands, ProxiesAnswerWhateverHasTheName) {
  auto handle = [](const char* name) {
    return VLObjectPointer(Tcl_GetVar2Ex(theInterpreter, name, nullptr, TCL_GLOBAL_ONLY));
  };
  const VLObjectPointer page = handle("page"), fragment = handle("fragment");
  auto owners = [&](const char* path) {
    return std::string(tclProc::treePath::eval(page, VLString(path)).getString());
  };
  auto property = [&](const char* key) {
    return std::string(tclProc::vlProperty::get(page, VLString(key), VLValue("none")).getString());
  };
  const char* const nav = "THIS.IVALUE[NavigationBarElement.target]";
  tclEval("::vlProperty::set $page color red");
  referenceUnder("::treePath::eval", "::pathOracle::eval");
  referenceUnder("::vlProperty::get", "::propertyOracle::get");
  const std::string byProcedure[] = {owners(nav), owners("THIS.IVALUE[TextFragment.link]"),
                                     owners("THIS.name"), property("color"), property("KEY2")};
  EXPECT_EQ(byProcedure[1], fragment.getString());
  EXPECT_EQ(byProcedure[3], "red");
  EXPECT_EQ(byProcedure[4], "none");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    registerAgain();
    const std::string byCommand[] = {owners(nav), owners("THIS.IVALUE[TextFragment.link]"),
                                     owners("THIS.name"), property("color"), property("KEY2")};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(byCommand[i], byProcedure[i]) << i;
    tclEval("proc ::treePath::eval args { return stand-in }");
    tclEval("proc ::vlProperty::get args { return stand-in }");
    EXPECT_EQ(owners(nav), "stand-in");
    EXPECT_EQ(property("color"), "stand-in");
  }
  registerAgain();
  tclEval("rename ::treePath::eval {}");
  EXPECT_EQ(thrownText([&] { owners(nav); }),
            "Error while executing command: invalid command name \"::treePath::eval\"");
  registerAgain();
}

// A start that is a live object but no model element fails alike through
// the proxy, with the reference procedure or the command under the name
// (the proxy tries the command directly, then the interpreter reports the
// failure).
TEST_F(NativeCommands, ProxyFailuresAreTheProcedures) {
  const char* const nav = "THIS.IVALUE[NavigationBarElement.target]";
  for (const char* start : {"roleOf $page name", "::c::WebPage_type"}) {
    SCOPED_TRACE(start);
    VLObjectPointer handle(VLValue(tclEval(start).c_str()));
    auto ask = [&] { tclProc::treePath::eval(handle, VLString(nav)); };
    referenceUnder("::treePath::eval", "::pathOracle::eval");
    const std::string byProcedure = thrownText(ask);
    EXPECT_EQ(byProcedure.substr(0, 76),
              "Error while executing command: Parameter 1 is invalid: Object pointer has in");
    registerAgain();
    EXPECT_EQ(thrownText(ask), byProcedure);
  }
}

// The definition key read through the command: made once, found again, in
// the store under "KEY"; a value there that is no key of the element's is
// refused.
TEST_F(NativeCommands, DefinitionKeysThroughTheCommand) {
  VLObjectPointer other(Tcl_GetVar2Ex(theInterpreter, "other", nullptr, TCL_GLOBAL_ONLY));
  DefTableKey key = getDefinitionKey(other);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(getDefinitionKey(other), key);
  EXPECT_EQ(tclEval("::vlProperty::get $other KEY 0x0"), VLVoidPointer(key).getString());
  tclEval("::vlProperty::set $other KEY 0xdeadbeef");
  EXPECT_EQ(thrownText([&] { getDefinitionKey(other); }), "Invalid pointer value: 0xdeadbeef");
  tclEval("::vlProperty::set $other KEY " + std::string(VLVoidPointer(key).getString()));
  EXPECT_EQ(getDefinitionKey(other), key);
}

}  // namespace
