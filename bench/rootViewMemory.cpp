// Memory of the root view's runs: a model of about a thousand elements (web
// pages with their frames and formal parameters, roles, global frames) is
// run through the root view a thousand times, each run building the whole
// tree and releasing the previous one. Prints the resident size after the
// first run and after the last.
//   rootViewMemory [runs]
//   rootViewMemory --check [runs]
// The check form (run by the test suite) measures the resident size after
// ten warm-up runs and again after `runs` more, and fails (exit status 1)
// when it grew by more than 2 MB.
#include <sys/resource.h>
#include <tcl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/modelGen.h"
#include "views/rootView/frame.h"
#include "tests/common/rootViewStubs.h"

namespace {

long currentKb() {
  long pages = 0, resident = 0;
  if (FILE *f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// 1 + 6 + 4 * 240 + 3 * 15 elements.
MERoot *model() {
  MERoot *root = new MERoot;
  MEWebApplication *app = new MEWebApplication;
  root->get_webApp()->insertAtEnd(app);
  MERootWebZone *zone = new MERootWebZone;
  app->get_webZone()->insertAtEnd(zone);
  app->get_navigationBar()->insertAtEnd(new MENavigationBar);
  app->get_styleSheet()->insertAtEnd(new MEStyleSheet);
  app->get_meta()->insertAtEnd(new MEMetaInformation);
  app->get_database()->insertAtEnd(new MEDataBase);
  for (int i = 0; i < 240; ++i) {
    MEWebPage *page = new MEWebPage;
    MEFrame *frame = new MEFrame;
    frame->get_components()->insertAtEnd(new MEHeading);
    page->get_frame()->insertAtEnd(frame);
    MEWebNodeFormalParam *param = new MEWebNodeFormalParam;
    page->get_formalParameter()->insertAtEnd(param);
    // Pages stand apart on a grid, as a drawn diagram's do (the placement
    // of boxes that all stand at one spot is not what this measures).
    page->get_position()->setValue(VLPoint(i % 16 * 160, i / 16 * 80));
    zone->get_webTargets()->insertAtEnd(page);
  }
  for (int i = 0; i < 15; ++i) {
    app->get_roles()->insertAtEnd(new MEWebRole);
    app->get_frames()->insertAtEnd(new MEGlobalFrame);
    zone->get_roles()->insertAtEnd(new MEWebRoleRef);
  }
  return root;
}

// The number of nodes of the model's tree, cells included.
long treeNodes(MERoot *root) {
  rootView::RunScope scope;
  std::string dump =
      rootView::DumpTree(rootView::MkpVIEWROOT_rootView(nullptr, root->buildTree_rootView()));
  long lines = 0;
  for (char c : dump) lines += c == '\n';
  return lines;
}

int check(MERoot *root, int runs) {
  for (int r = 0; r < 10; ++r) runProcessor_rootView(root);
  long before = currentKb();
  for (int r = 0; r < runs; ++r) runProcessor_rootView(root);
  long after = currentKb();
  const long limitKb = 2048;
  if (before == 0 || after == 0) {
    std::printf("root view memory: no resident size\n");
    return 1;
  }
  if (after - before > limitKb) {
    std::printf(
        "root view memory grew by %ld kB over %d runs (from %ld kB to %ld kB; limit %ld kB)\n",
        after - before, runs, before, after, limitKb);
    return 1;
  }
  std::printf("root view memory flat over %d runs: %ld kB, then %ld kB\n", runs, before, after);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  Tcl_FindExecutable(argv[0]);
  Tcl_Interp *interp = Tcl_CreateInterp();
  initValueLayer(interp);
  if (Tcl_Eval(interp, rootViewDrawingStubs) != TCL_OK) {
    std::fprintf(stderr, "%s\n", Tcl_GetStringResult(interp));
    return 1;
  }
  initLanguageElementTypes();
  MERoot *root = model();
  if (argc > 1 && std::string(argv[1]) == "--check") {
    int runs = argc > 2 ? std::atoi(argv[2]) : 1000;
    return check(root, runs > 0 ? runs : 1000);
  }
  int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::printf("tree of %ld nodes\n", treeNodes(root));
  runProcessor_rootView(root);
  std::printf("after run 1:    current RSS %ld kB\n", currentKb());
  for (int r = 2; r <= runs; ++r) runProcessor_rootView(root);
  std::printf("after run %d: current RSS %ld kB\n", runs, currentKb());
  return 0;
}
