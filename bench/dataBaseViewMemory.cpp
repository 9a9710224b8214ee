// Memory of the database view's runs: a database of about 900
// elements (tables with columns, projection filters with projections and
// conditions, limits, joins, inserts, updates and deletes with their values)
// is run through the database view a thousand times, each run building the
// whole tree and releasing the previous one.
//   dataBaseViewMemory [runs]
//   dataBaseViewMemory --check [runs]
// The check form (run by the test suite) measures the resident size after
// ten warm-up runs and again after `runs` more, and fails (exit status 1)
// when it grew by more than 2 MB.
#include <tcl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/modelGen.h"
#include "tests/views/dataBaseView/dataBaseViewStubs.h"
#include "views/dataBaseView/frame.h"

namespace {

long currentKb() {
  long pages = 0, resident = 0;
  if (FILE *f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

template <class T>
T *addTo(AggregateRelation *role, T *e) {
  role->insertAtEnd(e);
  return e;
}

// 25 groups of a table with 10 columns, a projection filter, a limit, a
// join and an insert, an update and a delete, each with a few elements; the
// boxes stand apart on a grid.
MEDataBase *model() {
  MEDataBase *d = new MEDataBase;
  for (int i = 0; i < 25; ++i) {
    VLPoint at(i % 8 * 300, i / 8 * 200);
    MEDataSourceDB *table = addTo(d->get_dataSources(), new MEDataSourceDB);
    table->get_position()->setValue(at);
    for (int c = 0; c < 10; ++c)
      addTo(table->get_columns(), new MEDBColumn)->get_type()->insertAtEnd(new MEDBInteger);
    MEDataSourceProjectionFilter *filter =
        addTo(d->get_dataSources(), new MEDataSourceProjectionFilter);
    filter->get_position()->setValue(at.plus(VLPoint(150, 0)));
    filter->get_sourceDataSource()->setValue(VLObjectPointer(table));
    addTo(filter->get_projectionColumns(), new MEColumnProjection);
    addTo(filter->get_formalParameters(), new MEDataSourceFormalParam);
    MEBinaryExpression *b = addTo(filter->get_condition(), new MEBinaryExpression);
    addTo(b->get_leftOperand(), new MEColumnValueExpression);
    addTo(b->get_rightOperand(), new MEConstantExpression);
    MELimitDataSource *limit = addTo(d->get_dataSources(), new MELimitDataSource);
    limit->get_position()->setValue(at.plus(VLPoint(0, 100)));
    addTo(limit->get_minRow(), new MEConstantExpression);
    MEDataSourceJoin *join = addTo(d->get_dataSources(), new MEDataSourceJoin);
    join->get_position()->setValue(at.plus(VLPoint(150, 100)));
    MEDataSourceInsert *insert = addTo(d->get_dataSourceModifications(), new MEDataSourceInsert);
    insert->get_position()->setValue(at);
    addTo(insert->get_values(), new MEDataSourceValue)
        ->get_expression()
        ->insertAtEnd(new MEConstantExpression);
    MEDataSourceUpdate *update = addTo(d->get_dataSourceModifications(), new MEDataSourceUpdate);
    update->get_position()->setValue(at.plus(VLPoint(150, 0)));
    addTo(update->get_conditions(), new MEUnaryExpression);
    MEDataSourceDelete *del = addTo(d->get_dataSourceModifications(), new MEDataSourceDelete);
    del->get_position()->setValue(at.plus(VLPoint(0, 100)));
  }
  return d;
}

int check(MEDataBase *d, int runs) {
  for (int r = 0; r < 10; ++r) runProcessor_dataBaseView(d);
  long before = currentKb();
  for (int r = 0; r < runs; ++r) runProcessor_dataBaseView(d);
  long after = currentKb();
  const long limitKb = 2048;
  if (before == 0 || after == 0) {
    std::printf("database view memory: no resident size\n");
    return 1;
  }
  if (after - before > limitKb) {
    std::printf(
        "database view memory grew by %ld kB over %d runs (from %ld kB to %ld kB; limit %ld "
        "kB)\n",
        after - before, runs, before, after, limitKb);
    return 1;
  }
  std::printf("database view memory flat over %d runs: %ld kB, then %ld kB\n", runs, before, after);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  Tcl_FindExecutable(argv[0]);
  Tcl_Interp *interp = Tcl_CreateInterp();
  initValueLayer(interp);
  for (const char *stubs : {rootViewDrawingStubs, dataBaseViewDrawingStubs}) {
    if (Tcl_Eval(interp, stubs) != TCL_OK) {
      std::fprintf(stderr, "%s\n", Tcl_GetStringResult(interp));
      return 1;
    }
  }
  initLanguageElementTypes();
  MEDataBase *d = model();
  if (argc > 1 && std::string(argv[1]) == "--check") {
    int runs = argc > 2 ? std::atoi(argv[2]) : 1000;
    return check(d, runs > 0 ? runs : 1000);
  }
  int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
  runProcessor_dataBaseView(d);
  std::printf("after run 1:    current RSS %ld kB\n", currentKb());
  for (int r = 2; r <= runs; ++r) runProcessor_dataBaseView(d);
  std::printf("after run %d: current RSS %ld kB\n", runs, currentKb());
  return 0;
}
