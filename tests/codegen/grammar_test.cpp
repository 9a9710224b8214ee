// grammar_test.cpp -- the code generator's grammar table read as plain data:
// its counts, the visit counts, the order of the symbols, the chain families
// and single rows. The numbers are the frame's, made from the rows and
// checked when the processor compiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/roleKinds.h"

namespace {

// Expands the X-macro rows of grammar.def once into two vectors, symbols and rules, and holds
// every test to that copy. The constructor of the table fills them in row order and inserts each
// list's end rule behind its cells; a function-local static then shares the result read-only. Most
// tests check counts, positions and naming patterns against fixed numbers, and the last one
// expands the builder table as well and compares both views of each class rule. Because positions
// serve as symbol codes and rules are named by number, inserting or moving a row can break several
// tests together.
enum class Kind { Root, Class, Leaf, List, Cell, End, Chain };

struct Row {
  Kind kind;
  std::string name;
  std::string lhs;
  // Either 1 or 2 in a finished table; an end rule carries 0 only while it waits in pendingEnd for
  // its cells.
  int visits;
  std::vector<std::string> kids;  // child symbols; the element of a cell
  std::string list;               // the list of a cell or end rule
};

struct SymbolRow {
  std::string name;
  // Set by the macro that declares the symbol, not by its position, so a test can compare the two.
  bool cellSymbol;
};

// Splits "a, b, c" (the stringized variadic children) into names.
std::vector<std::string> names(const std::string& text) {
  // Blanks and newlines are dropped, so "A_x, A_y" gives {"A_x", "A_y"}. The last name has no
  // comma after it and is pushed after the loop; an empty text gives an empty vector.
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == ',') {
      out.push_back(cur);
      cur.clear();
    } else if (c != ' ' && c != '\n') {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

struct Grammar {
  std::vector<SymbolRow> symbols;
  std::vector<Row> rules;  // in the order of the table, end rules after their cells
  // Filled by the list row and read by the cell rows, which name their list but not their
  // left-hand symbol.
  std::map<std::string, std::string> listCellSymbol;
  std::map<std::string, int> cellVisits;  // of each list's cells

  // The rows run as statements of this constructor, because the macros below expand to calls of
  // the local add and to writes into the members.
  Grammar() {
    std::vector<Row> pendingEnd;
    // An end rule has its cells' visit count.
    auto flush = [&] {
      for (Row& r : pendingEnd) {
        // A list without cells has no entry in cellVisits, so its end rule gets one visit.
        r.visits = cellVisits.count(r.list) ? cellVisits[r.list] : 1;
        rules.push_back(r);
      }
      pendingEnd.clear();
    };
    auto add = [&](Row r) {
      // Cells follow their list directly, so the first row of another kind shows that the cells
      // are complete. A waiting end rule then goes in before that row: list, cell, cell, end, next
      // row.
      if (r.kind != Kind::Cell) flush();
      rules.push_back(r);
    };
// The two symbol macros differ only in the flag; both append to one vector, whose index later
// serves as the symbol's code.
#define WM_SYMBOL(name) symbols.push_back({#name, false});
#define WM_CHAIN_SYMBOL(name) symbols.push_back({#name, true});
// The variadic children are stringized as one text, commas included, and names splits them again.
// The class and members columns are not used here.
#define WM_CLASS(rule, lhs, visits, MEClass, members, ...) \
  add({Kind::Class, #rule, #lhs, visits, names(#__VA_ARGS__), ""});
#define WM_LEAF(rule, lhs, visits, members) add({Kind::Leaf, #rule, #lhs, visits, {}, ""});
// The end rule must be queued after add. Queued before it, the flush inside add would put the end
// rule ahead of its own list and give it one visit.
#define WM_LIST(rule, lhs, visits, members, cellSym, endRule) \
  add({Kind::List, #rule, #lhs, visits, {}, ""});             \
  listCellSymbol[#rule] = #cellSym;                           \
  pendingEnd.push_back({Kind::End, #endRule, #cellSym, 0, {}, #rule});
// The left-hand symbol is looked up through the list, so a list row has to stand before its cells;
// otherwise the lookup would give an empty name. Later cells overwrite the list's visit count.
#define WM_CELL(rule, listRule, visits, elemSym)                                      \
  add({Kind::Cell, #rule, listCellSymbol[#listRule], visits, {#elemSym}, #listRule}); \
  cellVisits[#listRule] = visits;
#define WM_CHAIN(rule, lhs, visits, members, childSym) \
  add({Kind::Chain, #rule, #lhs, visits, {#childSym}, ""});
#define WM_RULE(rule, lhs, visits, members, ...) \
  add({Kind::Root, #rule, #lhs, visits, names(#__VA_ARGS__), ""});
#include "codegen/grammar.def"
    // When the table ends in a list or its cells, no further row triggers the flush, and this call
    // adds that last end rule.
    flush();
  }

  // Returns the first row of that name by linear search. An unknown name throws, so a test that
  // asks for a rule also proves that it exists.
  const Row& rule(const std::string& name) const {
    for (const Row& r : rules)
      if (r.name == name) return r;
    throw std::runtime_error("no rule " + name);
  }
  int count(Kind k) const {
    return static_cast<int>(
        std::count_if(rules.begin(), rules.end(), [k](const Row& r) { return r.kind == k; }));
  }
};

const Grammar& grammar() {
  // Built on first use and then shared; the tests get a const reference, and pointers into its
  // rows stay valid for the whole run.
  static const Grammar g;
  return g;
}

TEST(CodeGenGrammar, Counts) {
  const Grammar& g = grammar();
  // The total is the sum of the kinds below: 97 + 176 + 52 + 82 + 52 + 125 + 1 = 585. A new row
  // therefore changes this number and the one of its kind.
  EXPECT_EQ(g.rules.size(), 585u);
  EXPECT_EQ(g.symbols.size(), 411u);
  EXPECT_EQ(g.count(Kind::Class), 97);
  EXPECT_EQ(g.count(Kind::Leaf), 176);
  EXPECT_EQ(g.count(Kind::List), 52);
  EXPECT_EQ(g.count(Kind::Cell), 82);
  EXPECT_EQ(g.count(Kind::End), 52);
  EXPECT_EQ(g.count(Kind::Chain), 125);
  EXPECT_EQ(g.count(Kind::Root), 1);
  int twoVisits = 0;
  for (const Row& r : g.rules) twoVisits += r.visits == 2;
  EXPECT_EQ(twoVisits, 61);
  int cellSymbols = 0;
  for (const SymbolRow& s : g.symbols) cellSymbols += s.cellSymbol;
  EXPECT_EQ(cellSymbols, 52);
}

// The cell symbols stand last; one visit count per left-hand symbol.
TEST(CodeGenGrammar, SymbolOrderAndVisitCounts) {
  const Grammar& g = grammar();
  // With 411 symbols of which 52 are cell symbols, the first cell symbol has index 411 - 52 = 359,
  // and the last index is 410.
  for (size_t i = 0; i < g.symbols.size(); ++i)
    EXPECT_EQ(g.symbols[i].cellSymbol, i >= 359) << g.symbols[i].name;
  std::map<std::string, int> visitsOf;
  for (const Row& r : g.rules) {
    EXPECT_TRUE(r.visits == 1 || r.visits == 2) << r.name;
    // emplace leaves an existing entry alone and returns it, so each row is compared with the
    // first row of the same left-hand symbol.
    auto it = visitsOf.emplace(r.lhs, r.visits).first;
    EXPECT_EQ(it->second, r.visits) << r.name;
  }
}

TEST(CodeGenGrammar, EveryRoleSymbolBelongsToOneClassRule) {
  const Grammar& g = grammar();
  std::map<std::string, int> asChild;
  std::map<std::string, int> asClassLhs;
  for (const Row& r : g.rules) {
    if (r.kind != Kind::Class) continue;
    ++asClassLhs[r.lhs];
    EXPECT_EQ(r.name, "p" + r.lhs);
    for (const std::string& k : r.kids) {
      ++asChild[k];
      // rfind with position 0 is a prefix test: a child's name must start with the class symbol
      // and an underscore. AgreesWithTheBuilderTable cuts off exactly this prefix.
      EXPECT_EQ(k.rfind(r.lhs + "_", 0), 0u) << r.name << " child " << k;
    }
  }
  int leafSymbols = 0, roleSymbols = 0;
  for (const SymbolRow& s : g.symbols) {
    // What remains after the view root and the cell symbols is either a class symbol or a role:
    // 359 = 1 + 97 + 261.
    if (s.name == "VIEWROOT_codeGen" || s.cellSymbol) continue;
    if (asClassLhs.count(s.name)) {
      EXPECT_EQ(asClassLhs[s.name], 1) << s.name;
      continue;
    }
    ++roleSymbols;
    // A role that no class rule names gets a fresh entry of 0 and fails here, just as one named
    // twice does.
    EXPECT_EQ(asChild[s.name], 1) << s.name;
  }
  for (const Row& r : g.rules)
    if (r.kind == Kind::Leaf) {
      ++leafSymbols;
      EXPECT_EQ(r.name, "p" + r.lhs);
    }
  EXPECT_EQ(asClassLhs.size(), 97u);
  // Each role is expanded by leaf, list or chain rules: 176 leaves, 52 lists and the 33 symbols
  // with chain rules that ChainFamilies counts.
  EXPECT_EQ(roleSymbols, 176 + 52 + 33);
  EXPECT_EQ(leafSymbols, 176);
}

// The column types, last row of their table first.
std::vector<std::string> columnTypesLastFirst() {
  std::vector<std::string> out;
// Inserting at the front reverses the table, since the chain rules run from its last row to its
// first.
#define WM_DB_COLUMN_TYPE(Type, ...) out.insert(out.begin(), #Type);
#include "model/columnTypes.def"
  return out;
}

// Chain families: a symbol with several chain rules has one of the five
// lists of class symbols, its rules named rule_<n> consecutively; a role
// that holds a column type has a chain rule p<symbol>_<Type> for every row
// of the column types' table, last row first.
TEST(CodeGenGrammar, ChainFamilies) {
  // The order inside each list matters: the member at index i is compared with the symbol's chain
  // rule i.
  const std::map<std::string, std::vector<std::string>> families = {
      {"expression",
       {"ComputationExpression", "ParameterValueExpression", "ColumnValueExpression",
        "ConstantExpression", "UnaryExpression", "BinaryExpression"}},
      {"column type", columnTypesLastFirst()},
      {"web-node expression",
       {"WebNodeColumnExpression", "WebNodeVariableExpression", "WebNodeComputedExpression",
        "WebNodeConstantExpression"}},
      {"style value",
       {"CustomValue", "ListValue", "AlignmentValue", "HeadingValue", "StyleValue", "FamilyValue",
        "ColorValue", "SizeValue"}},
      {"select option",
       {"FormularPHPScriptSelectOption", "FormularDataSourceSelectOption",
        "FormularConstantSelectOption"}},
  };
  // symbol, family, first rule (0: the rules are named after the symbol)
  struct Case {
    const char* symbol;
    const char* family;
    // The symbol's rules count up from here: with first 35 and six expressions, the last one,
    // BinaryExpression, is rule_40.
    int first;
  };
  const Case cases[] = {
      {"codeGen_DBColumn_type", "column type", 0},
      {"codeGen_DataSourceProjectionFilter_condition", "expression", 17},
      {"codeGen_LimitDataSource_minRow", "expression", 23},
      {"codeGen_LimitDataSource_maxRow", "expression", 29},
      {"codeGen_BinaryExpression_leftOperand", "expression", 35},
      {"codeGen_BinaryExpression_rightOperand", "expression", 41},
      {"codeGen_UnaryExpression_operand", "expression", 47},
      {"codeGen_ConstantExpression_type", "column type", 0},
      {"codeGen_DataSourceValue_expression", "expression", 62},
      {"codeGen_DataSourceUpdate_conditions", "expression", 68},
      {"codeGen_DataSourceDelete_conditions", "expression", 74},
      {"codeGen_DataSourceActualParam_expressions", "web-node expression", 80},
      {"codeGen_DataSourceFormalParam_type", "column type", 0},
      {"codeGen_StyleSheetPair_value", "style value", 94},
      {"codeGen_FormularSelectElement_options", "select option", 110},
      {"codeGen_WebNodeActualParam_expressions", "web-node expression", 113},
      {"codeGen_WebNodeFormalParam_type", "column type", 0},
  };
  const Grammar& g = grammar();
  std::map<std::string, std::vector<const Row*>> chainsOf;
  for (const Row& r : g.rules)
    if (r.kind == Kind::Chain) chainsOf[r.lhs].push_back(&r);
  EXPECT_EQ(chainsOf.size(), 33u);
  int multi = 0;
  for (const auto& [sym, rows] : chainsOf) multi += rows.size() > 1;
  // Ties the case table to the grammar: a further symbol with several chain rules fails here until
  // it gets a case.
  EXPECT_EQ(multi, static_cast<int>(std::size(cases)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    const std::vector<std::string>& members = families.at(c.family);
    const std::vector<const Row*>& rows = chainsOf[c.symbol];
    // Has to be an ASSERT, because the loop indexes members by the row number. A symbol without
    // chain rules yields an empty vector and stops here too.
    ASSERT_EQ(rows.size(), members.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]->name, c.first ? "rule_" + std::to_string(c.first + static_cast<int>(i))
                                       : "p" + std::string(c.symbol) + "_" + members[i]);
      EXPECT_EQ(rows[i]->kids.at(0), "codeGen_" + members[i]);
    }
  }
}

// Single rules and the codes of single symbols.
TEST(CodeGenGrammar, ExampleRowsAndSymbolCodes) {
  struct Case {
    const char* rule;
    const char* over;  // the child (chain rules) or element (cells); "" for none
  };
  const Case cases[] = {
      {"pVIEWROOT_codeGen", "codeGen_Root"},
      {"pcodeGen_Root", ""},
      {"pcodeGen_WebApplication", ""},
      {"pcodeGen_LinkTargetExtern", ""},
      {"rule_1", "codeGen_WebApplication"},
      {"rule_3", "codeGen_NavigationBar"},
      {"rule_6", "codeGen_DataBase"},
      {"rule_93", "codeGen_Frame"},
      {"rule_102", "codeGen_ActionHandler"},
      {"pcodeGen_DBColumn_type_DBBlob", "codeGen_DBBlob"},
      {"pcodeGen_DBColumn_type_DBString", "codeGen_DBString"},
      {"rule_40", "codeGen_BinaryExpression"},
      {"rule_46", "codeGen_BinaryExpression"},
      {"rule_100", "codeGen_ColorValue"},
      {"rule_101", "codeGen_SizeValue"},
      {"rule_110", "codeGen_FormularPHPScriptSelectOption"},
      {"rule_111", "codeGen_FormularDataSourceSelectOption"},
      {"rule_112", "codeGen_FormularConstantSelectOption"},
      {"rule_114", "codeGen_WebNodeVariableExpression"},
      {"pcodeGen_WebNodeFormalParam_type_DBInteger", "codeGen_DBInteger"},
      {"pcodeGen_WebNodeFormalParam_type_DBString", "codeGen_DBString"},
      {"pcodeGen_Frame_components_elem1", "codeGen_FrameRef"},
      {"pcodeGen_Frame_components_elem4", "codeGen_Table"},
      {"pcodeGen_Frame_components_end", ""},
      {"pcodeGen_RootWebZone_webTargets_elem2", "codeGen_WebPage"},
      {"pcodeGen_DataBase_dataSources_elem4", "codeGen_DataSourceJoin"},
      {"pcodeGen_Formular_elements_elem7", "codeGen_FormularSelectElement"},
      {"pcodeGen_Paragraph_fragments_elem3", "codeGen_OutputElement"},
      {"pcodeGen_ListOutputElement_actionConnections", ""},
      {"pcodeGen_ListOutputElement_actionConnections_end", ""},
      {"pcodeGen_WebApplication_frames_end", ""},
      {"pcodeGen_Root_library_end", ""},
  };
  const Grammar& g = grammar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const Row& r = g.rule(c.rule);
    // For an empty text the lookup above is the whole check: it throws when the rule does not
    // exist.
    if (*c.over) {
      EXPECT_EQ(r.kids.at(0), c.over);
    }
  }
  std::map<std::string, int> code;
  // A symbol's code is its index in the table, so inserting a symbol shifts the codes of those
  // behind it.
  for (size_t i = 0; i < g.symbols.size(); ++i) code[g.symbols[i].name] = static_cast<int>(i);
  const std::pair<const char*, int> symbols[] = {
      {"VIEWROOT_codeGen", 0},
      {"codeGen_Root", 1},
      {"codeGen_LinkTargetExtern_name", 357},
      {"codeGen_LinkTargetExtern_url", 358},
      {"codeGen_LimitDataSource_sourceDataSouce", 133},
      {"codeGen_DataSourceProjectionFilter_condition", 115},
  };
  for (const auto& [name, num] : symbols) EXPECT_EQ(code[name], num) << name;
  // The cell symbols follow the lists in the grammar's order.
  std::vector<std::string> cellSymbolsInListOrder;
  for (const Row& r : g.rules)
    if (r.kind == Kind::List) cellSymbolsInListOrder.push_back(g.listCellSymbol.at(r.name));
  ASSERT_EQ(cellSymbolsInListOrder.size(), 52u);
  for (size_t i = 0; i < cellSymbolsInListOrder.size(); ++i)
    EXPECT_EQ(code[cellSymbolsInListOrder[i]], 359 + static_cast<int>(i))
        << cellSymbolsInListOrder[i];
}

// The builder rows written from the grammar take the children of every class
// rule in the grammar's order: the same roles, the same kinds.
TEST(CodeGenGrammar, AgreesWithTheBuilderTable) {
  // Keyed like the grammar's class rules, "p" + P + "_" + T, so that both tables can be looked up
  // by one name.
  std::map<std::string, std::vector<std::string>> built;  // rule -> "role:kind"
  auto kindWord = [](wm::ChildKind k) {
    return k == wm::ChildKind::leaf ? "leaf" : k == wm::ChildKind::first ? "node" : "list";
  };
// Each child macro ends in a comma, so a row's children expand to the elements of the braced list
// in WM_RULE. A ":symbol" entry matches no kind the grammar side produces and would fail the
// comparison.
#define WM_CHILD(P, T, r) std::string(#r ":") + kindWord(wm::childKind(#P, #T, #r)),
#define WM_SYMBOL(P, T, s) #s ":symbol",
#define WM_NODE(P, T, rule, ...) #rule ":node",
#define WM_RULE(T, P, Children) built["p" #P "_" #T] = std::vector<std::string>{Children};
// Must be defined before the include, which takes from it the rows to expand.
#define WM_BUILDER_TABLE WM_BUILDER_ROWS_OF(codeGen)
#include "model/builderTable.inc"
  const Grammar& g = grammar();
  // Chain roles count as "node", the word kindWord gives for ChildKind::first.
  std::map<std::string, std::string> kindOf;
  for (const Row& r : g.rules)
    if (r.kind == Kind::Leaf)
      kindOf[r.lhs] = "leaf";
    else if (r.kind == Kind::List)
      kindOf[r.lhs] = "list";
    else if (r.kind == Kind::Chain)
      kindOf[r.lhs] = "node";
  EXPECT_EQ(built.size(), 97u);
  for (const Row& r : g.rules) {
    if (r.kind != Kind::Class) continue;
    SCOPED_TRACE(r.name);
    std::vector<std::string> expected;
    // Cuts the class symbol and the underscore: codeGen_LimitDataSource_minRow under
    // codeGen_LimitDataSource gives "minRow", and its chain rules make that "minRow:node".
    for (const std::string& k : r.kids)
      expected.push_back(k.substr(r.lhs.size() + 1) + ":" + kindOf[k]);
    // Comparing vectors checks number, order and kinds together; a rule the builder table lacks
    // gives an empty vector.
    EXPECT_EQ(built[r.name], expected);
  }
}

}  // namespace
