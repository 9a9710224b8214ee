// The element names computed in C++ (app/elementNames.cpp) against the
// procedures of tests/app/nameOracle.tcl, which read them through ::wm::attr
// and the ::c commands: one table of cases on a model with nested named and
// unnamed elements, role objects, an extracted and destroyed elements, texts
// that are no handles and a nesting deeper than the walk goes; the commands
// keeping their names when the scripts and the recording layer are loaded
// (and getting them back from it); the core's proxies, which call the
// commands directly while they have their names; and the model's role
// lookup by name that the commands use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/modelGen.h"
#include "app/commands.h"
#include "app/elementNames.h"
#include "tcl/tclProc.h"
#include "tests/model/modelTestEnv.h"

namespace {

// The model, made with the small models' add and addNamed
// (tests/common/smallModels.tcl). Handles are kept in global variables;
// ::cases is the table {procedure arguments answer}.
const char* const modelScript = R"(
set root [::wm::newElement Root]
set app [firstIn $root webApp]
setValue $app name app
set db [firstIn $app database]
setValue $db name shop
set ds [addNamed $db dataSources DataSourceDB Customers]
set col [addNamed $ds columns DBColumn id]
set colType [add $col type DBString]
set dotted [addNamed $ds columns DBColumn a.b]
set unnamed [add $ds columns DBColumn]
set loose [addNamed $ds columns DBColumn loose]
::c::extract $loose
set dead [addNamed $ds columns DBColumn dead]
set zone [firstIn $app webZone]
set page [addNamed $zone webTargets WebPage Start]
set sub [addNamed $zone webTargets SubWebZone sub]
set inner [addNamed $sub webTargets WebPage Start]
set deadPage [addNamed $zone webTargets WebPage gone]
# Below the zone: two sub-zones of one name with a page of one name each
# (equal names of different elements below the ancestors two names
# share); a data source with a dot in its name and one without a name,
# each with a column.
set sameA [addNamed $zone webTargets SubWebZone same]
set pageA [addNamed $sameA webTargets WebPage P]
set sameB [addNamed $zone webTargets SubWebZone same]
set pageB [addNamed $sameB webTargets WebPage P]
set dottedDs [addNamed $db dataSources DataSourceDB x.y]
set dottedCol [addNamed $dottedDs columns DBColumn c]
set plainDs [add $db dataSources DataSourceDB]
set plainCol [addNamed $plainDs columns DBColumn id]
set bar [firstIn $app navigationBar]
set entry [add $bar elements NavigationBarElement]
::c::setValue_internal [roleOf $entry target] $inner
set orphanEntry [add $bar elements NavigationBarElement]
::c::setValue_internal [roleOf $orphanEntry target] $deadPage

# Sub-zones nested 600 deep: the walk up from the innermost one reads the
# names of 500 of them (each zone and its role are two steps), from the one
# above it those of 501.
set deep $sub
for {set i 1} {$i <= 600} {incr i} { set deep [addNamed $deep webTargets SubWebZone z$i] }
set deepParent [::c::getParent [::c::getParent $deep]]
set deepSibling [addNamed $deepParent webTargets SubWebZone s]
set deepName {}
for {set i 100} {$i <= 600} {incr i} { lappend deepName z$i }
set deepName [join $deepName .]
set deepParentName [join [concat z99 [lrange [split $deepName .] 0 end-1]] .]
)";

// The cases, made after the destruction of $dead and $deadPage (their
// handles name no live object from then on; no element is made later, so
// no new object takes their place).
const char* const caseScript = R"(
set cases [list \
    [list getSimpleName [list $col] id] \
    [list getSimpleName [list $unnamed] DBColumn] \
    [list getSimpleName [list $colType] DBString] \
    [list getSimpleName [list $root] Root] \
    [list getSimpleName [list [roleOf $col name]] ObservedType] \
    [list getSimpleName [list [roleOf $ds columns]] AggregateRelation] \
    [list getSimpleName [list [::c::getEOL [roleOf $ds columns]]] EOLObject] \
    [list getSimpleName [list $loose] loose] \
    [list getSimpleName [list $dead] ""] \
    [list getSimpleName [list 0x0] ""] \
    [list getSimpleName [list ""] ""] \
    [list getSimpleName [list 0x00] ""] \
    [list getSimpleName [list 0x1] ""] \
    [list getSimpleName [list "no handle"] ""] \
    [list getSimpleName [list [::c::DBColumn_type]] ""] \
    [list getFullName [list $col] app.shop.Customers.id] \
    [list getFullName [list $colType] app.shop.Customers.id.DBString] \
    [list getFullName [list $unnamed] app.shop.Customers.DBColumn] \
    [list getFullName [list $dotted] app.shop.Customers.a.b] \
    [list getFullName [list $inner] app.sub.Start] \
    [list getFullName [list $entry] app.NavigationBarElement] \
    [list getFullName [list [roleOf $ds columns]] app.shop.Customers.AggregateRelation] \
    [list getFullName [list [roleOf $col name]] app.shop.Customers.id.ObservedType] \
    [list getFullName [list $root] Root] \
    [list getFullName [list $loose] loose] \
    [list getFullName [list $dead] ""] \
    [list getFullName [list $deadPage] ""] \
    [list getFullName [list 0x0] ""] \
    [list getFullName [list ""] ""] \
    [list getFullName [list 0x1] ""] \
    [list getFullName [list [::c::DBColumn_type]] ""] \
    [list getFullName [list $deep] $deepName] \
    [list getRelativeName [list $col $ds] id] \
    [list getRelativeName [list $col $page] shop.Customers.id] \
    [list getRelativeName [list $ds $col] Customers] \
    [list getRelativeName [list $colType $col] DBString] \
    [list getRelativeName [list $root $page] Root] \
    [list getRelativeName [list $page $root] app.Start] \
    [list getRelativeName [list $inner $entry] sub.Start] \
    [list getRelativeName [list $inner $page] sub.Start] \
    [list getRelativeName [list $page $inner] Start] \
    [list getRelativeName [list $dotted $col] a.b] \
    [list getRelativeName [list $col $dotted] id] \
    [list getRelativeName [list $dotted $ds] a.b] \
    [list getRelativeName [list $loose $col] loose] \
    [list getRelativeName [list $col $loose] app.shop.Customers.id] \
    [list getRelativeName [list $col $dead] app.shop.Customers.id] \
    [list getRelativeName [list $col 0x0] app.shop.Customers.id] \
    [list getRelativeName [list $dead $col] ""] \
    [list getRelativeName [list [::c::getValue [roleOf $orphanEntry target]] $orphanEntry] ###] \
    [list getRelativeName [list [::c::getValue [roleOf $entry target]] $entry] sub.Start] \
    [list getRelativeName [list 0x0 $col] ###] \
    [list getRelativeName [list "" $col] ###] \
    [list getRelativeName [list 0x00 $col] ""] \
    [list getRelativeName [list "no handle" $col] ""] \
    [list getRelativeName [list [roleOf $col name] $col] ObservedType] \
    [list getRelativeName [list $deep $deepParent] $deepName] \
    [list getFullName [list $deepParent] $deepParentName] \
    [list getRelativeName [list $deepParent $deep] $deepParentName] \
    [list getRelativeName [list $col $col] id] \
    [list getRelativeName [list $dotted $dotted] b] \
    [list getRelativeName [list $root $root] Root] \
    [list getRelativeName [list $dottedDs $dottedCol] y] \
    [list getRelativeName [list $dottedCol $dottedDs] c] \
    [list getRelativeName [list $dottedCol $col] x.y.c] \
    [list getRelativeName [list $col $dottedCol] Customers.id] \
    [list getRelativeName [list $pageA $pageB] P] \
    [list getRelativeName [list $sameA $pageB] same] \
    [list getRelativeName [list $pageA $sameB] P] \
    [list getRelativeName [list $pageA $zone] same.P] \
    [list getRelativeName [list $plainCol $plainDs] id] \
    [list getRelativeName [list $plainDs $plainCol] DataSourceDB] \
    [list getRelativeName [list $plainCol $col] id] \
    [list getRelativeName [list $col $plainCol] Customers.id] \
    [list getRelativeName [list $col [::c::DBColumn_type]] app.shop.Customers.id] \
    [list getRelativeName [list [::c::DBColumn_type] $col] ""] \
    [list getRelativeName [list $deepSibling $deep] s] \
    [list getRelativeName [list $deep $deepSibling] z600] \
]
)";

void checkRoles(GeneratedLanguageObject& element) {
  VLList roles = element.getSubElements();
  for (int i = 0; i < roles.length(); ++i) {
    auto* role = dynamic_cast<RelationObject*>(VLObjectPointer(roles.element(i)).get());
    ASSERT_NE(role, nullptr);
    RelationObject* first = nullptr;
    for (int j = 0; j <= i && !first; ++j) {
      auto* r = dynamic_cast<RelationObject*>(VLObjectPointer(roles.element(j)).get());
      if (std::string(r->getRole()) == role->getRole()) first = r;
    }
    EXPECT_EQ(element.findRole(role->getRole()), first) << role->getRole();
  }
  EXPECT_EQ(element.findRole("noSuchRole"), nullptr);
}

class ElementNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerCommands(theInterpreter);
    registerElementNameCommands(theInterpreter);
    tclEval(
        "source " WM_SCRIPTS_DIR
        "/loadOrder.tcl; ::scripts::loadFloors layers/common; set ::env(WM_TESTS) {" WM_TESTS_DIR
        "}; source " WM_TESTS_DIR "/common/smallModels.tcl; source " WM_ORACLE_DIR
        "/nameOracle.tcl");
    tclEval(modelScript);
    for (const char* name : {"dead", "deadPage"}) {
      VLObjectPointer handle(Tcl_GetVar2Ex(theInterpreter, name, nullptr, TCL_GLOBAL_ONLY));
      delete dynamic_cast<LanguageObject*>(handle.get());
    }
    tclEval(caseScript);
  }
  // The names the commands answer under.
  static std::vector<std::string> names() {
    return {"::vlDraw::getSimpleName", "::vlDraw::getShortName", "::vlDraw::getFullName",
            "::vlDraw::getRelativeName"};
  }
  static int caseCount() { return std::stoi(tclEval("llength $::cases")); }
  static std::string caseText(int i) { return tclEval("lindex $::cases " + std::to_string(i)); }
  // The answer of a case's command or procedure under the namespace.
  static std::string answer(const std::string& space, int i) {
    return tclEval("lassign [lindex $::cases " + std::to_string(i) + "] name arguments; " + space +
                   "::$name {*}$arguments");
  }
};

TEST_F(ElementNames, CommandsAnswerAsTheProcedures) {
  expectHeldBy(names(), true);
  ASSERT_EQ(tclEval("llength [info procs ::nameOracle::getRelativeName]"), "1");
  const int n = caseCount();
  ASSERT_GT(n, 0);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(caseText(i));
    const std::string expected = tclEval("lindex $::cases " + std::to_string(i) + " 2");
    EXPECT_EQ(answer("::nameOracle", i), expected);
    EXPECT_EQ(answer("::vlDraw", i), expected);
  }
}

// A wrong number of arguments fails in both, with the same message.
TEST_F(ElementNames, WrongArgumentCountsFailAlike) {
  for (const char* call : {"getSimpleName", "getSimpleName a b", "getFullName",
                           "getRelativeName 0x0", "getRelativeName a b c"}) {
    SCOPED_TRACE(call);
    auto failure = [&](const std::string& space) {
      return tclEval("list [catch {" + space + "::" + call + "} message] [string map {" + space +
                     ":: {}} $message]");
    };
    const std::string procedure = failure("::nameOracle");
    EXPECT_EQ(failure("::vlDraw"), procedure);
    EXPECT_EQ(procedure.substr(0, 2), "1 ");
  }
}

// Sourcing the scripts again leaves the commands under their names
// (getShortName answers as getSimpleName). The recording layer records
// their calls, also when loaded twice, and gives the names back.
TEST_F(ElementNames, LoadedLayersLeaveTheCommandsTheirNames) {
  tclEval("::scripts::loadShared");
  expectHeldBy(names(), true);
  EXPECT_EQ(tclEval("::vlDraw::getShortName $::col"), "id");
  EXPECT_EQ(tclEval("::vlDraw::getShortName $::unnamed"), "DBColumn");
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    tclEval("::scripts::loadLayer recording");
    for (const std::string& name : names()) EXPECT_EQ(tclEval("info procs " + name), name);
    EXPECT_EQ(tclEval("::vlDraw::getRelativeName $::col $::page"), "shop.Customers.id");
    EXPECT_EQ(tclEval("::vlDraw::getShortName $::unnamed"), "DBColumn");
    EXPECT_EQ(tclEval("llength [::rec::calls vlDraw::getRelativeName vlDraw::getShortName]"), "2");
  }
  tclEval("::rec::uninstall");
  expectHeldBy(names(), true);
  EXPECT_EQ(tclEval("::vlDraw::getFullName $::col"), "app.shop.Customers.id");
}

// The core's proxies of the four names: with the commands under their
// names the proxies call them directly and answer as they answer (also for
// handles the core made, which have no text yet); a procedure given one of
// the names later answers in their place, and so do the commands once
// registered again; a name with no command fails as any other call does,
// and one that leads to the reference procedure answers as the command.
TEST_F(ElementNames, ProxiesAnswerWhateverHasTheName) {
  auto handle = [](const char* name) {
    return VLObjectPointer(Tcl_GetVar2Ex(theInterpreter, name, nullptr, TCL_GLOBAL_ONLY));
  };
  auto* column = handle("col").get();
  struct Case {
    const char* procedure;
    std::string (*ask)(const VLObjectPointer& a, const VLObjectPointer& b);
    VLObjectPointer a, b;
    std::string expected;
  };
  const Case cases[] = {
      {"getSimpleName",
       [](const VLObjectPointer& a, const VLObjectPointer&) {
         return std::string(tclProc::vlDraw::getSimpleName(a).getString());
       },
       handle("unnamed"), VLObjectPointer(), "DBColumn"},
      {"getShortName",
       [](const VLObjectPointer& a, const VLObjectPointer&) {
         return std::string(tclProc::vlDraw::getShortName(a).getString());
       },
       VLObjectPointer(column), VLObjectPointer(), "id"},
      {"getFullName",
       [](const VLObjectPointer& a, const VLObjectPointer&) {
         return std::string(tclProc::vlDraw::getFullName(a).getString());
       },
       VLObjectPointer(column), VLObjectPointer(), "app.shop.Customers.id"},
      {"getRelativeName",
       [](const VLObjectPointer& a, const VLObjectPointer& b) {
         return std::string(tclProc::vlDraw::getRelativeName(a, b).getString());
       },
       VLObjectPointer(column), handle("page"), "shop.Customers.id"},
      {"getRelativeName",
       [](const VLObjectPointer& a, const VLObjectPointer& b) {
         return std::string(tclProc::vlDraw::getRelativeName(a, b).getString());
       },
       VLObjectPointer(nullptr), handle("page"), "###"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    const std::string name = std::string("::vlDraw::") + c.procedure;
    registerElementNameCommands(theInterpreter);
    EXPECT_EQ(c.ask(c.a, c.b), c.expected);
    EXPECT_EQ(c.ask(c.a, c.b), c.expected);
    tclEval("proc " + name + " args { return stand-in }");
    EXPECT_EQ(c.ask(c.a, c.b), "stand-in");
    registerElementNameCommands(theInterpreter);
    EXPECT_EQ(c.ask(c.a, c.b), c.expected);
    tclEval("rename " + name + " {}");
    EXPECT_EQ(thrownText([&] { c.ask(c.a, c.b); }),
              "Error while executing command: invalid command name \"" + name + "\"");
    tclEval(std::string("interp alias {} " + name + " {} ::nameOracle::") + c.procedure);
    EXPECT_EQ(c.ask(c.a, c.b), c.expected);
    tclEval("rename " + name + " {}");
    registerElementNameCommands(theInterpreter);
  }
}

// The role lookup the commands use finds, for every type and each of its
// role names, the first role object of that name among the element's
// sub-elements (the supertypes' roles first), and nothing for another name.
TEST(FindRole, AnswersTheFirstSubElementOfTheName) {
  int types = 0;
#define WM_TYPE(T, Abstract, Roles) \
  {                                 \
    SCOPED_TRACE(#T);               \
    ME##T element;                  \
    checkRoles(element);            \
    ++types;                        \
  }
#include "model/metamodel.def"
  EXPECT_EQ(types, 114);
}

}  // namespace
