// Memory of the style-sheet views' runs: the style-sheet-pair dialog on one
// pair with a size value, or the style-sheet view on a sheet of forty blocks
// of five pairs (every kind of value), run a thousand times, each run
// building the whole tree and releasing the previous one.
//   styleSheetMemory sspDlg|stylesheetView [runs]
//   styleSheetMemory --check sspDlg|stylesheetView [runs]
// The check form (run by the test suite) measures the resident size after
// ten warm-up runs and again after `runs` more, and fails (exit status 1)
// when it grew by more than 2 MB.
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

// The dialog's procedures, beside the drawing stubs.
const char *const dialogStubs = R"(
proc ::SpecialDialogView args { return "" }
proc ::getAttributeList {role} { return {color color font-size font-size} }
proc ::c::getRole {role} { return valueCategory }
)";

void setText(ObservedType *role, const char *text) { role->setValue(VLString(text)); }

LanguageObject *valueOfKind(int k) {
  switch (k % 8) {
    case 0: {
      MESizeValue *v = new MESizeValue;
      setText(v->get_value(), "12");
      setText(v->get_measure(), "pt");
      return v;
    }
    case 1: {
      MEColorValue *v = new MEColorValue;
      setText(v->get_color(), "#ff0000");
      return v;
    }
    case 2:
      return new MEFamilyValue;
    case 3:
      return new MEStyleValue;
    case 4:
      return new MEHeadingValue;
    case 5:
      return new MEAlignmentValue;
    case 6:
      return new MEListValue;
    default:
      return new MECustomValue;
  }
}

MEStyleSheetPair *pairOfKind(int k) {
  MEStyleSheetPair *pair = new MEStyleSheetPair;
  setText(pair->get_category(), k % 2 ? "Custom" : "Font");
  setText(pair->get_attribute(), "font-size");
  pair->get_value()->insertAtEnd(valueOfKind(k));
  return pair;
}

// 1 + 40 blocks + 200 pairs + 200 values.
MEStyleSheet *sheet() {
  MEStyleSheet *s = new MEStyleSheet;
  for (int b = 0; b < 20; ++b) {
    MECustomStyleSheetBlock *custom = new MECustomStyleSheetBlock;
    MEHtmlStyleSheetBlock *html = new MEHtmlStyleSheetBlock;
    for (int p = 0; p < 5; ++p) {
      custom->get_pairs()->insertAtEnd(pairOfKind(b + p));
      html->get_pairs()->insertAtEnd(pairOfKind(b + p + 3));
    }
    s->get_custom()->insertAtEnd(custom);
    s->get_default()->insertAtEnd(html);
  }
  return s;
}

int check(const char *name, const std::function<void()> &run, int runs) {
  for (int r = 0; r < 10; ++r) run();
  long before = currentKb();
  for (int r = 0; r < runs; ++r) run();
  long after = currentKb();
  const long limitKb = 2048;
  if (before == 0 || after == 0) {
    std::printf("%s memory: no resident size\n", name);
    return 1;
  }
  if (after - before > limitKb) {
    std::printf("%s memory grew by %ld kB over %d runs (from %ld kB to %ld kB; limit %ld kB)\n",
                name, after - before, runs, before, after, limitKb);
    return 1;
  }
  std::printf("%s memory flat over %d runs: %ld kB, then %ld kB\n", name, runs, before, after);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  Tcl_FindExecutable(argv[0]);
  Tcl_Interp *interp = Tcl_CreateInterp();
  initValueLayer(interp);
  if (Tcl_Eval(interp, rootViewDrawingStubs) != TCL_OK || Tcl_Eval(interp, dialogStubs) != TCL_OK) {
    std::fprintf(stderr, "%s\n", Tcl_GetStringResult(interp));
    return 1;
  }
  initLanguageElementTypes();
  int at = 1;
  const bool checking = argc > at && std::string(argv[at]) == "--check";
  if (checking) ++at;
  const std::string processor = argc > at ? argv[at++] : "";
  int runs = argc > at ? std::atoi(argv[at]) : 1000;
  if (runs <= 0) runs = 1000;
  std::function<void()> run;
  if (processor == "sspDlg") {
    MEStyleSheetPair *pair = pairOfKind(0);
    run = [pair] { runProcessor_sspDlg(pair); };
  } else if (processor == "stylesheetView") {
    MEStyleSheet *s = sheet();
    run = [s] { runProcessor_stylesheetView(s); };
  } else {
    std::fprintf(stderr, "usage: styleSheetMemory [--check] sspDlg|stylesheetView [runs]\n");
    return 2;
  }
  if (checking) return check(processor.c_str(), run, runs);
  run();
  std::printf("after run 1:    current RSS %ld kB\n", currentKb());
  for (int r = 2; r <= runs; ++r) run();
  std::printf("after run %d: current RSS %ld kB\n", runs, currentKb());
  return 0;
}
