// The hooks a processor gets from model/processorHooks.inc, over a stand-in
// frame (run scope, root rule, evaluator and builders of the test's own).
#include "tests/model/modelTestEnv.h"

#include <string>
#include <vector>

namespace standinNav {
using NODEPTR = navigationBarView::NODEPTR_struct*;
// Scope, builders and evaluator all append here, so the order of entries is the order of the steps
// in a run.
std::vector<std::string> events;

struct RunScope {
  RunScope() { events.push_back("open"); }
  ~RunScope() { events.push_back("close"); }
};
// A non-null pos would show as "pos," before ROOT; the text expected below has none, so the run
// passes null.
NODEPTR MkpVIEWROOT_navigationBarView(const void* pos, NODEPTR subtree) {
  return node<navigationBarView::NODEPTR_struct>(std::string(pos ? "pos," : "") + "ROOT(" +
                                                 text(subtree) + ")");
}
void Voss_ATTREVAL(NODEPTR root) { events.push_back("evaluate " + text(root)); }

NODEPTR build_NavigationBar(MENavigationBar* e) {
  std::string elements;
  // The list ends at an object that answers isEOLObject(), not at null. Each element goes through
  // the installed hooks, so its event is logged before "built bar".
  for (VirtualLanguageObject* x = e->get_elements()->getFirst(); !x->isEOLObject();
       x = x->getSuccessor())
    elements += text(static_cast<GeneratedLanguageObject*>(x)->buildTree_navigationBarView());
  events.push_back("built bar");
  return node<navigationBarView::NODEPTR_struct>("Bar[" + elements + "]");
}
NODEPTR build_NavigationBarElement(MENavigationBarElement*) {
  events.push_back("built element");
  // A normal run logs six events and stays below this limit. With 100 fillers, "open" is entry 101
  // and the first "built element" entry 102, so that element throws after it is logged.
  if (events.size() > 100) throw VLString("too many");
  return node<navigationBarView::NODEPTR_struct>("E");
}
}  // namespace standinNav

// Both macros have to be set before the include, which defines standinNav::hooks from the
// functions above.
#define WM_HOOKS_PROCESSOR navigationBarView
#define WM_HOOKS_SCOPE standinNav
#include "model/processorHooks.inc"

namespace {

using Events = std::vector<std::string>;

TEST(ProcessorHooks, EveryTypeOfTheProcessorGetsItsBuilder) {
  const navigationBarView::ModelHooks& h = standinNav::hooks;
  EXPECT_EQ(h.build_NavigationBar, &standinNav::build_NavigationBar);
  EXPECT_EQ(h.build_NavigationBarElement, &standinNav::build_NavigationBarElement);
  // The slots of every other type stay empty; the run goes through run.
  int filled = 0, expected = 0;
// Each builder row of this processor adds one to expected; below, each metamodel type with a
// non-null slot adds one to filled. Equal counts show that no slot beyond the rows was set.
#define WM_RULE(T, P, Children) ++expected;
#define WM_BUILDER_TABLE WM_BUILDER_ROWS_OF(navigationBarView)
#include "model/builderTable.inc"
#define WM_TYPE(T, Abstract, Roles) filled += h.build_##T != nullptr;
#include "model/metamodel.def"
  EXPECT_EQ(filled, expected);
  EXPECT_EQ(expected, 2);
  EXPECT_NE(h.run, nullptr);
}

TEST(ProcessorHooks, ARunIsOneScopeAroundBuildRootRuleAndEvaluation) {
  Installed<navigationBarView::ModelHooks> on(navigationBarView::modelHooks, &standinNav::hooks);
  MENavigationBar* bar = new MENavigationBar;
  bar->get_elements()->insertAtEnd(new MENavigationBarElement);
  bar->get_elements()->insertAtEnd(new MENavigationBarElement);
  standinNav::events.clear();
  runProcessor_navigationBarView(bar);
  EXPECT_EQ(standinNav::events, (Events{"open", "built element", "built element", "built bar",
                                        "evaluate ROOT(Bar[EE])", "close"}));
  // A builder that fails: the scope closes as the error passes, nothing is
  // evaluated, and the next run starts afresh.
  standinNav::events.assign(100, "filler");
  EXPECT_EQ(thrownText([&] { runProcessor_navigationBarView(bar); }), "too many");
  // Skips the 100 fillers. The second element, the bar and the evaluation are absent because the
  // throw ended the build.
  EXPECT_EQ(Events(standinNav::events.begin() + 100, standinNav::events.end()),
            (Events{"open", "built element", "close"}));
  standinNav::events.clear();
  runProcessor_navigationBarView(bar);
  EXPECT_EQ(standinNav::events.back(), "close");
  // Six again: open, two elements, bar, evaluate and close, so the failed run left nothing behind
  // that blocks a start.
  EXPECT_EQ(standinNav::events.size(), 6u);
}

}  // namespace
