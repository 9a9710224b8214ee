// tree_test.cpp -- the code generator's tree as the model's builders make it:
// cells by element class, empty lists, chain rules over the wrapped class,
// and the fatal reports of subtrees that fit no symbol, which fail the run
// and leave the processor ready for the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/modelTestEnv.h"
#include "codegen/frame.h"
#include "codegen/templates.h"
#include "runtime/fatal.h"

namespace {

using namespace codeGen;

std::vector<std::string> cellRules(NODEPTR list) {
  std::vector<std::string> out;
  for (NODEPTR c = static_cast<_ListNode*>(list)->_desc1; c; c = static_cast<_Cell*>(c)->_next)
    out.push_back(_RuleName[c->_prod]);
  return out;
}

// The report text of the fatal failure f raises ("" for none).
template <class F>
std::string fatalText(F f) {
  try {
    RunScope run;
    f();
  } catch (const rt::FatalError& e) {
    return e.what();
  }
  return "";
}

TEST(CodeGenTree, CellsFollowTheElementsClasses) {
  MEFrame* frame = new MEFrame;
  frame->get_components()->insertAtEnd(new MEFrameRef);
  frame->get_components()->insertAtEnd(new METable);
  frame->get_components()->insertAtEnd(new MEFrameRef);
  RunScope run;
  NODEPTR n = frame->buildTree_codeGen();
  ASSERT_EQ(n->_prod, Rule::pcodeGen_Frame);
  NODEPTR list = static_cast<_TPpcodeGen_Frame*>(n)->_desc1;
  EXPECT_EQ(cellRules(list),
            (std::vector<std::string>{
                "pcodeGen_Frame_components_elem1", "pcodeGen_Frame_components_elem4",
                "pcodeGen_Frame_components_elem1", "pcodeGen_Frame_components_end"}));
  NODEPTR table =
      static_cast<_Cell*>(static_cast<_Cell*>(static_cast<_ListNode*>(list)->_desc1)->_next)->_elem;
  EXPECT_EQ(_RuleName[table->_prod], std::string("pcodeGen_Table"));
  // A table without columns: its columns list holds only the end cell.
  EXPECT_EQ(cellRules(static_cast<_TPpcodeGen_Table*>(table)->_desc3),
            std::vector<std::string>{"pcodeGen_Table_columns_end"});
}

TEST(CodeGenTree, ChainRulesStandOverTheWrappedClass) {
  struct Case {
    MEDBColumnType* type;
    const char* chain;
    int num;
  };
  const Case cases[] = {
      {new MEDBBlob, "pcodeGen_DBColumn_type_DBBlob", Rule::pcodeGen_DBColumn_type_DBBlob},
      {new MEDBString, "pcodeGen_DBColumn_type_DBString", Rule::pcodeGen_DBColumn_type_DBString}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain);
    MEDBColumn* column = new MEDBColumn;
    column->get_type()->insertAtEnd(c.type);
    RunScope run;
    NODEPTR n = column->buildTree_codeGen();
    NODEPTR chain = static_cast<_TPpcodeGen_DBColumn*>(n)->_desc2;
    EXPECT_EQ(_RuleName[chain->_prod], std::string(c.chain));
    EXPECT_EQ(chain->_prod, c.num);
    EXPECT_EQ(static_cast<_ChainNode*>(chain)->_desc1->_prod, c.type->buildTree_codeGen()->_prod);
  }
}

// The report texts of subtrees that fit no symbol, and a run after them.
TEST(CodeGenTree, MisfitsAreFatalAndTheNextRunWorks) {
  MEDataSourceValue* value = new MEDataSourceValue;
  MEWebNodeConstantExpression* webNode = new MEWebNodeConstantExpression;
  MEWebRole* role = new MEWebRole;
  EXPECT_EQ(fatalText([&] {
              MkpcodeGen_DataSourceValue(nullptr, value, MkpcodeGen_DataSourceValue_column(nullptr),
                                         webNode->buildTree_codeGen());
            }),
            "RULE pcodeGen_DataSourceValue: root of subtree no. 2 can not be made a "
            "codeGen_DataSourceValue_expression node ");
  EXPECT_EQ(fatalText([&] {
              NODEPTR insert = (new MEDataSourceInsert)->buildTree_codeGen();
              MkpcodeGen_DataBase_dataSources(
                  nullptr, MkpcodeGen_DataBase_dataSources_concat(nullptr, nullptr, insert));
            }),
            "a pcodeGen_DataBase_dataSources list element node can not be generated ");
  EXPECT_EQ(fatalText([&] {
              MkpcodeGen_WebApplication(
                  nullptr, new MEWebApplication, MkpcodeGen_WebApplication_name(nullptr),
                  (new MERootWebZone)->buildTree_codeGen(),
                  (new MENavigationBar)->buildTree_codeGen(),
                  (new MEStyleSheet)->buildTree_codeGen(),
                  MkpcodeGen_WebApplication_frames(nullptr, nullptr),
                  (new MEMetaInformation)->buildTree_codeGen(), role->buildTree_codeGen(),
                  MkpcodeGen_WebApplication_roles(nullptr, nullptr),
                  MkpcodeGen_WebApplication_linksExtern(nullptr, nullptr),
                  MkpcodeGen_WebApplication_imagePath(nullptr));
            }),
            "RULE pcodeGen_WebApplication: root of subtree no. 7 can not be made a "
            "codeGen_WebApplication_database node ");
  MEDBColumn* column = new MEDBColumn;
  column->get_type()->insertAtEnd(new MEDBInteger);
  RunScope run;
  EXPECT_EQ(column->buildTree_codeGen()->_prod, Rule::pcodeGen_DBColumn);
}

// A visit of the test's own in one table slot for the length of a scope.
struct StandIn {
  VisitTable& table;
  int rule;
  VisitProc saved;
  StandIn(VisitTable& t, int r, VisitProc p) : table(t), rule(r), saved(t[r]) { t.set(r, p); }
  ~StandIn() { table.set(rule, saved); }
};
int tableNumber = 0;
void tableText(NODEPTR, const rt::Out& out) {
  out.put<VLString>(0, VLString("name"));
  out.put<WovNode>(1, WovAsIs(keepText(("T" + std::to_string(++tableNumber)).c_str())));
}
void textOf(const char* text, const rt::Out& out) { out.put<WovNode>(0, WovAsIs(text)); }

// Every cell of the data sources counts the sources from itself on and keeps
// the tables' entries from itself on, one after the other.
TEST(CodeGenLists, DataSourceCellsCountAndCollectTheTables) {
  MEDataBase* db = new MEDataBase;
  db->get_dataSources()->insertAtEnd(new MEDataSourceDB);
  db->get_dataSources()->insertAtEnd(new MEDataSourceJoin);
  db->get_dataSources()->insertAtEnd(new MEDataSourceDB);
  StandIn table(VS1MAP, Rule::pcodeGen_DataSourceDB, tableText);
  StandIn join(VS1MAP, Rule::pcodeGen_DataSourceJoin, [](NODEPTR, const rt::Out&) {});
  tableNumber = 0;
  RunScope run;
  NODEPTR list = static_cast<_TPpcodeGen_DataBase*>(db->buildTree_codeGen())->_desc7;
  rt::Provide<VLObjectPointer> handle(enclosingHandle, nullptr);
  Visit(VS1MAP, list);
  std::vector<std::string> cells;
  for (NODEPTR c = static_cast<_ListNode*>(list)->_desc1; c; c = static_cast<_Cell*>(c)->_next) {
    auto* cell = static_cast<_TCpcodeGen_DataBase_dataSources*>(c);
    cells.push_back(std::to_string(cell->count) + " " + wovText(cell->text));
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"3 T1T2", "2 T2", "1 T2", "0 "}));
  int count = -1;
  WovNode text = nullptr;
  Visit(VS2MAP, list, &count, &text);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(wovText(text), "T1T2");
}

// A page's frame in the second visit: a paragraph gets its first visit, a
// heading gives what its first visit left, a table its second visit; the
// texts stand in the order of the model.
TEST(CodeGenLists, FrameComponentsInTheSecondVisit) {
  MEFrame* frame = new MEFrame;
  frame->get_components()->insertAtEnd(new MEHeading);
  frame->get_components()->insertAtEnd(new MEParagraph);
  frame->get_components()->insertAtEnd(new METable);
  StandIn paragraph(VS1MAP, Rule::pcodeGen_Paragraph,
                    [](NODEPTR, const rt::Out& out) { textOf("paragraph", out); });
  StandIn table(VS2MAP, Rule::pcodeGen_Table,
                [](NODEPTR, const rt::Out& out) { textOf("table", out); });
  StandIn heading(VS1MAP, Rule::pcodeGen_Heading, [](NODEPTR n, const rt::Out&) {
    static_cast<_TPpcodeGen_Heading*>(n)->text = WovAsIs("heading");
  });
  RunScope run;
  NODEPTR list = static_cast<_TPpcodeGen_Frame*>(frame->buildTree_codeGen())->_desc1;
  rt::Provide<VLObjectPointer> handle(enclosingHandle, nullptr);
  Visit(VS1MAP, list);
  WovNode text = nullptr;
  Visit(VS2MAP, list, &text);
  EXPECT_EQ(wovText(text), "heading\nparagraph\ntable\n");
}

}  // namespace
