// Memory of the web action view's runs: an action of about a thousand
// elements (formal parameters with column types, operations of the three
// kinds with error handlers and parameters, a success page with
// parameters) is run through the view a thousand times, each run building
// the whole tree and releasing the previous one. Prints the resident size
// after the first run and after the last.
//   webActionViewMemory [runs]
//   webActionViewMemory --check [runs]
// The check form (run by the test suite) measures the resident size after
// ten warm-up runs and again after `runs` more, and fails (exit status 1)
// when it grew by more than 2 MB.
#include <tcl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/modelGen.h"
#include "tests/common/rootViewStubs.h"
#include "views/webActionView/frame.h"

namespace {

// The procedures the web action view calls beyond the root view's.
const char *const webActionViewStubs = R"(
proc ::vlDraw::getRelativeName {target from} { return name }
proc ::vlDraw::createRefText {element state text options} { return $state }
)";

long currentKb() {
  long pages = 0, resident = 0;
  if (FILE *f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

MEWebNodeActualParam *actualParam() {
  MEWebNodeActualParam *p = new MEWebNodeActualParam;
  p->get_expressions()->insertAtEnd(new MEWebNodeConstantExpression);
  return p;
}
MEDataSourceActualParam *dataSourceParam() {
  MEDataSourceActualParam *p = new MEDataSourceActualParam;
  p->get_expressions()->insertAtEnd(new MEWebNodeVariableExpression);
  return p;
}
MEActionHandler *handler() {
  MEActionHandler *h = new MEActionHandler;
  h->get_params()->insertAtEnd(actualParam());
  return h;
}

// 1 + 2 * 100 + 13 * 60 + 1 + 2 * 50 elements (1082).
MEWebAction *model() {
  MEWebAction *action = new MEWebAction;
  for (int i = 0; i < 100; ++i) {
    MEWebNodeFormalParam *p = new MEWebNodeFormalParam;
    p->get_type()->insertAtEnd(new MEDBString);
    action->get_formalParameter()->insertAtEnd(p);
  }
  for (int i = 0; i < 60; ++i) {
    MEPHPOperation *php = new MEPHPOperation;
    php->get_errorhandler()->insertAtEnd(handler());
    action->get_operations()->insertAtEnd(php);
    MEDataBaseOperation *op = new MEDataBaseOperation;
    op->get_errorhandler()->insertAtEnd(handler());
    op->get_params()->insertAtEnd(dataSourceParam());
    action->get_operations()->insertAtEnd(op);
    MEDataBaseProjection *projection = new MEDataBaseProjection;
    projection->get_params()->insertAtEnd(dataSourceParam());
    action->get_operations()->insertAtEnd(projection);
  }
  MEActionHandler *success = new MEActionHandler;
  for (int i = 0; i < 50; ++i) success->get_params()->insertAtEnd(actualParam());
  action->get_successpage()->insertAtEnd(success);
  return action;
}

// The number of nodes of the action's tree, cells included.
long treeNodes(MEWebAction *action) {
  webActionView::RunScope scope;
  std::string dump = webActionView::DumpTree(
      webActionView::MkpVIEWROOT_webActionView(nullptr, action->buildTree_webActionView()));
  long lines = 0;
  for (char c : dump) lines += c == '\n';
  return lines;
}

int check(MEWebAction *action, int runs) {
  for (int r = 0; r < 10; ++r) runProcessor_webActionView(action);
  long before = currentKb();
  for (int r = 0; r < runs; ++r) runProcessor_webActionView(action);
  long after = currentKb();
  const long limitKb = 2048;
  if (before == 0 || after == 0) {
    std::printf("web action view memory: no resident size\n");
    return 1;
  }
  if (after - before > limitKb) {
    std::printf(
        "web action view memory grew by %ld kB over %d runs (from %ld kB to %ld kB; limit %ld "
        "kB)\n",
        after - before, runs, before, after, limitKb);
    return 1;
  }
  std::printf("web action view memory flat over %d runs: %ld kB, then %ld kB\n", runs, before,
              after);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  Tcl_FindExecutable(argv[0]);
  Tcl_Interp *interp = Tcl_CreateInterp();
  initValueLayer(interp);
  if (Tcl_Eval(interp, rootViewDrawingStubs) != TCL_OK ||
      Tcl_Eval(interp, webActionViewStubs) != TCL_OK) {
    std::fprintf(stderr, "%s\n", Tcl_GetStringResult(interp));
    return 1;
  }
  initLanguageElementTypes();
  MEWebAction *action = model();
  try {
    if (argc > 1 && std::string(argv[1]) == "--check") {
      int runs = argc > 2 ? std::atoi(argv[2]) : 1000;
      return check(action, runs > 0 ? runs : 1000);
    }
    int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::printf("tree of %ld nodes\n", treeNodes(action));
    runProcessor_webActionView(action);
    std::printf("after run 1:    current RSS %ld kB\n", currentKb());
    for (int r = 2; r <= runs; ++r) runProcessor_webActionView(action);
    std::printf("after run %d: current RSS %ld kB\n", runs, currentKb());
  } catch (const VLString &e) {
    std::fprintf(stderr, "%s\n", e.getString());
    return 1;
  }
  return 0;
}
