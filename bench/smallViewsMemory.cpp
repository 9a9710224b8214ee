// Memory of the runs of the small views and the form-condition dialog: one
// element with some hundreds of parts (a meta information's elements, a
// navigation bar's entries, a select option's actual parameters with their
// expressions, a form condition's actual parameters) is run through its
// processor a thousand times, each run building the whole tree and
// releasing the previous one. Prints the resident size after the first run
// and after the last.
//   smallViewsMemory <processor> [runs]
//   smallViewsMemory --check <processor> [runs]
// The check form (run by the test suite) measures the resident size after
// ten warm-up runs and again after `runs` more, and fails (exit status 1)
// when it grew by more than 2 MB. The processor is one of metaInformation,
// navigationBarView, dbSelectView, fcDlg.
#include <sys/resource.h>
#include <tcl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "model/modelGen.h"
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

// The procedures beyond the root view's that these runs call.
const char *const smallViewStubs = R"(
proc ::vlDraw::createRefText {element state text options} { return $state }
proc ::vlDraw::createSeparators {element state separators} { return $state }
proc ::vlDraw::getRelativeName {element from} { return name }
proc ::SpecialDialogView {args} {}
if {[info commands ::c::getRole] eq ""} { proc ::c::getRole {role} { return condition } }
)";

const int parts = 300;

// One element per processor and the run over it.
std::function<void()> runOf(const std::string &processor) {
  if (processor == "metaInformation") {
    MEMetaInformation *meta = new MEMetaInformation;
    for (int i = 0; i < parts; ++i) meta->get_elements()->insertAtEnd(new MEMetaInformationElement);
    return [meta] { runProcessor_metaInformation(meta); };
  }
  if (processor == "navigationBarView") {
    MENavigationBar *bar = new MENavigationBar;
    for (int i = 0; i < parts; ++i) bar->get_elements()->insertAtEnd(new MENavigationBarElement);
    return [bar] { runProcessor_navigationBarView(bar); };
  }
  if (processor == "dbSelectView") {
    MEFormularDataSourceSelectOption *option = new MEFormularDataSourceSelectOption;
    for (int i = 0; i < parts; ++i) {
      MEDataSourceActualParam *param = new MEDataSourceActualParam;
      if (i % 2) param->get_expressions()->insertAtEnd(new MEWebNodeConstantExpression);
      option->get_params()->insertAtEnd(param);
    }
    return [option] { runProcessor_dbSelectView(option); };
  }
  if (processor == "fcDlg") {
    MEFormularCondition *condition = new MEFormularCondition;
    for (int i = 0; i < parts; ++i)
      condition->get_params()->insertAtEnd(new MEFormularConditionActualParam);
    return [condition] { runProcessor_fcDlg(condition); };
  }
  return nullptr;
}

int check(const std::string &processor, const std::function<void()> &run, int runs) {
  for (int r = 0; r < 10; ++r) run();
  long before = currentKb();
  for (int r = 0; r < runs; ++r) run();
  long after = currentKb();
  const long limitKb = 2048;
  if (before == 0 || after == 0) {
    std::printf("%s memory: no resident size\n", processor.c_str());
    return 1;
  }
  if (after - before > limitKb) {
    std::printf("%s memory grew by %ld kB over %d runs (from %ld kB to %ld kB; limit %ld kB)\n",
                processor.c_str(), after - before, runs, before, after, limitKb);
    return 1;
  }
  std::printf("%s memory flat over %d runs: %ld kB, then %ld kB\n", processor.c_str(), runs, before,
              after);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  Tcl_FindExecutable(argv[0]);
  Tcl_Interp *interp = Tcl_CreateInterp();
  initValueLayer(interp);
  if (Tcl_Eval(interp, rootViewDrawingStubs) != TCL_OK ||
      Tcl_Eval(interp, smallViewStubs) != TCL_OK) {
    std::fprintf(stderr, "%s\n", Tcl_GetStringResult(interp));
    return 1;
  }
  initLanguageElementTypes();
  bool checking = argc > 1 && std::string(argv[1]) == "--check";
  int at = checking ? 2 : 1;
  std::string processor = argc > at ? argv[at] : "";
  std::function<void()> run = runOf(processor);
  if (!run) {
    std::fprintf(stderr,
                 "usage: smallViewsMemory [--check] metaInformation|navigationBarView|"
                 "dbSelectView|fcDlg [runs]\n");
    return 2;
  }
  int runs = argc > at + 1 ? std::atoi(argv[at + 1]) : 1000;
  if (runs <= 0) runs = 1000;
  if (checking) return check(processor, run, runs);
  run();
  std::printf("after run 1:    current RSS %ld kB\n", currentKb());
  for (int r = 2; r <= runs; ++r) run();
  std::printf("after run %d: current RSS %ld kB\n", runs, currentKb());
  return 0;
}
