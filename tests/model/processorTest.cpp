// The tree-builder mechanism and the start functions, with stand-in
// processors of the test's own: their hooks replace the real ones for the
// length of a test.
#include "tests/model/modelTestEnv.h"

#include <functional>
#include <vector>

namespace {

// Joins and closes of a list, as the processors' list rules do.
template <class Node>
Node* join(Node* partial, Node* sub) {
  return node<Node>(partial ? text(partial) + "," + text(sub) : text(sub));
}
template <class Node>
Node* close(Node* partial) {
  return node<Node>("[" + (partial ? text(partial) : std::string()) + "]");
}

struct Counters {
  int runs = 0, evaluated = 0;
  std::string lastTree;
  std::function<void()> duringEvaluation;
};

// Sets the hooks' run to count into *C: each run counts, builds the tree and
// wraps it as ROOT(...); its evaluation keeps the tree's text and runs
// C->duringEvaluation when set.
template <Counters* C, class Node>
void countRuns(wm::ProcessorHooks<Node>& h) {
  h.run = [](GeneratedLanguageObject* root, Node* (*build)(GeneratedLanguageObject*)) {
    ++C->runs;
    Node* top = node<Node>("ROOT(" + text(build(root)) + ")");
    ++C->evaluated;
    C->lastTree = text(top);
    if (C->duringEvaluation) C->duringEvaluation();
  };
}

namespace nb {
using Node = navigationBarView::NODEPTR_struct;
Counters counters;
Node* buildBar(MENavigationBar* e) {
  // styleSheetBlock, elements list, alignment
  Node* ssb = node<Node>("ssb");
  Node* list =
      wm::buildList(e->get_elements(), &GeneratedLanguageObject::buildTree_navigationBarView,
                    join<Node>, close<Node>);
  return node<Node>("Bar(" + text(ssb) + "," + text(list) + ",alignment)");
}
Node* buildElement(MENavigationBarElement*) { return node<Node>("Elem"); }
navigationBarView::ModelHooks make() {
  navigationBarView::ModelHooks h;
  countRuns<&counters>(h);
  h.build_NavigationBar = buildBar;
  h.build_NavigationBarElement = buildElement;
  return h;
}
const navigationBarView::ModelHooks hooks = make();
}  // namespace nb

namespace cg {
using Node = codeGen::NODEPTR_struct;
Counters counters;
codeGen::ModelHooks make() {
  codeGen::ModelHooks h;
  countRuns<&counters>(h);
  // Root: webApp first, library list. WebApplication is left out on
  // purpose: its slot has no body.
  h.build_Root = [](MERoot* e) {
    Node* app = wm::buildFirst(e->get_webApp(), &GeneratedLanguageObject::buildTree_codeGen);
    Node* libs = wm::buildList(e->get_library(), &GeneratedLanguageObject::buildTree_codeGen,
                               join<Node>, close<Node>);
    return node<Node>("Root(" + text(app) + "," + text(libs) + ")");
  };
  h.build_Library = [](MELibrary*) { return node<Node>("Lib"); };
  // DBColumn: name, type first (the '!' role is required here).
  h.build_DBColumn = [](MEDBColumn* e) {
    Node* t = wm::buildFirst(e->get_type(), &GeneratedLanguageObject::buildTree_codeGen);
    return node<Node>("Column(name," + text(t) + ")");
  };
  h.build_DBString = [](MEDBString*) { return node<Node>("DBString"); };
  return h;
}
const codeGen::ModelHooks hooks = make();
}  // namespace cg

namespace dbv {
using Node = dataBaseView::NODEPTR_struct;
dataBaseView::ModelHooks make() {
  dataBaseView::ModelHooks h;
  // DBColumn: name, keyword, type list (the '!' role is walked as a list).
  h.build_DBColumn = [](MEDBColumn* e) {
    Node* t = wm::buildList(e->get_type(), &GeneratedLanguageObject::buildTree_dataBaseView,
                            join<Node>, close<Node>);
    return node<Node>("Column(name,:," + text(t) + ")");
  };
  h.build_DBString = [](MEDBString*) { return node<Node>("String"); };
  return h;
}
const dataBaseView::ModelHooks hooks = make();
}  // namespace dbv

// A processor's builder functions under the names its builder rows give
// them, and its hooks filled from those rows (here in a scope of the test's
// own).
namespace testFc {
using Node = fcDlg::NODEPTR_struct;
Node* build_FormularCondition(MEFormularCondition* e) {
  Node* params = wm::buildList(e->get_params(), &GeneratedLanguageObject::buildTree_fcDlg,
                               join<Node>, close<Node>);
  return node<Node>("Condition(condition," + text(params) + ")");
}
Node* build_FormularConditionActualParam(MEFormularConditionActualParam*) {
  return node<Node>("Param");
}
fcDlg::ModelHooks make() {
  fcDlg::ModelHooks h;
  h.run = [](GeneratedLanguageObject* root, Node* (*build)(GeneratedLanguageObject*)) {
    standinTexts().push_back("evaluated " + text(build(root)));
  };
#define WM_FILL_PROCESSOR fcDlg
#define WM_FILL_SCOPE testFc
#define WM_FILL_HOOKS h
#include "model/fillBuilderHooks.inc"
  return h;
}
const fcDlg::ModelHooks hooks = make();
}  // namespace testFc

TEST(Processors, HooksFilledFromTheTable) {
  EXPECT_EQ(testFc::hooks.build_FormularCondition, &testFc::build_FormularCondition);
  EXPECT_EQ(testFc::hooks.build_FormularConditionActualParam,
            &testFc::build_FormularConditionActualParam);
  EXPECT_EQ(testFc::hooks.build_FormularConditionDefinition, nullptr);
  EXPECT_EQ(testFc::hooks.build_Root, nullptr);
  Installed<fcDlg::ModelHooks> on(fcDlg::modelHooks, &testFc::hooks);
  MEFormularCondition* c = new MEFormularCondition;
  c->get_params()->insertAtEnd(new MEFormularConditionActualParam);
  runProcessor_fcDlg(c);
  EXPECT_EQ(standinTexts().back(), "evaluated Condition(condition,[Param])");
}

TEST(Processors, StartFunctionRunsBuildersAndEvaluator) {
  Installed<navigationBarView::ModelHooks> on(navigationBarView::modelHooks, &nb::hooks);
  nb::counters = Counters();
  MENavigationBar* bar = new MENavigationBar;
  runProcessor_navigationBarView(bar);
  EXPECT_EQ(nb::counters.lastTree, "ROOT(Bar(ssb,[],alignment))");
  EXPECT_EQ(nb::counters.runs, 1);

  // Elements are built in role order; every start is one run.
  bar->get_elements()->insertAtEnd(new MENavigationBarElement);
  bar->get_elements()->insertAtEnd(new MENavigationBarElement);
  runProcessor_navigationBarView(bar);
  runProcessor_navigationBarView(bar);
  EXPECT_EQ(nb::counters.lastTree, "ROOT(Bar(ssb,[Elem,Elem],alignment))");
  EXPECT_EQ(nb::counters.runs, 3);
  EXPECT_EQ(nb::counters.evaluated, 3);
}

TEST(Processors, NestedStartIsRefusedAndTheOuterRunGoesOn) {
  Installed<navigationBarView::ModelHooks> on(navigationBarView::modelHooks, &nb::hooks);
  nb::counters = Counters();
  MENavigationBar* bar = new MENavigationBar;
  runProcessor_navigationBarView(bar);
  nb::counters = Counters();
  std::string nested;
  nb::counters.duringEvaluation = [&] {
    nested = thrownText([&] { runProcessor_navigationBarView(new MENavigationBar); });
  };
  runProcessor_navigationBarView(bar);
  EXPECT_EQ(nested, "Processor navigationBarView is already running");
  EXPECT_EQ(nb::counters.runs, 1);  // the refused start ran nothing
  EXPECT_EQ(nb::counters.evaluated, 1);
  // Once the run is over the processor starts again.
  nb::counters.duringEvaluation = nullptr;
  runProcessor_navigationBarView(bar);
  EXPECT_EQ(nb::counters.evaluated, 2);
}

TEST(Processors, RequiredSubelementAndMissingBuilders) {
  Installed<codeGen::ModelHooks> on(codeGen::modelHooks, &cg::hooks);
  cg::counters = Counters();
  MERoot* root = new MERoot;
  EXPECT_EQ(thrownText([&] { runProcessor_codeGen(root); }), "Required subelement is missing");
  // The run notes the empty role, for the editor to name it.
  EXPECT_EQ(wm::lastMissingRequired(), root->get_webApp());
  EXPECT_EQ(cg::counters.evaluated, 0);
  // The failed run cleared the running mark.
  MEWebApplication* app = new MEWebApplication;
  root->get_webApp()->insertAtEnd(app);
  EXPECT_EQ(thrownText([&] { runProcessor_codeGen(root); }),
            "No tree builder for type WebApplication in processor codeGen");
  // The next start forgot it.
  EXPECT_EQ(wm::lastMissingRequired(), nullptr);
  EXPECT_EQ(cg::counters.runs, 2);

  // The '!' role: required by the code generator, a list for the views.
  Installed<dataBaseView::ModelHooks> on2(dataBaseView::modelHooks, &dbv::hooks);
  // Hooks with builders but no run cannot start the processor.
  EXPECT_EQ(thrownText([&] { runProcessor_dataBaseView(new MEDataBase); }),
            "Processor dataBaseView is not installed");
  MEDBColumn* column = new MEDBColumn;
  EXPECT_EQ(thrownText([&] { column->buildTree_codeGen(); }), "Required subelement is missing");
  EXPECT_EQ(text(column->buildTree_dataBaseView()), "Column(name,:,[])");
  column->get_type()->insertAtEnd(new MEDBString);
  column->get_type()->insertAtEnd(new MEDBString);  // a second one: built by the list only
  EXPECT_EQ(text(column->buildTree_codeGen()), "Column(name,DBString)");
  EXPECT_EQ(text(column->buildTree_dataBaseView()), "Column(name,:,[String,String])");

  // An element of an abstract type, inserted where its supertype is
  // accepted, has no builder: type and processor are named.
  MEDBColumnType* abstractType = new MEDBColumnType;
  column->get_type()->getFirst()->insertBefore(abstractType);
  EXPECT_EQ(thrownText([&] { column->buildTree_codeGen(); }),
            "No tree builder for type DBColumnType in processor codeGen");
  EXPECT_EQ(thrownText([&] { column->buildTree_dataBaseView(); }),
            "No tree builder for type DBColumnType in processor dataBaseView");
  // A processor the type takes no part in.
  EXPECT_EQ(thrownText([&] { column->buildTree_sspDlg(); }),
            "No tree builder for type DBColumn in processor sspDlg");
  // A processor whose hooks no start-up installed: its builders are refused
  // as its start is.
  Installed<sspDlg::ModelHooks> off(sspDlg::modelHooks, nullptr);
  EXPECT_EQ(thrownText([&] { column->buildTree_sspDlg(); }), "Processor sspDlg is not installed");
}

// A processor whose run opens a scope object of its own around the build and
// the evaluation; the model still refuses a nested start.
namespace mi {
using Node = metaInformation::NODEPTR_struct;
std::vector<std::string> events;
metaInformation::ModelHooks make() {
  metaInformation::ModelHooks h;
  h.run = [](GeneratedLanguageObject* root, Node* (*build)(GeneratedLanguageObject*)) {
    struct Scope {
      Scope() { events.push_back("open"); }
      ~Scope() { events.push_back("close"); }
    } scope;
    Node* t = build(root);
    events.push_back("evaluate " + text(t));
    events.push_back(thrownText([&] { runProcessor_metaInformation(new MEMetaInformation); }));
  };
  h.build_MetaInformation = [](MEMetaInformation* e) {
    Node* list =
        wm::buildList(e->get_elements(), &GeneratedLanguageObject::buildTree_metaInformation,
                      join<Node>, close<Node>);
    return node<Node>("Meta(k1,k2,k3," + text(list) + ",k4)");
  };
  h.build_MetaInformationElement = [](MEMetaInformationElement*) -> Node* {
    throw VLString("element failed");
  };
  return h;
}
const metaInformation::ModelHooks hooks = make();
}  // namespace mi

TEST(Processors, ProcessorRunsTheRunItself) {
  Installed<metaInformation::ModelHooks> on(metaInformation::modelHooks, &mi::hooks);
  MEMetaInformation* meta = new MEMetaInformation;
  runProcessor_metaInformation(meta);
  EXPECT_EQ(mi::events,
            (std::vector<std::string>{"open", "evaluate Meta(k1,k2,k3,[],k4)",
                                      "Processor metaInformation is already running", "close"}));
  mi::events.clear();
  meta->get_elements()->insertAtEnd(new MEMetaInformationElement);
  EXPECT_EQ(thrownText([&] { runProcessor_metaInformation(meta); }), "element failed");
  EXPECT_EQ(mi::events, (std::vector<std::string>{"open", "close"}));
}

TEST(Processors, LongListsBuildInOrder) {
  Installed<navigationBarView::ModelHooks> on(navigationBarView::modelHooks, &nb::hooks);
  MENavigationBar* bar = new MENavigationBar;
  const int n = 3000;
  for (int i = 0; i < n; ++i) bar->get_elements()->insertAtEnd(new MENavigationBarElement);
  int seen = 0;
  for (VirtualLanguageObject* e = bar->get_elements()->getFirst(); !e->isEOLObject();
       e = e->getSuccessor())
    ++seen;
  EXPECT_EQ(seen, n);
  runProcessor_navigationBarView(bar);
  EXPECT_EQ(bar->get_elements()->size(), std::size_t(n));
}

}  // namespace
