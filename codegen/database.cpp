// codegen/database.cpp -- the database side of the generated site: the
// schema and dbinit.php, connect.php, the column types, the query functions
// of the tables, projection filters and limits, the functions of the
// inserts, updates and deletes, and the formal parameters they take.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "codegen/frame.h"
#include "runtime/keyProperties.h"
#include "codegen/templates.h"
#include "model/buildDepth.h"
#include "model/roleValues.h"
#include "tcl/definitionKey.h"
#include "tcl/tclProc.h"

namespace codeGen {

namespace {

WovNode kept(const std::string& text) { return WovAsIs(keepText(text.c_str())); }

// A name printed between backquotes in SQL: a backquote in it is doubled.
WovNode sqlName(const std::string& name) {
  std::string quoted;
  for (char c : name) {
    if (c == '`') quoted += '`';
    quoted += c;
  }
  return kept(quoted);
}

// The name of a table, data source or modification, which names its PHP
// function: checked as a PHP name, and the function claimed for the element.
template <class E>
std::string functionName(E* element, const char* kind) {
  const std::string name = textOf(element->get_name());
  checkNameForms(element);
  claimFunction(element, kind, name);
  return name;
}

}  // namespace

// ---------------------------------------------------------------- the database

// First pass: the data sources, then the modifications, set their functions.
void _VS1pcodeGen_DataBase(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_DataBase> n(node);
  Visit(VS1MAP, child<Sym::codeGen_DataBase_dataSources>(n));
  Visit(VS1MAP, child<Sym::codeGen_DataBase_dataSourceModifications>(n));
}

// Second pass: dbinit.php and mysqlCompat.php (only when there is a data
// source) and connect.php; both connect with the waits of DbWaits.
void _VS2pcodeGen_DataBase(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_DataBase> n(node, rt::laterVisit);
  VisitChildren<Sym::codeGen_DataBase_name, Sym::codeGen_DataBase_userName,
                Sym::codeGen_DataBase_userPassword, Sym::codeGen_DataBase_hostName,
                Sym::codeGen_DataBase_port, Sym::codeGen_DataBase_dataBaseType>(VS1MAP, n);
  int sources = 0;
  WovNode schema = _WovNULL;
  Visit(VS2MAP, child<Sym::codeGen_DataBase_dataSources>(n), &sources, &schema);
  Visit(VS2MAP, child<Sym::codeGen_DataBase_dataSourceModifications>(n));
  Visit(VS1MAP, child<Sym::codeGen_DataBase_setSize>(n));
  Visit(VS1MAP, child<Sym::codeGen_DataBase_modifySetSize>(n));
  MEDataBase* db = n->element;
  WovNode name = kept(textOf(db->get_name()));
  WovNode host = kept(textOf(db->get_hostName()));
  WovNode port = WovNumb(VLInt(db->get_port()->getValue()).get());
  WovNode type = kept(textOf(db->get_dataBaseType()));
  WovNode user = kept(textOf(db->get_userName()));
  WovNode password = kept(textOf(db->get_userPassword()));
  WovNode dbinit = WovDbInitScript(name, host, port, type, user, password, orNull(schema),
                                   siteHelpers(), WovSeq(WovMysqlCompatInclude(), WovDbWaits()));
  WovNode connect = WovIncludedFile(
      sources != 0 ? WovConnectScript(name, host, port, type, user, password, siteHelpers(),
                                      WovMysqlCompatInclude(), WovDbWaits())
                   : WovAsIs("<?php // not used ?>\n"));
  if (sources != 0) {
    writeGeneratedFile("dbinit.php", dbinit);
    writeGeneratedFile("mysqlCompat.php", WovIncludedFile(WovPhpBlock(WovMysqlCompat())));
  }
  writeGeneratedFile("connect.php", connect);
}

// ---------------------------------------------------------------- tables and columns

// A table: its name, its creation text, and its query function (PropQueryFunction).
void _VS1pcodeGen_DataSourceDB(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_DataSourceDB> n(node);
  Visit(VS1MAP, child<Sym::codeGen_DataSourceDB_name>(n));
  Visit(VS1MAP, child<Sym::codeGen_DataSourceDB_position>(n));
  WovNode columns = childTemplate<Sym::codeGen_DataSourceDB_columns>(VS1MAP, n);
  const std::string name = functionName(n->element, "Table");
  ResetWovNode(PropQueryFunction, getDefinitionKey(n->elementHandle),
               WovTableQueryFunction(keepText(functionOf(name).c_str()), keepText(name.c_str())));
  out.put<VLString>(0, VLString(name.c_str()));
  out.put<WovNode>(1, WovSchemaTable(kept(name), WovCreateTable(sqlName(name), orNull(columns))));
}

void _VS1pcodeGen_DBColumn(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_DBColumn> n(node);
  Visit(VS1MAP, child<Sym::codeGen_DBColumn_name>(n));
  WovNode word = childTemplate<Sym::codeGen_DBColumn_type>(VS1MAP, n);
  out.put<WovNode>(0, WovSqlColumn(sqlName(textOf(n->element->get_name())), orNull(word)));
}

namespace {
struct ColumnType {
  int rule;
  const char *className, *word, *cast;
  int limit;
  const char* kind;
};
const ColumnType columnTypes[] = {
#define WM_DB_COLUMN_TYPE(Type, Display, Sql, Limit, Cast, Kind, ...) \
  {Rule::pcodeGen_##Type, #Type, Sql, Cast, Limit, Kind},
#include "model/columnTypes.def"
};
}  // namespace

ColumnCheck columnCheckOf(StructureObject* type) {
  if (type)
    for (const ColumnType& t : columnTypes)
      if (std::strcmp(t.className, type->getClassName()) == 0) return {t.kind, t.limit};
  return {"", 0};
}

// A column type: its SQL word (with the most characters a value holds, when
// that is checked: "varchar(255)"), the cast of a parameter of the type, the
// most characters a value holds (0: not checked) and the kind of value it
// takes.
void _VS1columnType(NODEPTR node, const rt::Out& out) {
  for (const ColumnType& t : columnTypes)
    if (t.rule == node->_prod) {
      out.put<WovNode>(0, t.limit > 0
                              ? kept(std::string(t.word) + "(" + std::to_string(t.limit) + ")")
                              : WovAsIs(t.word));
      out.put<const char*>(1, t.cast);
      out.put<int>(2, t.limit);
      out.put<const char*>(3, t.kind);
      return;
    }
}

// ---------------------------------------------------------------- formal parameters

namespace {
// The parameters of one data source or modification are the parameters of
// its PHP function, which takes each name once: a parameter named as one
// before it in its list refuses its owner, naming it and the name. Each
// list's names are read in one walk when its first parameter is checked,
// each name with the first parameter of it (forgotten at the start of every
// run, forgetNamedOnce).
std::map<const AggregateRelation*, std::map<std::string, const VirtualLanguageObject*>> firstOfName;

void checkNamedOnce(MEDataSourceFormalParam* param, const std::string& name) {
  auto* list = dynamic_cast<AggregateRelation*>(param->getParent());
  if (!list) return;
  auto at = firstOfName.find(list);
  if (at == firstOfName.end()) {
    at = firstOfName.emplace(list, std::map<std::string, const VirtualLanguageObject*>()).first;
    for (VirtualLanguageObject* e = list->getFirst(); !e->isEOLObject(); e = e->getSuccessor())
      if (auto* other = dynamic_cast<MEDataSourceFormalParam*>(e))
        at->second.emplace(textOf(other->get_name()), e);
  }
  auto first = at->second.find(name);
  const VirtualLanguageObject* self = param;
  if (first != at->second.end() && first->second != self)
    throw VLString((wm::elementLabel(dynamic_cast<StructureObject*>(list->getParent())) +
                    ": its parameter \"" + name +
                    "\" is named twice (its PHP function takes each name once)")
                       .c_str());
}
}  // namespace

void forgetNamedOnce() { firstOfName.clear(); }

// A data source's or modification's formal parameter: "$" and its name, and
// the lines that refuse a value its column can't take (too long, no valid
// UTF-8, no integer in range, no number) and cast it when its type is numeric.
// The action that calls the function checks its arguments the same way
// before its first statement, naming the fields they came from.
void _VS1pcodeGen_DataSourceFormalParam(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_DataSourceFormalParam> n(node);
  WovNode word = _WovNULL;
  const char *cast = "", *kind = "";
  int limit = 0;
  Visit(VS1MAP, child<Sym::codeGen_DataSourceFormalParam_name>(n));
  Visit(VS1MAP, child<Sym::codeGen_DataSourceFormalParam_type>(n), &word, &cast, &limit, &kind);
  const std::string name = textOf(n->element->get_name());
  checkNameForms(n->element);
  checkNamedOnce(n->element, name);
  out.put<WovNode>(0, WovVariable(kept(name)));
  WovNode line = _WovNULL;
  if (*kind) line = WovValueCheck(kept(name), keepText(name.c_str()), kind, limit);
  if (*cast)
    line = WovSeq(line, WovAssign(kept(name), kept(std::string(cast) + "($" + name + ")")));
  out.put<WovNode>(1, line);
}

// The formal parameters of one data source or modification: their texts
// joined with ", ", and their casts one after the other.
void _VS1dataSourceFormalParams(NODEPTR list, const rt::Out& out) {
  std::vector<WovNode> texts, casts;
  for (NODEPTR c = chainChild(list); c && static_cast<_Cell*>(c)->_next;
       c = static_cast<_Cell*>(c)->_next) {
    WovNode text = _WovNULL, cast = _WovNULL;
    Visit(VS1MAP, static_cast<_Cell*>(c)->_elem, &text, &cast);
    texts.push_back(orNull(text));
    casts.push_back(orNull(cast));
  }
  WovNode allTexts = _WovNULL, allCasts = _WovNULL;
  for (size_t i = texts.size(); i-- > 0;) {
    allTexts = WovCommaSeq(texts[i], allTexts);
    allCasts = WovSeq(casts[i], allCasts);
  }
  out.put<WovNode>(0, allTexts);
  out.put<WovNode>(1, allCasts);
}

// ---------------------------------------------------------------- projection filters, limits,
// joins

namespace {
// The query function of a data source or modification whose statement the
// scripts give.
WovNode queryFunction(const VLObjectPointer& element, const std::string& name, WovNode params,
                      WovNode casts) {
  VLString sql = tclProc::getSQLQuery(element);
  return WovQueryFunction(WovAsIs(keepText(sql)), orNull(params),
                          keepText(functionOf(name).c_str()), orNull(casts));
}
}  // namespace

void _VS1pcodeGen_DataSourceProjectionFilter(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_DataSourceProjectionFilter> n(node);
  WovNode params = _WovNULL, casts = _WovNULL;
  VisitChildren<Sym::codeGen_DataSourceProjectionFilter_name,
                Sym::codeGen_DataSourceProjectionFilter_position,
                Sym::codeGen_DataSourceProjectionFilter_sourceDataSource,
                Sym::codeGen_DataSourceProjectionFilter_condition>(VS1MAP, n);
  Visit(VS1MAP, child<Sym::codeGen_DataSourceProjectionFilter_formalParameters>(n), &params,
        &casts);
  Visit(VS1MAP, child<Sym::codeGen_DataSourceProjectionFilter_projectionColumns>(n));
  const std::string name = functionName(n->element, "Projection filter");
  out.put<VLString>(0, VLString(name.c_str()));
  WovNode function = queryFunction(n->elementHandle, name, params, casts);
  DefTableKey key = getDefinitionKey(n->elementHandle);
  ResetWovNode(PropProjection, key, function);
  ResetWovNode(PropQueryFunction, key, function);
}

void _VS1pcodeGen_LimitDataSource(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_LimitDataSource> n(node);
  WovNode params = _WovNULL, casts = _WovNULL;
  VisitChildren<Sym::codeGen_LimitDataSource_name, Sym::codeGen_LimitDataSource_position,
                Sym::codeGen_LimitDataSource_sourceDataSouce, Sym::codeGen_LimitDataSource_minRow,
                Sym::codeGen_LimitDataSource_maxRow>(VS1MAP, n);
  Visit(VS1MAP, child<Sym::codeGen_LimitDataSource_formalParameters>(n), &params, &casts);
  const std::string name = functionName(n->element, "Limit");
  out.put<VLString>(0, VLString(name.c_str()));
  ResetWovNode(PropQueryFunction, getDefinitionKey(n->elementHandle),
               queryFunction(n->elementHandle, name, params, casts));
}

// A join's query function: the rows of its two data sources joined, as a
// limit over the join reads them.
void _VS1pcodeGen_DataSourceJoin(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_DataSourceJoin> n(node);
  VisitChildren<Sym::codeGen_DataSourceJoin_name, Sym::codeGen_DataSourceJoin_position,
                Sym::codeGen_DataSourceJoin_dataSource1, Sym::codeGen_DataSourceJoin_dataSource2,
                Sym::codeGen_DataSourceJoin_columnRef1, Sym::codeGen_DataSourceJoin_columnRef2,
                Sym::codeGen_DataSourceJoin_joinOperator>(VS1MAP, n);
  const std::string name = functionName(n->element, "Join");
  out.put<VLString>(0, VLString(name.c_str()));
  ResetWovNode(PropQueryFunction, getDefinitionKey(n->elementHandle),
               queryFunction(n->elementHandle, name, _WovNULL, _WovNULL));
}

// ---------------------------------------------------------------- modifications

namespace {
// The visit of the three modifications: the target, the formal parameters,
// then the other leaves and lists in child order, and the function of the
// statement the scripts give, as PropModification. An insert that stores an upload
// reads it first.
template <class Node>
void modification(NODEPTR node, bool mayUpload) {
  ElementVisit<Node> n(node);
  WovNode params = _WovNULL, casts = _WovNULL;
  Visit(VS1MAP, child<roleOf<Node>("targetDataSource")>(n));
  Visit(VS1MAP, child<roleOf<Node>("formalParams")>(n), &params, &casts);
  VisitChildren<roleOf<Node>("name"), roleOf<Node>("position")>(VS1MAP, n);
  if constexpr (roleOf<Node>("conditions") >= 0)
    Visit(VS1MAP, child<roleOf<Node>("conditions")>(n));
  if constexpr (roleOf<Node>("values") >= 0) Visit(VS1MAP, child<roleOf<Node>("values")>(n));
  const std::string name = functionName(n->element, "Data modification");
  WovNode function;
  if (mayUpload && bool(tclProc::isBinaryDataInvolved(n->elementHandle))) {
    const std::string blob = tclProc::getNameOfBlob(n->elementHandle).getString();
    checkVariableName("Upload parameter", blob);
    VLString sql = tclProc::getSQLQuery(n->elementHandle);
    function = WovBinaryInsertFunction(WovAsIs(keepText(sql)), orNull(params),
                                       keepText(functionOf(name).c_str()), keepText(blob.c_str()),
                                       orNull(casts));
  } else {
    function = queryFunction(n->elementHandle, name, params, casts);
  }
  ResetWovNode(PropModification, getDefinitionKey(n->elementHandle), function);
}
}  // namespace

void _VS1pcodeGen_DataSourceInsert(NODEPTR node, const rt::Out&) {
  modification<_TPpcodeGen_DataSourceInsert>(node, true);
}
void _VS1pcodeGen_DataSourceUpdate(NODEPTR node, const rt::Out&) {
  modification<_TPpcodeGen_DataSourceUpdate>(node, false);
}
void _VS1pcodeGen_DataSourceDelete(NODEPTR node, const rt::Out&) {
  modification<_TPpcodeGen_DataSourceDelete>(node, false);
}

}  // namespace codeGen
