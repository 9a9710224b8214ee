// grammar_test.cpp -- the code generator's grammar table read as plain data:
// its counts, the dense numbering, the numbering scheme recomputed from the
// order of the rows, the chain families and the numbers of single rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/roleKinds.h"

namespace {

enum class Kind { Root, Class, Leaf, List, Cell, End, Chain };

struct Row {
  Kind kind;
  int num;
  std::string name;
  std::string lhs;
  int visits;
  std::vector<std::string> kids;  // child symbols; the element of a cell
  std::string list;               // the list of a cell or end rule
};

struct SymbolRow {
  int code;
  std::string name;
  bool cellSymbol;
};

// Splits "a, b, c" (the stringized variadic children) into names.
std::vector<std::string> names(const std::string &text) {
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
  std::map<std::string, std::string> listCellSymbol;

  Grammar() {
    std::vector<Row> pendingEnd;
    auto flush = [&] {
      for (Row &r : pendingEnd) rules.push_back(r);
      pendingEnd.clear();
    };
    auto add = [&](Row r) {
      if (r.kind != Kind::Cell) flush();
      rules.push_back(r);
    };
#define WM_SYMBOL(code, name) symbols.push_back({code, #name, false});
#define WM_CHAIN_SYMBOL(code, name) symbols.push_back({code, #name, true});
#define WM_CLASS(num, rule, lhs, visits, MEClass, members, ...) \
  add({Kind::Class, num, #rule, #lhs, visits, names(#__VA_ARGS__), ""});
#define WM_LEAF(num, rule, lhs, visits, members) \
  add({Kind::Leaf, num, #rule, #lhs, visits, {}, ""});
#define WM_LIST(num, rule, lhs, visits, members, cellSym, endNum, endRule) \
  add({Kind::List, num, #rule, #lhs, visits, {}, ""});                     \
  listCellSymbol[#rule] = #cellSym;                                        \
  pendingEnd.push_back({Kind::End, endNum, #endRule, #cellSym, endNum <= 60 ? 2 : 1, {}, #rule});
#define WM_CELL(num, rule, listRule, visits, elemSym) \
  add({Kind::Cell, num, #rule, listCellSymbol[#listRule], visits, {#elemSym}, #listRule});
#define WM_CHAIN(num, rule, lhs, visits, members, childSym) \
  add({Kind::Chain, num, #rule, #lhs, visits, {#childSym}, ""});
#define WM_RULE(num, rule, lhs, visits, members, ...) \
  add({Kind::Root, num, #rule, #lhs, visits, names(#__VA_ARGS__), ""});
#include "codegen/grammar.def"
    flush();
  }

  const Row &rule(const std::string &name) const {
    for (const Row &r : rules)
      if (r.name == name) return r;
    throw std::runtime_error("no rule " + name);
  }
  int count(Kind k) const {
    return static_cast<int>(
        std::count_if(rules.begin(), rules.end(), [k](const Row &r) { return r.kind == k; }));
  }
};

const Grammar &grammar() {
  static const Grammar g;
  return g;
}

TEST(CodeGenGrammar, Counts) {
  const Grammar &g = grammar();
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
  for (const Row &r : g.rules) twoVisits += r.visits == 2;
  EXPECT_EQ(twoVisits, 61);
  int cellSymbols = 0;
  for (const SymbolRow &s : g.symbols) cellSymbols += s.cellSymbol;
  EXPECT_EQ(cellSymbols, 52);
}

TEST(CodeGenGrammar, NumbersAreDenseAndVisitsFollowThem) {
  const Grammar &g = grammar();
  std::vector<int> seen(585, 0);
  for (const Row &r : g.rules) {
    ASSERT_GE(r.num, 0) << r.name;
    ASSERT_LT(r.num, 585) << r.name;
    ++seen[r.num];
    EXPECT_EQ(r.visits, r.num <= 60 ? 2 : 1) << r.name;
  }
  for (int n = 0; n < 585; ++n) EXPECT_EQ(seen[n], 1) << "rule number " << n;
  for (size_t i = 0; i < g.symbols.size(); ++i) {
    EXPECT_EQ(g.symbols[i].code, static_cast<int>(i)) << g.symbols[i].name;
    EXPECT_EQ(g.symbols[i].cellSymbol, g.symbols[i].code >= 359) << g.symbols[i].name;
  }
  // One visit count per left-hand symbol.
  std::map<std::string, int> visitsOf;
  for (const Row &r : g.rules) {
    auto it = visitsOf.emplace(r.lhs, r.visits).first;
    EXPECT_EQ(it->second, r.visits) << r.name;
  }
}

// The numbering: two-visit rules first; in each group the end rules, the
// cells, the chain rules, the rest; each run in the reverse of the grammar's
// order, except that the cells of one list go forwards.
TEST(CodeGenGrammar, NumberingFollowsTheOrderOfTheRows) {
  const Grammar &g = grammar();
  int next = 0;
  for (int visits : {2, 1}) {
    for (Kind run : {Kind::End, Kind::Cell, Kind::Chain, Kind::Class}) {
      std::vector<const Row *> rows;
      for (const Row &r : g.rules) {
        const bool rest = r.kind == Kind::Class || r.kind == Kind::Leaf || r.kind == Kind::List ||
                          r.kind == Kind::Root;
        if (r.visits == visits && (run == Kind::Class ? rest : r.kind == run)) rows.push_back(&r);
      }
      if (run == Kind::Cell) {
        std::vector<std::vector<const Row *>> byList;
        for (const Row *r : rows) {
          if (byList.empty() || byList.back().front()->list != r->list) byList.emplace_back();
          byList.back().push_back(r);
        }
        rows.clear();
        for (auto it = byList.rbegin(); it != byList.rend(); ++it)
          rows.insert(rows.end(), it->begin(), it->end());
      } else {
        std::reverse(rows.begin(), rows.end());
      }
      for (const Row *r : rows) EXPECT_EQ(r->num, next++) << r->name;
    }
  }
  EXPECT_EQ(next, 585);
}

TEST(CodeGenGrammar, EveryRoleSymbolBelongsToOneClassRule) {
  const Grammar &g = grammar();
  std::map<std::string, int> asChild;
  std::map<std::string, int> asClassLhs;
  for (const Row &r : g.rules) {
    if (r.kind != Kind::Class) continue;
    ++asClassLhs[r.lhs];
    EXPECT_EQ(r.name, "p" + r.lhs);
    for (const std::string &k : r.kids) {
      ++asChild[k];
      EXPECT_EQ(k.rfind(r.lhs + "_", 0), 0u) << r.name << " child " << k;
    }
  }
  int leafSymbols = 0, roleSymbols = 0;
  for (const SymbolRow &s : g.symbols) {
    if (s.code == 0 || s.cellSymbol) continue;
    if (asClassLhs.count(s.name)) {
      EXPECT_EQ(asClassLhs[s.name], 1) << s.name;
      continue;
    }
    ++roleSymbols;
    EXPECT_EQ(asChild[s.name], 1) << s.name;
  }
  for (const Row &r : g.rules)
    if (r.kind == Kind::Leaf) {
      ++leafSymbols;
      EXPECT_EQ(r.name, "p" + r.lhs);
    }
  EXPECT_EQ(asClassLhs.size(), 97u);
  EXPECT_EQ(roleSymbols, 176 + 52 + 33);
  EXPECT_EQ(leafSymbols, 176);
}

// Chain families: a symbol with several chain rules has one of the five
// lists of class symbols, its rules named rule_<n> consecutively and
// numbered downwards by one.
TEST(CodeGenGrammar, ChainFamilies) {
  const std::map<std::string, std::vector<std::string>> families = {
      {"expression",
       {"ComputationExpression", "ParameterValueExpression", "ColumnValueExpression",
        "ConstantExpression", "UnaryExpression", "BinaryExpression"}},
      {"column type",
       {"DBBlob", "DBBoolean", "DBTimeStamp", "DBDate", "DBBigInt", "DBDouble", "DBFloat",
        "DBInteger", "DBString"}},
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
  // symbol, family, first rule, its number
  struct Case {
    const char *symbol;
    const char *family;
    int first;
    int firstNum;
  };
  const Case cases[] = {
      {"codeGen_DBColumn_type", "column type", 8, 286},
      {"codeGen_DataSourceProjectionFilter_condition", "expression", 17, 277},
      {"codeGen_LimitDataSource_minRow", "expression", 23, 271},
      {"codeGen_LimitDataSource_maxRow", "expression", 29, 265},
      {"codeGen_BinaryExpression_leftOperand", "expression", 35, 259},
      {"codeGen_BinaryExpression_rightOperand", "expression", 41, 253},
      {"codeGen_UnaryExpression_operand", "expression", 47, 247},
      {"codeGen_ConstantExpression_type", "column type", 53, 241},
      {"codeGen_DataSourceValue_expression", "expression", 62, 232},
      {"codeGen_DataSourceUpdate_conditions", "expression", 68, 226},
      {"codeGen_DataSourceDelete_conditions", "expression", 74, 220},
      {"codeGen_DataSourceActualParam_expressions", "web-node expression", 80, 214},
      {"codeGen_DataSourceFormalParam_type", "column type", 84, 210},
      {"codeGen_StyleSheetPair_value", "style value", 94, 201},
      {"codeGen_FormularSelectElement_options", "select option", 110, 185},
      {"codeGen_WebNodeActualParam_expressions", "web-node expression", 113, 182},
      {"codeGen_WebNodeFormalParam_type", "column type", 117, 178},
  };
  const Grammar &g = grammar();
  std::map<std::string, std::vector<const Row *>> chainsOf;
  for (const Row &r : g.rules)
    if (r.kind == Kind::Chain) chainsOf[r.lhs].push_back(&r);
  EXPECT_EQ(chainsOf.size(), 33u);
  int multi = 0;
  for (const auto &[sym, rows] : chainsOf) multi += rows.size() > 1;
  EXPECT_EQ(multi, static_cast<int>(std::size(cases)));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.symbol);
    const std::vector<std::string> &members = families.at(c.family);
    const std::vector<const Row *> &rows = chainsOf[c.symbol];
    ASSERT_EQ(rows.size(), members.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]->name, "rule_" + std::to_string(c.first + static_cast<int>(i)));
      EXPECT_EQ(rows[i]->num, c.firstNum - static_cast<int>(i));
      EXPECT_EQ(rows[i]->kids.at(0), "codeGen_" + members[i]);
    }
  }
}

// Numbers the grammar's description gives for single rules and symbols.
TEST(CodeGenGrammar, ExampleNumbers) {
  struct Case {
    const char *rule;
    int num;
    const char *over;  // the child (chain rules) or element (cells); "" for none
  };
  const Case cases[] = {
      {"pVIEWROOT_codeGen", 584, "codeGen_Root"},
      {"pcodeGen_Root", 583, ""},
      {"pcodeGen_WebApplication", 60, ""},
      {"pcodeGen_LinkTargetExtern", 290, ""},
      {"rule_1", 31, "codeGen_WebApplication"},
      {"rule_3", 287, "codeGen_NavigationBar"},
      {"rule_6", 27, "codeGen_DataBase"},
      {"rule_93", 25, "codeGen_Frame"},
      {"rule_102", 193, "codeGen_ActionHandler"},
      {"rule_8", 286, "codeGen_DBBlob"},
      {"rule_16", 278, "codeGen_DBString"},
      {"rule_40", 254, "codeGen_BinaryExpression"},
      {"rule_46", 248, "codeGen_BinaryExpression"},
      {"rule_100", 195, "codeGen_ColorValue"},
      {"rule_101", 194, "codeGen_SizeValue"},
      {"rule_110", 185, "codeGen_FormularPHPScriptSelectOption"},
      {"rule_111", 184, "codeGen_FormularDataSourceSelectOption"},
      {"rule_112", 183, "codeGen_FormularConstantSelectOption"},
      {"rule_114", 181, "codeGen_WebNodeVariableExpression"},
      {"rule_124", 171, "codeGen_DBInteger"},
      {"rule_125", 170, "codeGen_DBString"},
      {"pcodeGen_Frame_components_elem1", 12, "codeGen_FrameRef"},
      {"pcodeGen_Frame_components_elem4", 15, "codeGen_Table"},
      {"pcodeGen_Frame_components_end", 4, ""},
      {"pcodeGen_RootWebZone_webTargets_elem2", 22, "codeGen_WebPage"},
      {"pcodeGen_DataBase_dataSources_elem4", 152, "codeGen_DataSourceJoin"},
      {"pcodeGen_Formular_elements_elem7", 118, "codeGen_FormularSelectElement"},
      {"pcodeGen_Paragraph_fragments_elem3", 136, "codeGen_OutputElement"},
      {"pcodeGen_ListOutputElement_actionConnections", 34, ""},
      {"pcodeGen_ListOutputElement_actionConnections_end", 0, ""},
      {"pcodeGen_WebApplication_frames_end", 7, ""},
      {"pcodeGen_Root_library_end", 104, ""},
  };
  const Grammar &g = grammar();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.rule);
    const Row &r = g.rule(c.rule);
    EXPECT_EQ(r.num, c.num);
    if (*c.over) {
      EXPECT_EQ(r.kids.at(0), c.over);
    }
  }
  std::map<std::string, int> code;
  for (const SymbolRow &s : g.symbols) code[s.name] = s.code;
  const std::pair<const char *, int> symbols[] = {
      {"VIEWROOT_codeGen", 0},
      {"codeGen_Root", 1},
      {"codeGen_LinkTargetExtern_name", 357},
      {"codeGen_LinkTargetExtern_url", 358},
      {"codeGen_LimitDataSource_sourceDataSouce", 133},
      {"codeGen_DataSourceProjectionFilter_condition", 115},
  };
  for (const auto &[name, num] : symbols) EXPECT_EQ(code[name], num) << name;
  // The cell symbols follow the lists in the grammar's order.
  std::vector<std::string> cellSymbolsInListOrder;
  for (const Row &r : g.rules)
    if (r.kind == Kind::List) cellSymbolsInListOrder.push_back(g.listCellSymbol.at(r.name));
  ASSERT_EQ(cellSymbolsInListOrder.size(), 52u);
  for (size_t i = 0; i < cellSymbolsInListOrder.size(); ++i)
    EXPECT_EQ(code[cellSymbolsInListOrder[i]], 359 + static_cast<int>(i))
        << cellSymbolsInListOrder[i];
}

// The builder rows written from the grammar take the children of every class
// rule in the grammar's order: the same roles, the same kinds.
TEST(CodeGenGrammar, AgreesWithTheBuilderTable) {
  std::map<std::string, std::vector<std::string>> built;  // rule -> "role:kind"
  auto kindWord = [](wm::ChildKind k) {
    return k == wm::ChildKind::leaf ? "leaf" : k == wm::ChildKind::first ? "node" : "list";
  };
#define WM_CHILD(P, T, r) \
#P, "p" #P "_" #T, std::string(#r ":") + kindWord(wm::childKind(#P, #T, #r)),
#define WM_SYMBOL(P, T, s) #P, "p" #P "_" #T, #s ":symbol",
#define WM_NODE(P, T, rule, ...) #P, "p" #P "_" #T, #rule ":node",
#define WM_RULE(T, P, Children)                                         \
  {                                                                     \
    const std::vector<std::string> row = {Children};                    \
    if (std::string(#P) == "codeGen") built["p" #P "_" #T];             \
    for (size_t i = 0; i + 2 < row.size(); i += 3)                      \
      if (row[i] == "codeGen") built[row[i + 1]].push_back(row[i + 2]); \
  }
#define WM_BUILDER_TABLE WM_BUILDER_ROWS_OF(codeGen)
#include "model/builderTable.inc"
  const Grammar &g = grammar();
  std::map<std::string, std::string> kindOf;
  for (const Row &r : g.rules)
    if (r.kind == Kind::Leaf)
      kindOf[r.lhs] = "leaf";
    else if (r.kind == Kind::List)
      kindOf[r.lhs] = "list";
    else if (r.kind == Kind::Chain)
      kindOf[r.lhs] = "node";
  EXPECT_EQ(built.size(), 97u);
  for (const Row &r : g.rules) {
    if (r.kind != Kind::Class) continue;
    SCOPED_TRACE(r.name);
    std::vector<std::string> expected;
    for (const std::string &k : r.kids)
      expected.push_back(k.substr(r.lhs.size() + 1) + ":" + kindOf[k]);
    EXPECT_EQ(built[r.name], expected);
  }
}

}  // namespace
