// Memory of the page views' runs: a page of about eight hundred elements
// (formal parameters with column types, frame references, tables whose
// cells hold frames, forms with actual parameters, list outputs with their
// parameters and action connections, output elements) is run through the web
// page view a thousand times, each run building the whole tree and
// releasing the previous one; with "globalFrameView" a global frame of the
// same components through the global frame view.
//   webPageViewMemory [globalFrameView] [runs]
//   webPageViewMemory --check [globalFrameView] [runs]
// The check form (run by the test suite) measures the resident size after
// ten warm-up runs and again after `runs` more, and fails (exit status 1)
// when it grew by more than 2 MB.
#include <tcl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "model/modelGen.h"
#include "tests/views/webPageView/webPageViewStubs.h"
#include "views/webPageView/frame.h"

namespace {

long currentKb() {
  long pages = 0, resident = 0;
  if (FILE *f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A table of 4 columns and 5 rows whose cells hold frames with a paragraph
// of one text: 1 + 4 + 5 * (1 + 4 * 4) elements.
METable *table() {
  METable *t = new METable;
  std::vector<METableColumn *> columns;
  for (int c = 0; c < 4; ++c) {
    columns.push_back(new METableColumn);
    t->get_columns()->insertAtEnd(columns.back());
  }
  for (int r = 0; r < 5; ++r) {
    METableRow *row = new METableRow;
    for (METableColumn *column : columns) {
      METableCell *cell = new METableCell;
      cell->get_columnRef()->setValue(VLObjectPointer(column));
      MEFrame *frame = new MEFrame;
      MEParagraph *paragraph = new MEParagraph;
      paragraph->get_fragments()->insertAtEnd(new METextFragment);
      frame->get_components()->insertAtEnd(paragraph);
      cell->get_content()->insertAtEnd(frame);
      row->get_cells()->insertAtEnd(cell);
    }
    t->get_rows()->insertAtEnd(row);
  }
  return t;
}

// A list output with two parameters and two action connections (one with
// an actual parameter), then a paragraph with two output elements: 11
// elements.
template <class List>
void addListOutputs(List *components) {
  MEListOutputElement *list = new MEListOutputElement;
  for (int i = 0; i < 2; ++i) {
    MEDataSourceActualParam *param = new MEDataSourceActualParam;
    param->get_expressions()->insertAtEnd(new MEWebNodeConstantExpression);
    list->get_dataSourceActualParams()->insertAtEnd(param);
  }
  for (int i = 0; i < 2; ++i) list->get_actionConnections()->insertAtEnd(new MEActionConnection);
  MEActionConnection *first =
      dynamic_cast<MEActionConnection *>(list->get_actionConnections()->getFirst());
  first->get_actualParams()->insertAtEnd(new MEListOutputActualParam);
  components->insertAtEnd(list);
  MEParagraph *paragraph = new MEParagraph;
  for (int i = 0; i < 2; ++i) paragraph->get_fragments()->insertAtEnd(new MEOutputElement);
  components->insertAtEnd(paragraph);
}

// A select with a data-source option of one parameter and a constant
// option: 5 elements.
MEFormularSelectElement *select() {
  MEFormularSelectElement *s = new MEFormularSelectElement;
  s->get_condition()->insertAtEnd(new MEFormularCondition);
  MEFormularDataSourceSelectOption *option = new MEFormularDataSourceSelectOption;
  option->get_params()->insertAtEnd(new MEDataSourceActualParam);
  s->get_options()->insertAtEnd(option);
  s->get_options()->insertAtEnd(new MEFormularConstantSelectOption);
  return s;
}

// A radio group of two radios: 4 elements.
MEFormularRadioGroupElement *radioGroup() {
  MEFormularRadioGroupElement *g = new MEFormularRadioGroupElement;
  g->get_condition()->insertAtEnd(new MEFormularCondition);
  g->get_elements()->insertAtEnd(new MEFormularRadioElement);
  g->get_elements()->insertAtEnd(new MEFormularRadioElement);
  return g;
}

// 100 + 4 * (90 + 4 + 11) + 5 + 4 components and their parts.
template <class List>
void addComponents(List *components) {
  for (int i = 0; i < 100; ++i) components->insertAtEnd(new MEFrameRef);
  for (int i = 0; i < 4; ++i) {
    components->insertAtEnd(table());
    MEFormular *form = new MEFormular;
    MEWebNodeActualParam *param = new MEWebNodeActualParam;
    param->get_expressions()->insertAtEnd(new MEWebNodeConstantExpression);
    param->get_expressions()->insertAtEnd(new MEWebNodeVariableExpression);
    form->get_actualParams()->insertAtEnd(param);
    if (i == 0) {
      form->get_elements()->insertAtEnd(select());
      form->get_elements()->insertAtEnd(radioGroup());
    }
    components->insertAtEnd(form);
    addListOutputs(components);
  }
}

// 2 + 100 * 3 elements and the components.
MEWebPage *page() {
  MEWebPage *page = new MEWebPage;
  MEFrame *frame = new MEFrame;
  page->get_frame()->insertAtEnd(frame);
  for (int i = 0; i < 100; ++i) {
    MEWebNodeFormalParam *param = new MEWebNodeFormalParam;
    param->get_type()->insertAtEnd(new MEDBString);
    param->get_type()->insertAtEnd(new MEDBInteger);
    page->get_formalParameter()->insertAtEnd(param);
  }
  addComponents(frame->get_components());
  return page;
}

MEGlobalFrame *globalFrame() {
  MEGlobalFrame *global = new MEGlobalFrame;
  addComponents(global->get_components());
  return global;
}

int check(const std::function<void()> &run, int runs) {
  for (int r = 0; r < 10; ++r) run();
  long before = currentKb();
  for (int r = 0; r < runs; ++r) run();
  long after = currentKb();
  const long limitKb = 2048;
  if (before == 0 || after == 0) {
    std::printf("page view memory: no resident size\n");
    return 1;
  }
  if (after - before > limitKb) {
    std::printf(
        "page view memory grew by %ld kB over %d runs (from %ld kB to %ld kB; limit %ld "
        "kB)\n",
        after - before, runs, before, after, limitKb);
    return 1;
  }
  std::printf("page view memory flat over %d runs: %ld kB, then %ld kB\n", runs, before, after);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  Tcl_FindExecutable(argv[0]);
  Tcl_Interp *interp = Tcl_CreateInterp();
  initValueLayer(interp);
  if (Tcl_Eval(interp, rootViewDrawingStubs) != TCL_OK ||
      Tcl_Eval(interp, webPageViewDrawingStubs) != TCL_OK) {
    std::fprintf(stderr, "%s\n", Tcl_GetStringResult(interp));
    return 1;
  }
  initLanguageElementTypes();
  bool checking = argc > 1 && std::string(argv[1]) == "--check";
  int at = checking ? 2 : 1;
  std::function<void()> run;
  if (argc > at && std::string(argv[at]) == "globalFrameView") {
    MEGlobalFrame *global = globalFrame();
    run = [global] { runProcessor_globalFrameView(global); };
    ++at;
  } else {
    MEWebPage *p = page();
    run = [p] { runProcessor_webPageView(p); };
  }
  int runs = argc > at ? std::atoi(argv[at]) : 1000;
  if (runs <= 0) runs = 1000;
  if (checking) return check(run, runs);
  run();
  std::printf("after run 1:    current RSS %ld kB\n", currentKb());
  for (int r = 2; r <= runs; ++r) run();
  std::printf("after run %d: current RSS %ld kB\n", runs, currentKb());
  return 0;
}
