// Memory of the view and dialog processors' runs: one model per processor
// (bench/viewMemory.def lists them) is run through the processor a thousand
// times, each run building the whole tree and releasing the previous one.
// Prints the resident size after the first run and after the last.
//   viewMemory <processor> [runs]
//   viewMemory --check <processor> [runs]
// The check form (run by the test suite) measures the resident size after
// ten warm-up runs and again after `runs` more, and fails (exit status 1)
// when it grew by more than 2 MB. A new processor is one row of
// bench/viewMemory.def and the model function its row names, below.
#include <tcl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "bench/residentSize.h"
#include "model/modelGen.h"
#include "tests/common/elementMakers.h"
#include "tests/common/rootViewStubs.h"
#include "tests/views/dataBaseView/dataBaseViewStubs.h"
#include "tests/views/webPageView/webPageViewStubs.h"

namespace {

using wmtest::addTo;

// One run of a processor over the model its model function made.
using Run = std::function<void()>;

// ---------------------------------------------------------------------------
// The script procedures the runs call beyond the root view's stubs.

const char* const noStubs = "";

// The web page and web action views: reference texts and relative names.
const char* const pageStubs = R"(
proc ::vlDraw::createRefText {element state text options} { return $state }
proc ::vlDraw::getRelativeName {element from} { return name }
)";

// The style-sheet-pair dialog and the style-sheet view.
const char* const styleDialogStubs = R"(
proc ::SpecialDialogView args { return "" }
proc ::getAttributeList {role} { return {color color font-size font-size} }
proc ::c::getRole {role} { return valueCategory }
)";

// The small views and the form-condition dialog.
const char* const smallViewStubs = R"(
proc ::vlDraw::createRefText {element state text options} { return $state }
proc ::vlDraw::createSeparators {element state separators} { return $state }
proc ::vlDraw::getRelativeName {element from} { return name }
proc ::SpecialDialogView {args} {}
if {[info commands ::c::getRole] eq ""} { proc ::c::getRole {role} { return condition } }
)";

// ---------------------------------------------------------------------------
// The models, one function per row of the table.

// 1 + 6 + 4 * 240 + 3 * 15 elements: web pages with their frames and formal
// parameters, roles, global frames.
Run rootViewModel() {
  MERoot* root = new MERoot;
  MEWebApplication* app = new MEWebApplication;
  root->get_webApp()->insertAtEnd(app);
  MERootWebZone* zone = new MERootWebZone;
  app->get_webZone()->insertAtEnd(zone);
  app->get_navigationBar()->insertAtEnd(new MENavigationBar);
  app->get_styleSheet()->insertAtEnd(new MEStyleSheet);
  app->get_meta()->insertAtEnd(new MEMetaInformation);
  app->get_database()->insertAtEnd(new MEDataBase);
  for (int i = 0; i < 240; ++i) {
    MEWebPage* page = new MEWebPage;
    MEFrame* frame = new MEFrame;
    frame->get_components()->insertAtEnd(new MEHeading);
    page->get_frame()->insertAtEnd(frame);
    MEWebNodeFormalParam* param = new MEWebNodeFormalParam;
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
  return [root] { runProcessor_rootView(root); };
}

// A table of 4 columns and 5 rows whose cells hold frames with a paragraph
// of one text: 1 + 4 + 5 * (1 + 4 * 4) elements.
METable* table() {
  METable* t = new METable;
  std::vector<METableColumn*> columns;
  for (int c = 0; c < 4; ++c) columns.push_back(addTo(t->get_columns(), new METableColumn));
  for (int r = 0; r < 5; ++r) {
    METableRow* row = addTo(t->get_rows(), new METableRow);
    for (METableColumn* column : columns) {
      METableCell* cell = addTo(row->get_cells(), new METableCell);
      cell->get_columnRef()->setValue(VLObjectPointer(column));
      MEFrame* frame = addTo(cell->get_content(), new MEFrame);
      MEParagraph* paragraph = addTo(frame->get_components(), new MEParagraph);
      paragraph->get_fragments()->insertAtEnd(new METextFragment);
    }
  }
  return t;
}

// A list output with two parameters and two action connections (one with
// an actual parameter), then a paragraph with two output elements: 11
// elements.
template <class List>
void addListOutputs(List* components) {
  MEListOutputElement* list = addTo(components, new MEListOutputElement);
  for (int i = 0; i < 2; ++i) {
    MEDataSourceActualParam* param =
        addTo(list->get_dataSourceActualParams(), new MEDataSourceActualParam);
    param->get_expressions()->insertAtEnd(new MEWebNodeConstantExpression);
  }
  MEActionConnection* first = addTo(list->get_actionConnections(), new MEActionConnection);
  list->get_actionConnections()->insertAtEnd(new MEActionConnection);
  first->get_actualParams()->insertAtEnd(new MEListOutputActualParam);
  MEParagraph* paragraph = addTo(components, new MEParagraph);
  for (int i = 0; i < 2; ++i) paragraph->get_fragments()->insertAtEnd(new MEOutputElement);
}

// A select with a data-source option of one parameter and a constant
// option: 5 elements.
MEFormularSelectElement* select() {
  MEFormularSelectElement* s = new MEFormularSelectElement;
  s->get_condition()->insertAtEnd(new MEFormularCondition);
  MEFormularDataSourceSelectOption* option =
      addTo(s->get_options(), new MEFormularDataSourceSelectOption);
  option->get_params()->insertAtEnd(new MEDataSourceActualParam);
  s->get_options()->insertAtEnd(new MEFormularConstantSelectOption);
  return s;
}

// A radio group of two radios: 4 elements.
MEFormularRadioGroupElement* radioGroup() {
  MEFormularRadioGroupElement* g = new MEFormularRadioGroupElement;
  g->get_condition()->insertAtEnd(new MEFormularCondition);
  g->get_elements()->insertAtEnd(new MEFormularRadioElement);
  g->get_elements()->insertAtEnd(new MEFormularRadioElement);
  return g;
}

// The components both page views draw: 100 frame references, then four
// times a table, a form with actual parameters (the first with a select
// and a radio group) and list outputs: 100 + 4 * (90 + 4 + 11) + 5 + 4
// elements.
template <class List>
void addComponents(List* components) {
  for (int i = 0; i < 100; ++i) components->insertAtEnd(new MEFrameRef);
  for (int i = 0; i < 4; ++i) {
    components->insertAtEnd(table());
    MEFormular* form = addTo(components, new MEFormular);
    MEWebNodeActualParam* param = addTo(form->get_actualParams(), new MEWebNodeActualParam);
    param->get_expressions()->insertAtEnd(new MEWebNodeConstantExpression);
    param->get_expressions()->insertAtEnd(new MEWebNodeVariableExpression);
    if (i == 0) {
      form->get_elements()->insertAtEnd(select());
      form->get_elements()->insertAtEnd(radioGroup());
    }
    addListOutputs(components);
  }
}

// A page of 2 + 100 * 3 elements (formal parameters with column types) and
// the components.
Run webPageModel() {
  MEWebPage* page = new MEWebPage;
  MEFrame* frame = addTo(page->get_frame(), new MEFrame);
  for (int i = 0; i < 100; ++i) {
    MEWebNodeFormalParam* param = addTo(page->get_formalParameter(), new MEWebNodeFormalParam);
    param->get_type()->insertAtEnd(new MEDBString);
    param->get_type()->insertAtEnd(new MEDBInteger);
  }
  addComponents(frame->get_components());
  return [page] { runProcessor_webPageView(page); };
}

// A global frame of the same components.
Run globalFrameModel() {
  MEGlobalFrame* global = new MEGlobalFrame;
  addComponents(global->get_components());
  return [global] { runProcessor_globalFrameView(global); };
}

MEWebNodeActualParam* actualParam() {
  MEWebNodeActualParam* p = new MEWebNodeActualParam;
  p->get_expressions()->insertAtEnd(new MEWebNodeConstantExpression);
  return p;
}
MEDataSourceActualParam* dataSourceParam() {
  MEDataSourceActualParam* p = new MEDataSourceActualParam;
  p->get_expressions()->insertAtEnd(new MEWebNodeVariableExpression);
  return p;
}
MEActionHandler* handler() {
  MEActionHandler* h = new MEActionHandler;
  h->get_params()->insertAtEnd(actualParam());
  return h;
}

// An action of 1 + 2 * 100 + 13 * 60 + 1 + 2 * 50 elements (1082): formal
// parameters with column types, operations of the three kinds with error
// handlers and parameters, a success page with parameters.
Run webActionModel() {
  MEWebAction* action = new MEWebAction;
  for (int i = 0; i < 100; ++i)
    addTo(action->get_formalParameter(), new MEWebNodeFormalParam)
        ->get_type()
        ->insertAtEnd(new MEDBString);
  for (int i = 0; i < 60; ++i) {
    addTo(action->get_operations(), new MEPHPOperation)->get_errorhandler()->insertAtEnd(handler());
    MEDataBaseOperation* op = addTo(action->get_operations(), new MEDataBaseOperation);
    op->get_errorhandler()->insertAtEnd(handler());
    op->get_params()->insertAtEnd(dataSourceParam());
    addTo(action->get_operations(), new MEDataBaseProjection)
        ->get_params()
        ->insertAtEnd(dataSourceParam());
  }
  MEActionHandler* success = addTo(action->get_successpage(), new MEActionHandler);
  for (int i = 0; i < 50; ++i) success->get_params()->insertAtEnd(actualParam());
  return [action] { runProcessor_webActionView(action); };
}

// A database of about 900 elements: 25 groups of a table with 10 columns, a
// projection filter, a limit, a join and an insert, an update and a delete,
// each with a few elements; the boxes stand apart on a grid.
Run dataBaseModel() {
  MEDataBase* d = new MEDataBase;
  for (int i = 0; i < 25; ++i) {
    VLPoint at(i % 8 * 300, i / 8 * 200);
    MEDataSourceDB* table = addTo(d->get_dataSources(), new MEDataSourceDB);
    table->get_position()->setValue(at);
    for (int c = 0; c < 10; ++c)
      addTo(table->get_columns(), new MEDBColumn)->get_type()->insertAtEnd(new MEDBInteger);
    MEDataSourceProjectionFilter* filter =
        addTo(d->get_dataSources(), new MEDataSourceProjectionFilter);
    filter->get_position()->setValue(at.plus(VLPoint(150, 0)));
    filter->get_sourceDataSource()->setValue(VLObjectPointer(table));
    addTo(filter->get_projectionColumns(), new MEColumnProjection);
    addTo(filter->get_formalParameters(), new MEDataSourceFormalParam);
    MEBinaryExpression* b = addTo(filter->get_condition(), new MEBinaryExpression);
    addTo(b->get_leftOperand(), new MEColumnValueExpression);
    addTo(b->get_rightOperand(), new MEConstantExpression);
    MELimitDataSource* limit = addTo(d->get_dataSources(), new MELimitDataSource);
    limit->get_position()->setValue(at.plus(VLPoint(0, 100)));
    addTo(limit->get_minRow(), new MEConstantExpression);
    MEDataSourceJoin* join = addTo(d->get_dataSources(), new MEDataSourceJoin);
    join->get_position()->setValue(at.plus(VLPoint(150, 100)));
    MEDataSourceInsert* insert = addTo(d->get_dataSourceModifications(), new MEDataSourceInsert);
    insert->get_position()->setValue(at);
    addTo(insert->get_values(), new MEDataSourceValue)
        ->get_expression()
        ->insertAtEnd(new MEConstantExpression);
    MEDataSourceUpdate* update = addTo(d->get_dataSourceModifications(), new MEDataSourceUpdate);
    update->get_position()->setValue(at.plus(VLPoint(150, 0)));
    addTo(update->get_conditions(), new MEUnaryExpression);
    MEDataSourceDelete* del = addTo(d->get_dataSourceModifications(), new MEDataSourceDelete);
    del->get_position()->setValue(at.plus(VLPoint(0, 100)));
  }
  return [d] { runProcessor_dataBaseView(d); };
}

void setText(ObservedType* role, const char* text) { role->setValue(VLString(text)); }

LanguageObject* valueOfKind(int k) {
  switch (k % 8) {
    case 0: {
      MESizeValue* v = new MESizeValue;
      setText(v->get_value(), "12");
      setText(v->get_measure(), "pt");
      return v;
    }
    case 1: {
      MEColorValue* v = new MEColorValue;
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

MEStyleSheetPair* pairOfKind(int k) {
  MEStyleSheetPair* pair = new MEStyleSheetPair;
  setText(pair->get_category(), k % 2 ? "Custom" : "Font");
  setText(pair->get_attribute(), "font-size");
  pair->get_value()->insertAtEnd(valueOfKind(k));
  return pair;
}

// One pair with a size value.
Run styleSheetPairModel() {
  MEStyleSheetPair* pair = pairOfKind(0);
  return [pair] { runProcessor_sspDlg(pair); };
}

// A sheet of 1 + 40 blocks + 200 pairs + 200 values (every kind of value).
Run styleSheetModel() {
  MEStyleSheet* s = new MEStyleSheet;
  for (int b = 0; b < 20; ++b) {
    MECustomStyleSheetBlock* custom = addTo(s->get_custom(), new MECustomStyleSheetBlock);
    MEHtmlStyleSheetBlock* html = addTo(s->get_default(), new MEHtmlStyleSheetBlock);
    for (int p = 0; p < 5; ++p) {
      custom->get_pairs()->insertAtEnd(pairOfKind(b + p));
      html->get_pairs()->insertAtEnd(pairOfKind(b + p + 3));
    }
  }
  return [s] { runProcessor_stylesheetView(s); };
}

// The small views and the form-condition dialog: one element with some
// hundreds of parts.
const int parts = 300;

Run metaInformationModel() {
  MEMetaInformation* meta = new MEMetaInformation;
  for (int i = 0; i < parts; ++i) meta->get_elements()->insertAtEnd(new MEMetaInformationElement);
  return [meta] { runProcessor_metaInformation(meta); };
}

Run navigationBarModel() {
  MENavigationBar* bar = new MENavigationBar;
  for (int i = 0; i < parts; ++i) bar->get_elements()->insertAtEnd(new MENavigationBarElement);
  return [bar] { runProcessor_navigationBarView(bar); };
}

// A select option's actual parameters, every other one with an expression.
Run selectOptionModel() {
  MEFormularDataSourceSelectOption* option = new MEFormularDataSourceSelectOption;
  for (int i = 0; i < parts; ++i) {
    MEDataSourceActualParam* param = addTo(option->get_params(), new MEDataSourceActualParam);
    if (i % 2) param->get_expressions()->insertAtEnd(new MEWebNodeConstantExpression);
  }
  return [option] { runProcessor_dbSelectView(option); };
}

Run formConditionModel() {
  MEFormularCondition* condition = new MEFormularCondition;
  for (int i = 0; i < parts; ++i)
    condition->get_params()->insertAtEnd(new MEFormularConditionActualParam);
  return [condition] { runProcessor_fcDlg(condition); };
}

// ---------------------------------------------------------------------------
// The table and the measurement.

struct Processor {
  const char* name;
  const char* label;
  const char* stubs;
  Run (*model)();
};

const Processor processors[] = {
#define WM_MEMORY_VIEW(processor, label, stubs, model) {#processor, label, stubs, model},
#include "bench/viewMemory.def"
};

const Processor* processorNamed(const std::string& name) {
  for (const Processor& p : processors)
    if (name == p.name) return &p;
  return nullptr;
}

int check(const Processor& p, const Run& run, int runs) {
  for (int r = 0; r < 10; ++r) run();
  long before = currentKb();
  for (int r = 0; r < runs; ++r) run();
  long after = currentKb();
  const long limitKb = 2048;
  if (before == 0 || after == 0) {
    std::printf("%s memory: no resident size\n", p.label);
    return 1;
  }
  if (after - before > limitKb) {
    std::printf("%s memory grew by %ld kB over %d runs (from %ld kB to %ld kB; limit %ld kB)\n",
                p.label, after - before, runs, before, after, limitKb);
    return 1;
  }
  std::printf("%s memory flat over %d runs: %ld kB, then %ld kB\n", p.label, runs, before, after);
  return 0;
}

int usage() {
  std::string names;
  for (const Processor& p : processors) names += std::string(names.empty() ? "" : "|") + p.name;
  std::fprintf(stderr, "usage: viewMemory [--check] %s [runs]\n", names.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Tcl_FindExecutable(argv[0]);
  Tcl_Interp* interp = Tcl_CreateInterp();
  initValueLayer(interp);
  int at = 1;
  const bool checking = argc > at && std::string(argv[at]) == "--check";
  if (checking) ++at;
  const Processor* p = processorNamed(argc > at ? argv[at++] : "");
  if (!p) return usage();
  int runs = argc > at ? std::atoi(argv[at]) : 1000;
  if (runs <= 0) runs = 1000;
  for (const char* stubs : {rootViewDrawingStubs, p->stubs}) {
    if (Tcl_Eval(interp, stubs) != TCL_OK) {
      std::fprintf(stderr, "%s\n", Tcl_GetStringResult(interp));
      return 1;
    }
  }
  installProcessorHooks();
  initLanguageElementTypes();
  try {
    Run run = p->model();
    if (checking) return check(*p, run, runs);
    run();
    std::printf("after run 1:    current RSS %ld kB\n", currentKb());
    for (int r = 2; r <= runs; ++r) run();
    std::printf("after run %d: current RSS %ld kB\n", runs, currentKb());
  } catch (const VLString& e) {
    std::fprintf(stderr, "%s\n", e.getString());
    return 1;
  }
  return 0;
}
