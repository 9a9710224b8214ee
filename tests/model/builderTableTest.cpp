// The builder rows the build writes from the grammars' class rows: they agree
// with the metamodel (types, role kinds and marks), and the builder bodies
// expanded from them build the subtrees in rule order, here with stand-in
// rule constructors.
#include "tests/model/modelTestEnv.h"

#include "model/MacroTools.h"

#include <map>
#include <set>
#include <type_traits>

namespace {

template <class N>
std::string joined() {
  return "";
}
template <class N, class... K>
std::string joined(N* first, K... rest) {
  std::string tail = joined<N>(rest...);
  return text(first) + (tail.empty() && sizeof...(rest) == 0 ? "" : "," + tail);
}

// Stand-in constructors for one processor, from its rows: every node is the
// text of its rule or leaf with its children.
// A role's child gets the leaf's and the list's (the builder calls those of
// its kind).
#define WM_STANDIN_CHILD(P, T, r)                                      \
  inline N* Mkp##P##_##T##_##r(std::nullptr_t) { return node<N>(#r); } \
  inline N* Mkp##P##_##T##_##r##_concat(std::nullptr_t, N* l, N* x) {  \
    return node<N>(l ? text(l) + "," + text(x) : text(x));             \
  }                                                                    \
  inline N* Mkp##P##_##T##_##r(std::nullptr_t, N* l) {                 \
    return node<N>("[" + (l ? text(l) : "") + "]");                    \
  }
#define WM_STANDIN_SYMBOL(P, T, s) \
  inline N* Mkp##s(std::nullptr_t) { return node<N>(#s); }
#define WM_STANDIN_NODE(P, T, rule, ...)               \
  __VA_ARGS__ template <class... K>                    \
  N* Mk##rule(std::nullptr_t, K... k) {                \
    return node<N>(#rule "(" + joined<N>(k...) + ")"); \
  }
#define WM_STANDIN_RULE(T, P, This, Children)                                        \
  WM_IF(WM_SAME_PROCESSOR(P, This))                                                  \
  (Children template <class... K> N * Mkp##P##_##T(std::nullptr_t, ME##T*, K... k) { \
    return node<N>(#T "(" + joined<N>(k...) + ")");                                  \
  })

namespace standin_dataBaseView {
using N = dataBaseView::NODEPTR_struct;
#define WM_CHILD WM_STANDIN_CHILD
#define WM_SYMBOL WM_STANDIN_SYMBOL
#define WM_NODE WM_STANDIN_NODE
#define WM_RULE(T, P, Children) WM_STANDIN_RULE(T, P, dataBaseView, Children)
#define WM_BUILDER_TABLE WM_BUILDER_ROWS_OF(dataBaseView)
#include "model/builderTable.inc"
#define WM_BODIES_PROCESSOR dataBaseView
#include "model/builderBodies.inc"
dataBaseView::ModelHooks make() {
  dataBaseView::ModelHooks h;
  h.run = [](GeneratedLanguageObject* root, N* (*build)(GeneratedLanguageObject*)) {
    standinTexts().push_back("evaluated ROOT(" + text(build(root)) + ")");
  };
#define WM_FILL_PROCESSOR dataBaseView
#define WM_FILL_SCOPE standin_dataBaseView
#define WM_FILL_HOOKS h
#include "model/fillBuilderHooks.inc"
  return h;
}
const dataBaseView::ModelHooks hooks = make();
}  // namespace standin_dataBaseView

namespace standin_codeGen {
using N = codeGen::NODEPTR_struct;
#define WM_CHILD WM_STANDIN_CHILD
#define WM_SYMBOL WM_STANDIN_SYMBOL
#define WM_NODE WM_STANDIN_NODE
#define WM_RULE(T, P, Children) WM_STANDIN_RULE(T, P, codeGen, Children)
#define WM_BUILDER_TABLE WM_BUILDER_ROWS_OF(codeGen)
#include "model/builderTable.inc"
// One rule written by hand instead of from the rows.
#define WM_HANDWRITTEN_codeGen_DBDate ~, 1
N* build_DBDate(MEDBDate*) { return node<N>("by hand"); }
#define WM_BODIES_PROCESSOR codeGen
#include "model/builderBodies.inc"
codeGen::ModelHooks make() {
  codeGen::ModelHooks h;
#define WM_FILL_PROCESSOR codeGen
#define WM_FILL_SCOPE standin_codeGen
#define WM_FILL_HOOKS h
#include "model/fillBuilderHooks.inc"
  return h;
}
const codeGen::ModelHooks hooks = make();
}  // namespace standin_codeGen

TEST(BuilderTable, AgreesWithTheMetamodel) {
  // A processor builds a type once, and only a type of the metamodel that
  // is not abstract.
  std::map<std::pair<std::string, std::string>, int> rules;
#define WM_RULE(T, P, Children) ++rules[{#T, #P}];
#define WM_BUILDER_TABLE "builders/all.def"
#include "model/builderTable.inc"
  std::map<std::string, int> abstract;
#define WM_TYPE(T, Abstract, Roles) abstract[#T] = Abstract;
#include "model/metamodel.def"
  EXPECT_EQ(rules.size(), 338u);
  for (const auto& [row, n] : rules) {
    SCOPED_TRACE(row.first + " in " + row.second);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(abstract.count(row.first), 1u);
    EXPECT_EQ(abstract[row.first], 0);
  }

  // What a builder takes of a role follows the model classes' roles: a
  // leaf of an attribute or reference, a walk of a containment, its first
  // element for a '%' role and for a '!' role in codeGen only.
  struct Walk {
    std::string where;
    wm::ChildKind kind;
    RelationObject* role;
    bool codeGen;
  };
  std::vector<Walk> walks;
#define WM_CHILD(P, T, r)                                                               \
  walks.push_back({#P " " #T "." #r, wm::childKind(#P, #T, #r), (new ME##T)->get_##r(), \
                   WM_SAME_PROCESSOR(P, codeGen) == 1});
#define WM_NODE(P, T, rule, ...) __VA_ARGS__
#define WM_RULE(T, P, Children) Children
#define WM_BUILDER_TABLE "builders/all.def"
#include "model/builderTable.inc"
  int firsts = 0, leaves = 0;
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.where);
    auto* containment = dynamic_cast<AggregateRelation*>(w.role);
    if (!containment) {
      EXPECT_NE(dynamic_cast<ObservedType*>(w.role), nullptr);
      EXPECT_EQ(w.kind, wm::ChildKind::leaf);
      ++leaves;
      continue;
    }
    char mark = containment->getMultiplicity();
    bool required = mark == '%' || (mark == '!' && w.codeGen);
    EXPECT_EQ(w.kind, required ? wm::ChildKind::first : wm::ChildKind::list) << " mark " << mark;
    firsts += w.kind == wm::ChildKind::first;
  }
  EXPECT_GT(firsts, 0);
  EXPECT_GT(leaves, 0);
}

// The column types are one table: a processor that builds one of them
// builds each row of model/columnTypes.def.
TEST(BuilderTable, EveryColumnTypeWhereAnyIs) {
  std::map<std::string, std::set<std::string>> built;  // processor -> types
#define WM_RULE(T, P, Children) built[#P].insert(#T);
#define WM_BUILDER_TABLE "builders/all.def"
#include "model/builderTable.inc"
  std::vector<std::string> types;
#define WM_DB_COLUMN_TYPE(Type, ...) types.push_back(#Type);
#include "model/columnTypes.def"
  std::vector<std::string> showing;
  for (const auto& [processor, have] : built) {
    size_t n = 0;
    for (const std::string& t : types) n += have.count(t);
    if (n == 0) continue;
    showing.push_back(processor);
    EXPECT_EQ(n, types.size()) << processor;
  }
  EXPECT_EQ(showing, (std::vector<std::string>{"codeGen", "dataBaseView", "rootView",
                                               "webActionView", "webPageView"}));
}

TEST(BuilderTable, ExpandedBodiesBuildInRuleOrder) {
  Installed<dataBaseView::ModelHooks> on(dataBaseView::modelHooks, &standin_dataBaseView::hooks);
  MEDataBase* db = new MEDataBase;
  MEDataSourceDB* table = new MEDataSourceDB;
  MEDBColumn* column = new MEDBColumn;
  column->get_type()->insertAtEnd(new MEDBString);
  table->get_columns()->insertAtEnd(column);
  db->get_dataSources()->insertAtEnd(table);
  db->get_dataSources()->insertAtEnd(new MELimitDataSource);
  db->get_dataSourceModifications()->insertAtEnd(new MEDataSourceDelete);
  runProcessor_dataBaseView(db);
  EXPECT_EQ(standinTexts().back(),
            "evaluated ROOT(DataBase(name,userName,userPassword,hostName,port,dataBaseType,"
            "[DataSourceDB(name,position,[DBColumn(name,dataBaseView_DBColumn_keyword1,"
            "[DBString(dataBaseView_DBString_keyword1)])]),"
            "LimitDataSource(name,[],pdataBaseView_LimitDataSource_condition([],dataBaseView_"
            "LimitDataSource_dots,[]),"
            "pdataBaseView_LimitDataSource_connection(dataBaseView_LimitDataSource_from,"
            "sourceDataSouce))],"
            "[DataSourceDelete(name,[],[],pdataBaseView_DataSourceDelete_connection(dataBaseView_"
            "DataSourceDelete_from,"
            "targetDataSource))],setSize,modifySetSize))");

  // The code generator requires the '!' role that the view walks as a list.
  Installed<codeGen::ModelHooks> on2(codeGen::modelHooks, &standin_codeGen::hooks);
  MEDBColumn* untyped = new MEDBColumn;
  EXPECT_EQ(thrownText([&] { untyped->buildTree_codeGen(); }), "Required subelement is missing");
  EXPECT_EQ(text(column->buildTree_codeGen()), "DBColumn(name,DBString())");
  untyped->get_type()->insertAtEnd(new MEDBDate);
  EXPECT_EQ(text(untyped->buildTree_codeGen()), "DBColumn(name,by hand)");
  // Several required roles are taken in rule order: the first empty one fails.
  MEBinaryExpression* bin = new MEBinaryExpression;
  EXPECT_EQ(thrownText([&] { bin->buildTree_codeGen(); }), "Required subelement is missing");
}

}  // namespace
