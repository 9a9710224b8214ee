// The database view's tree: its tables against the counts and anchors of its
// design and against the builder rows, the trees that runs build
// (every element kind, empty lists, long lists in model order) and a subtree
// that fits no symbol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/fatal.h"
#include "tcl/commandFrame.h"
#include "tests/views/common/treeTests.h"
#include "tests/common/elementMakers.h"
#include "tests/views/dataBaseView/dataBaseViewStubs.h"
#include "views/dataBaseView/frame.h"

namespace db = dataBaseView;

namespace {

using wmtest::addTo;

// The kinds of the rules, counted from the grammar table.
struct Counts {
  int symbols = 0, listSymbols = 0, classes = 0, leaves = 0, lists = 0, cells = 0, rules = 0;
};
Counts grammarCounts() {
  Counts c;
#define WM_SYMBOL(name) ++c.symbols;
#define WM_CHAIN_SYMBOL(name) ++c.listSymbols;
#define WM_CLASS(rule, lhs, visits, MEClass, members, ...) ++c.classes;
#define WM_LEAF(rule, lhs, visits, members) ++c.leaves;
#define WM_LIST(rule, lhs, visits, members, chainSym, endRule) ++c.lists;
#define WM_CELL(rule, list, visits, elemSym) ++c.cells;
#define WM_RULE(rule, lhs, visits, members, ...) ++c.rules;
#define WM_FRAME_GRAMMAR "views/dataBaseView/grammar.def"
#include "runtime/frameGrammar.inc"
#undef WM_FRAME_GRAMMAR
  return c;
}

TEST(DataBaseViewTables, CountsOfRulesSymbolsAndTables) {
  Counts c = grammarCounts();
  EXPECT_EQ(db::Rule::_COUNT, 239);
  EXPECT_EQ(db::Sym::_COUNT, 149);
  EXPECT_EQ(c.symbols, 127);
  EXPECT_EQ(c.listSymbols, 22);
  // 28 class rules, 68 leaves, 22 lists with their 22 ends and 89 cells, the
  // seven connections, the limit's row range and the two roots.
  EXPECT_EQ(c.classes, 28);
  EXPECT_EQ(c.leaves, 68);
  EXPECT_EQ(c.lists, 22);
  EXPECT_EQ(c.cells, 89);
  EXPECT_EQ(c.rules, 10);
  EXPECT_EQ(db::VS1MAP.size(), 239u);
  EXPECT_EQ(db::VS2MAP.size(), 221u);
  EXPECT_EQ(db::VS3MAP.size(), 41u);
  EXPECT_EQ(db::VS4MAP.size(), 8u);
}

TEST(DataBaseViewTables, NumbersAndLeftHandSidesOfTheNamedRules) {
  struct {
    int rule;
    const char* name;
    int lhs;
  } anchors[] = {
      {0, "pdataBaseView_DataBase_dataSources_end", 147},
      {1, "pdataBaseView_DataBase_dataSources_elem_DataSourceDB", 147},
      {5, "pdataBaseView_DataSourceJoin", 82},
      {7, "pdataBaseView_DataSourceProjectionFilter", 64},
      {9, "pdataBaseView_DataSourceDB_columns_end", 146},
      {21, "pdataBaseView_DataSourceDB_columns_elem_DBColumn", 146},
      {31, "pdataBaseView_DataBase_dataSources", 123},
      {40, "pdataBaseView_DBColumn", 2},
      {51, "pdataBaseView_DBColumn_type_end", 127},
      {76, "pdataBaseView_DataSourceProjectionFilter_condition_elem_BinaryExpression", 135},
      {81, "pdataBaseView_DataSourceProjectionFilter_condition_elem_ComputationExpression", 135},
      {123, "pdataBaseView_DBColumn_type_elem_DBBlob", 127},
      {152, "pdataBaseView_LimitDataSource_condition", 75},
      {150, "pdataBaseView_LimitDataSource_sourceDataSouce", 81},
      {206, "pdataBaseView_BinaryExpression", 29},
      {228, "pdataBaseView_DataBase", 1},
      {236, "pdataBaseView_DataSourceProjectionFilter_connection", 69},
      {237, "pVIEWROOT_dataBaseView", 0},
      {238, "pVIEWROOT_dataBaseView_empty", 0},
  };
  for (auto a : anchors) {
    EXPECT_STREQ(db::_RuleName[a.rule], a.name);
    EXPECT_EQ(db::LHSMAP[a.rule], a.lhs) << a.name;
  }
  EXPECT_STREQ(db::_SymbolName[148], "dataBaseView_DataBase_dataSourceModifications_list");
  // Rules 0-7 have four visits, 8-40 three, 41-220 two, 221-238 one.
  for (int r = 0; r < db::Rule::_COUNT; ++r)
    EXPECT_EQ(db::_VisitCount[r], r <= 7 ? 4 : r <= 40 ? 3 : r <= 220 ? 2 : 1) << r;
}

// The class rows against the builder rows: every dataBaseView
// builder has its class rule, for the same model class, with the same
// children.
TEST(DataBaseViewTables, ClassRowsMatchTheBuilderTable) {
  WM_EXPECT_CLASS_ROWS_FIT(db);
  EXPECT_EQ(wmtest::builderCount("dataBaseView"), 28);
}

// ---------------------------------------------------------------------------
// Trees.

WM_TREE_DUMP_OF(dataBaseView, DataBase)

// One element of every kind the view shows.
MEDataBase* fullModel() {
  MEDataBase* d = new MEDataBase;
  MEDataSourceDB* table = addTo(d->get_dataSources(), new MEDataSourceDB);
  MEDBColumn* column = addTo(table->get_columns(), new MEDBColumn);
  column->get_type()->insertAtEnd(new MEDBString);
  for (GeneratedLanguageObject* t : std::vector<GeneratedLanguageObject*>{
           new MEDBInteger, new MEDBFloat, new MEDBDouble, new MEDBBigInt, new MEDBDate,
           new MEDBTimeStamp, new MEDBBoolean, new MEDBBlob})
    addTo(table->get_columns(), new MEDBColumn)->get_type()->insertAtEnd(t);
  MEDataSourceProjectionFilter* filter =
      addTo(d->get_dataSources(), new MEDataSourceProjectionFilter);
  addTo(filter->get_formalParameters(), new MEDataSourceFormalParam)
      ->get_type()
      ->insertAtEnd(new MEDBInteger);
  addTo(filter->get_projectionColumns(), new MEColumnProjection);
  addTo(filter->get_projectionColumns(), new MEComputationProjection);
  MEBinaryExpression* binary = addTo(filter->get_condition(), new MEBinaryExpression);
  MEUnaryExpression* unary = addTo(binary->get_leftOperand(), new MEUnaryExpression);
  addTo(unary->get_operand(), new MEColumnValueExpression);
  addTo(binary->get_rightOperand(), new MEParameterValueExpression);
  MELimitDataSource* limit = addTo(d->get_dataSources(), new MELimitDataSource);
  addTo(limit->get_minRow(), new MEConstantExpression);
  addTo(limit->get_maxRow(), new MEComputationExpression);
  addTo(d->get_dataSources(), new MEDataSourceJoin);
  MEDataSourceInsert* insert = addTo(d->get_dataSourceModifications(), new MEDataSourceInsert);
  addTo(insert->get_values(), new MEDataSourceValue)
      ->get_expression()
      ->insertAtEnd(new MEConstantExpression);
  MEDataSourceUpdate* update = addTo(d->get_dataSourceModifications(), new MEDataSourceUpdate);
  addTo(update->get_conditions(), new MEConstantExpression);
  addTo(update->get_formalParams(), new MEDataSourceFormalParam);
  MEDataSourceDelete* del = addTo(d->get_dataSourceModifications(), new MEDataSourceDelete);
  addTo(del->get_conditions(), new MEBinaryExpression);
  return d;
}

TEST(DataBaseViewTree, EveryElementKindBuilds) {
  const std::string dump = dumpOf(fullModel());
  int classRules = 0;
#define WM_CLASS(rule, lhs, visits, MEClass, members, ...) \
  ++classRules;                                            \
  EXPECT_NE(dump.find(" " #rule "\n"), std::string::npos) << #rule;
#define WM_FRAME_GRAMMAR "views/dataBaseView/grammar.def"
#include "runtime/frameGrammar.inc"
#undef WM_FRAME_GRAMMAR
  EXPECT_EQ(classRules, 28);
  // The data sources in model order, then the end of their list.
  auto at = [&](const char* rule) { return dump.find(std::string(" ") + rule + "\n"); };
  EXPECT_LT(at("pdataBaseView_DataBase_dataSources_elem_DataSourceDB"),
            at("pdataBaseView_DataBase_dataSources_elem_DataSourceProjectionFilter"));
  EXPECT_LT(at("pdataBaseView_DataBase_dataSources_elem_DataSourceProjectionFilter"),
            at("pdataBaseView_DataBase_dataSources_elem_LimitDataSource"));
  EXPECT_LT(at("pdataBaseView_DataBase_dataSources_elem_DataSourceJoin"),
            at("pdataBaseView_DataBase_dataSources_end"));
  // A join builds its two connections whether or not its data sources are set.
  EXPECT_NE(at("pdataBaseView_DataSourceJoin_connection1"), std::string::npos);
  EXPECT_NE(at("pdataBaseView_DataSourceJoin_connection2"), std::string::npos);
}

// Roles without elements give lists of their end cell alone, the '!' roles
// (condition, rows, operands) too: nothing is required.
TEST(DataBaseViewTree, EmptyRolesGiveEmptyLists) {
  MEDataBase* d = new MEDataBase;
  addTo(d->get_dataSources(), new MEDataSourceProjectionFilter);
  addTo(d->get_dataSources(), new MELimitDataSource);
  addTo(d->get_dataSourceModifications(), new MEDataSourceInsert);
  const std::string dump = dumpOf(d);
  for (const char* end :
       {"pdataBaseView_DataSourceProjectionFilter_formalParameters_end",
        "pdataBaseView_DataSourceProjectionFilter_projectionColumns_end",
        "pdataBaseView_DataSourceProjectionFilter_condition_end",
        "pdataBaseView_LimitDataSource_minRow_end", "pdataBaseView_LimitDataSource_maxRow_end",
        "pdataBaseView_DataSourceInsert_values_end"}) {
    std::string::size_type at = dump.find(std::string(end) + "\n");
    ASSERT_NE(at, std::string::npos) << end;
    // The end directly follows its list node.
    std::string list(end, std::strlen(end) - 4);
    EXPECT_NE(dump.rfind(list + "\n", at), std::string::npos) << end;
  }
  EXPECT_EQ(dumpOf(new MEDataBase).find("_elem_"), std::string::npos);
}

// A long list is built and dumped in order, without recursion as deep as it.
TEST(DataBaseViewTree, LongListInModelOrder) {
  MEDataBase* d = new MEDataBase;
  MEDataSourceDB* table = addTo(d->get_dataSources(), new MEDataSourceDB);
  const int n = 20000;
  for (int i = 0; i < n; ++i) addTo(table->get_columns(), new MEDBColumn);
  const std::string dump = dumpOf(d);
  const std::string cell =
      "            pdataBaseView_DataSourceDB_columns_elem_DBColumn\n"
      "              pdataBaseView_DBColumn\n"
      "                pdataBaseView_DBColumn_name\n"
      "                pdataBaseView_DBColumn_keyword1\n"
      "                pdataBaseView_DBColumn_type\n"
      "                  pdataBaseView_DBColumn_type_end\n";
  wmtest::expectRunThen(dump, cell, n, "            pdataBaseView_DataSourceDB_columns_end\n");
}

void defineDrawingStubs() {
  tclEval(rootViewDrawingStubs);
  tclEval(dataBaseViewDrawingStubs);
}

TEST(DataBaseViewTree, RunsOnTheModelWork) {
  defineDrawingStubs();
  MEDataBase* d = fullModel();
  EXPECT_EQ(thrownText([&] { runProcessor_dataBaseView(d); }), "");
  EXPECT_EQ(thrownText([&] { runProcessor_dataBaseView(d); }), "");
  EXPECT_FALSE(db::Running());
}

// A reference to an element that was destroyed, in a join's header and in a
// projection's line, reads as unset: the runs work, and the references can
// be set again through the model.
TEST(DataBaseViewTree, AReferenceToADestroyedElementReadsAsUnset) {
  defineDrawingStubs();
  MEDataBase* d = new MEDataBase;
  MEDataSourceDB* table = addTo(d->get_dataSources(), new MEDataSourceDB);
  MEDBColumn* column = addTo(table->get_columns(), new MEDBColumn);
  MEDataSourceJoin* join = addTo(d->get_dataSources(), new MEDataSourceJoin);
  join->get_columnRef1()->setValue(VLObjectPointer(column));
  MEDataSourceProjectionFilter* filter =
      addTo(d->get_dataSources(), new MEDataSourceProjectionFilter);
  MEColumnProjection* projection = addTo(filter->get_projectionColumns(), new MEColumnProjection);
  projection->get_column()->setValue(VLObjectPointer(column));
  EXPECT_EQ(thrownText([&] {
              column->extract();
              delete column;
            }),
            "");
  for (ObservedRef* r : {join->get_columnRef1(), projection->get_column()})
    EXPECT_EQ(r->getRef(), nullptr);
  EXPECT_EQ(thrownText([&] { runProcessor_dataBaseView(d); }), "");
  EXPECT_FALSE(db::Running());
  // Set again through the model, as any reference.
  MEDBColumn* again = addTo(table->get_columns(), new MEDBColumn);
  for (ObservedRef* r : {join->get_columnRef1(), projection->get_column()})
    EXPECT_EQ(thrownText([&] { r->setValue(VLObjectPointer(again)); }), "");
  EXPECT_EQ(again->getReferers().size(), 2u);
  EXPECT_EQ(thrownText([&] { runProcessor_dataBaseView(d); }), "");
}

// A subtree that fits no symbol, inside a command as the start command runs
// one: the report on standard error, the command's error, the tree released,
// and the next run of the model works.
// A column whose type list stands where its name belongs.
db::NODEPTR misfitChild(GeneratedLanguageObject*) {
  db::NODEPTR empty = db::MkpdataBaseView_DBColumn_type(nullptr, nullptr);
  return db::MkpdataBaseView_DBColumn(nullptr, nullptr, empty,
                                      db::MkpdataBaseView_DBColumn_keyword1(nullptr), empty);
}
// A column's type list given a name leaf as its element.
db::NODEPTR misfitElement(GeneratedLanguageObject*) {
  return db::MkpdataBaseView_DBColumn_type(nullptr, db::MkpdataBaseView_DBColumn_name(nullptr));
}
TEST(DataBaseViewTree, AMisfitFailsTheCommandAndTheNextRunWorks) {
  defineDrawingStubs();
  wmtest::expectMisfitsFailTheCommand<db::NODEPTR_struct, MEDataBase>(
      db::hooks, runProcessor_dataBaseView, db::Running, db::TreeSpace, fullModel(),
      {{misfitChild,
        "RULE pdataBaseView_DBColumn: root of subtree no. 1 can not be made a "
        "dataBaseView_DBColumn_name node "},
       {misfitElement, "a pdataBaseView_DBColumn_type list element node can not be generated "}});
}

}  // namespace
