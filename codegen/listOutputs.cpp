// codegen/listOutputs.cpp -- the visits that print data into generated
// pages: list outputs (a table with action cells, or paged), output
// elements, the action connections of list outputs with their parameters,
// and external link targets.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <tcl.h>

#include "codegen/frame.h"
#include "runtime/keyProperties.h"
#include "codegen/templates.h"
#include "codegen/utilities.h"
#include "model/buildDepth.h"
#include "model/roleValues.h"
#include "tcl/definitionKey.h"
#include "tcl/tclProc.h"

namespace codeGen {

namespace {
std::string pathText(const VLObjectPointer& element, const char* path) {
  return VLString(tclProc::c::evalSimplePathExpression(element, VLString(path))).getString();
}
WovNode asIs(const std::string& text) { return WovAsIs(keepText(text.c_str())); }

// Whether a data source's rows may hold stored files: a table with a file
// column, or a filter, limit or join over one (a loop of sources ends the
// walk at its depth).
bool showsFiles(Tclinter_Object* source, int depth = 0) {
  if (!source || depth > 64) return false;
  if (auto* table = dynamic_cast<MEDataSourceDB*>(source)) {
    AggregateRelation* columns = table->get_columns();
    for (VirtualLanguageObject* c = columns->getFirst(); !c->isEOLObject(); c = c->getSuccessor())
      if (auto* column = dynamic_cast<MEDBColumn*>(c); column && holdsFile(column)) return true;
    return false;
  }
  if (auto* filter = dynamic_cast<MEDataSourceProjectionFilter*>(source))
    return showsFiles(handleOf(filter->get_sourceDataSource()).get(), depth + 1);
  if (auto* limit = dynamic_cast<MELimitDataSource*>(source))
    return showsFiles(handleOf(limit->get_sourceDataSouce()).get(), depth + 1);
  if (auto* join = dynamic_cast<MEDataSourceJoin*>(source))
    return showsFiles(handleOf(join->get_dataSource1()).get(), depth + 1) ||
           showsFiles(handleOf(join->get_dataSource2()).get(), depth + 1);
  return false;
}

// firstColumnOf, `depth` sources down (a loop of sources ends the walk).
MEDBColumn* firstColumnOfAt(Tclinter_Object* source, int depth) {
  if (!source || depth > 64) return nullptr;
  if (auto* table = dynamic_cast<MEDataSourceDB*>(source)) {
    VirtualLanguageObject* first = table->get_columns()->getFirst();
    return first->isEOLObject() ? nullptr : dynamic_cast<MEDBColumn*>(first);
  }
  if (auto* filter = dynamic_cast<MEDataSourceProjectionFilter*>(source)) {
    VirtualLanguageObject* first = filter->get_projectionColumns()->getFirst();
    if (first->isEOLObject())
      return firstColumnOfAt(handleOf(filter->get_sourceDataSource()).get(), depth + 1);
    auto* projection = dynamic_cast<MEColumnProjection*>(first);
    if (!projection) return nullptr;  // a computation's value is no stored file
    Tclinter_Object* column = handleOf(projection->get_column()).get();
    if (auto* table = dynamic_cast<MEDBColumn*>(column)) return table;
    return firstColumnOfAt(column, depth + 1);
  }
  if (auto* projection = dynamic_cast<MEColumnProjection*>(source)) {
    Tclinter_Object* column = handleOf(projection->get_column()).get();
    if (auto* table = dynamic_cast<MEDBColumn*>(column)) return table;
    return firstColumnOfAt(column, depth + 1);
  }
  if (auto* limit = dynamic_cast<MELimitDataSource*>(source))
    return firstColumnOfAt(handleOf(limit->get_sourceDataSouce()).get(), depth + 1);
  if (auto* join = dynamic_cast<MEDataSourceJoin*>(source))
    return firstColumnOfAt(handleOf(join->get_dataSource1()).get(), depth + 1);
  return nullptr;
}

// The name a list that shows stored files has on its page, which the
// addresses of its pictures and pages carry: its number among the lists its
// page shows of its own, or among those of all global frames (numberOnPage).
std::string listName(MEListOutputElement* list) {
  const bool inPage = pageFile.provided() && !pageFile->isEmpty();
  return (inPage ? "list" : "globalList") + std::to_string(numberOnPage(list));
}

// The kind of value the limit's first parameter takes, which the page fills
// from the request's offset ("" when it has none or checks nothing).
const char* offsetKind(Tclinter_Object* source) {
  auto* limit = dynamic_cast<MELimitDataSource*>(source);
  if (!limit) return "";
  VirtualLanguageObject* first = limit->get_formalParameters()->getFirst();
  auto* param = dynamic_cast<MEDataSourceFormalParam*>(first);
  if (!param) return "";
  return columnCheckOf(dynamic_cast<StructureObject*>(param->get_type()->getFirst())).kind;
}

// The rows a page of a list that shows stored files holds: its size, or
// 20 for a list that names none.
const int kPictureRows = 20;

// The columns the list's action links carry (a Tcl list of their names, as
// the scripts answer it) as the items of a PHP array: single-quoted
// literals joined with ", ", so that a name with a blank stays one name.
// With them, the headers of an ID column's further cells: each column the
// links carry shows a cell of every connection with an action, so it gets
// a header for each after its first, the action's name.
WovNode idColumnsOf(MEListOutputElement* list, const VLObjectPointer& output) {
  const VLString names = tclProc::getHiddenColumns(output);
  int count = 0;
  const char** items = nullptr;
  if (Tcl_SplitList(nullptr, names.getString(), &count, &items) != TCL_OK)
    throw VLString("the columns of a list's action links are no list");
  const std::string text = phpLiterals(std::vector<std::string>(items, items + count));
  Tcl_Free(reinterpret_cast<char*>(items));
  std::vector<std::string> headers;
  bool first = true;
  AggregateRelation* connections = list->get_actionConnections();
  for (VirtualLanguageObject* c = connections->getFirst(); !c->isEOLObject();
       c = c->getSuccessor()) {
    auto* connection = dynamic_cast<MEActionConnection*>(c);
    VLObjectPointer action = connection ? handleOf(connection->get_action()) : VLObjectPointer();
    if (!action.get()) continue;
    if (!first) headers.push_back(nameOf(action));
    first = false;
  }
  return asIs("$columns = array(" + text + ");\n$wm_linkHeaders = array(" + phpLiterals(headers) +
              ");\n");
}
}  // namespace

bool holdsFileType(VirtualLanguageObject* type) {
  auto* element = dynamic_cast<StructureObject*>(type);
  if (!element) return false;
  const char* name = element->getClassName();
#define WM_DB_COLUMN_TYPE(Type, Display, Sql, Limit, Cast, Kind, Bits, Largest, Earliest, Latest, \
                          Pattern, What, HoldsFile)                                               \
  if (HoldsFile && std::strcmp(name, #Type) == 0) return true;
#include "model/columnTypes.def"
  return false;
}

bool holdsFile(MEDBColumn* column) { return holdsFileType(column->get_type()->getFirst()); }

MEDBColumn* firstColumnOf(Tclinter_Object* source) { return firstColumnOfAt(source, 0); }

namespace {
// The paged lists (lists over a limit) a content shows, each once in the
// order first shown, with how often it is shown (capped, never wrapping).
using PagedLists = std::vector<std::pair<MEListOutputElement*, std::uint64_t>>;

void addPaged(PagedLists& into, MEListOutputElement* list, std::uint64_t times) {
  const std::uint64_t most = UINT64_MAX;
  auto seen = std::find_if(into.begin(), into.end(),
                           [list](const auto& entry) { return entry.first == list; });
  if (seen == into.end())
    into.emplace_back(list, times);
  else
    seen->second = seen->second > most - times ? most : seen->second + times;
}

// The paged lists shown from the element first on, a global frame's where
// a reference to it stands. Each global frame's are found once and kept in
// frames, so that a frame shown many times, or frames showing frames, cost
// one walk each; a frame met again within its own walk (a loop, which the
// model's check refuses before) shows none there.
PagedLists pagedListsFrom(VirtualLanguageObject* first,
                          std::map<MEGlobalFrame*, PagedLists>& frames) {
  PagedLists found;
  walkShown(first, [&](VirtualLanguageObject* e) {
    auto* list = dynamic_cast<MEListOutputElement*>(e);
    if (list && dynamic_cast<MELimitDataSource*>(handleOf(list->get_dataSource()).get()))
      addPaged(found, list, 1);
    auto* ref = dynamic_cast<MEFrameRef*>(e);
    auto* frame = ref ? dynamic_cast<MEGlobalFrame*>(handleOf(ref->get_frame()).get()) : nullptr;
    if (!frame) return ShownStep::inside;
    auto known = frames.find(frame);
    if (known == frames.end()) {
      frames[frame] = {};
      PagedLists shown = pagedListsFrom(firstShownIn(frame), frames);
      known = frames.insert_or_assign(frame, std::move(shown)).first;
    }
    for (const auto& [inner, times] : known->second) addPaged(found, inner, times);
    return ShownStep::over;
  });
  return found;
}
}  // namespace

void warnPagedLists(MEWebPage* page) {
  std::map<MEGlobalFrame*, PagedLists> frames;
  PagedLists shown = pagedListsFrom(page->get_frame()->getFirst(), frames);
  std::uint64_t count = 0;
  for (const auto& entry : shown)
    count = count > UINT64_MAX - entry.second ? UINT64_MAX : count + entry.second;
  if (count < 2) return;
  std::string names;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    names += (k == 0                  ? ""
              : k + 1 == shown.size() ? " and "
                                      : ", ") +
             wm::elementLabel(shown[k].first);
    if (shown[k].second > 1) names += " (shown " + std::to_string(shown[k].second) + " times)";
  }
  tclProc::vlMessage::add(
      VLObjectPointer(page), 1,
      VLString(("it shows " + std::to_string(count) + " paged lists, " + names +
                ": every one reads the request's offset, which the links of each one's "
                "navigation write, so they page together")
                   .c_str()));
}

// First visit: the connections leave the code that reads their parameters
// on their actions. A list's size is a count: below 0 it ends the run naming
// the list; 0 names no size (a list of stored files shows 20 rows a page),
// but a list that pages its rows shows at least one a page.
void _VS1pcodeGen_ListOutputElement(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_ListOutputElement> n(node);
  Visit(VS1MAP, child<Sym::codeGen_ListOutputElement_actionConnections>(n));
  const int maxElements = VLInt(n->element->get_maxNumberOfElements()->getValue()).get();
  if (maxElements < 1 && tclProc::isLimitDataSource(n->elementHandle).get())
    throw VLString(("List output element over " +
                    wm::elementLabel(dynamic_cast<StructureObject*>(
                        handleOf(n->element->get_dataSource()).get())) +
                    ": its maxNumberOfElements is " + std::to_string(maxElements) +
                    ", and a list that pages its rows shows at least one a page")
                       .c_str());
  if (maxElements < 0)
    throw VLString((wm::elementLabel(n->element) + ": its maxNumberOfElements is " +
                    std::to_string(maxElements) + ", and a list shows at least one row a page")
                       .c_str());
}

void _VS2pcodeGen_ListOutputElement(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_ListOutputElement> n(node);
  Visit(VS1MAP, child<Sym::codeGen_ListOutputElement_styleSheetBlock>(n));
  WovNode arguments =
      childTemplate<Sym::codeGen_ListOutputElement_dataSourceActualParams>(VS1MAP, n);
  VisitChildren<Sym::codeGen_ListOutputElement_dataSource,
                Sym::codeGen_ListOutputElement_maxNumberOfElements,
                Sym::codeGen_ListOutputElement_navigationElement>(VS1MAP, n);
  WovNode cells = childTemplate<Sym::codeGen_ListOutputElement_actionConnections>(VS2MAP, n);
  VLObjectPointer source = handleOf(n->element->get_dataSource());
  const int maxElements = VLInt(n->element->get_maxNumberOfElements()->getValue()).get();
  VLObjectPointer navigation = handleOf(n->element->get_navigationElement());
  if (tclProc::isLimitDataSource(n->elementHandle).get()) {
    WovNode rows = asIs(std::to_string(maxElements));
    WovNode code = asIs(pathText(navigation, "THIS.code.VALUE"));
    // A global frame's list is shown on every page that shows the frame:
    // its links name the page the request runs.
    const std::string page = tclProc::getWebpageName(n->elementHandle).getString();
    WovNode pageName = page.empty() ? WovPagedListFramePage() : WovPagedListPage(asIs(urlOf(page)));
    WovNode function = asIs(functionOf(nameOf(source)));
    WovNode definition = GetWovNode(PropQueryFunction, getDefinitionKey(source), _WovNULL);
    // A paged list whose rows may hold stored files shows each picture by
    // its own address, as a plain list does, never loading a file whole.
    WovNode window = _WovNULL, start = _WovNULL, row = _WovNULL;
    if (showsFiles(source.get())) {
      window = WovPagedPictureListWindow(shownName(listName(n->element)));
      start = WovPictureListStart();
      row = WovPictureListRow();
    }
    out.put<WovNode>(0, WovLimitedListOutput(definition, window, function, pageName, code, rows,
                                             offsetKind(source.get()), start, row));
    return;
  }
  WovNode idColumns = idColumnsOf(n->element, n->elementHandle);
  WovNode tableClass = escapeHtml(tclProc::getStyleSheetBlock(n->elementHandle).getString());
  WovNode function = asIs(functionOf(nameOf(source)));
  WovNode definition = GetWovNode(PropQueryFunction, getDefinitionKey(source), _WovNULL);
  // A list whose rows may hold stored files is paged, and shows each
  // picture through its page, never inlined.
  WovNode window = _WovNULL, start = _WovNULL, row = _WovNULL;
  if (showsFiles(source.get())) {
    const int rows = maxElements > 0 ? maxElements : kPictureRows;
    window = WovPictureListWindow(shownName(listName(n->element)), rows);
    start = WovPictureListStart();
    row = WovPictureListRow();
  }
  out.put<WovNode>(0, WovListOutputTable(definition, orNull(arguments), function, tableClass,
                                         orNull(cells), idColumns, window, start, row));
}

// The variable's value, escaped for HTML; its link is not used.
void _VS1pcodeGen_OutputElement(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_OutputElement> n(node);
  Visit(VS1MAP, child<Sym::codeGen_OutputElement_link>(n));
  Visit(VS1MAP, child<Sym::codeGen_OutputElement_content>(n));
  const std::string variable = variableOf("Output element", handleOf(n->element->get_content()));
  out.put<WovNode>(0, WovEchoVariable(asIs(variable)));
}

namespace {
// The marks of the run's action links, and the number of links each action
// has marked so far.
std::map<const void*, int> linkMarks, linksMarked;
}  // namespace

int linkMarkOf(const void* connection) {
  auto found = linkMarks.find(connection);
  return found == linkMarks.end() ? 0 : found->second;
}

void forgetLinkMarks() {
  linkMarks.clear();
  linksMarked.clear();
}

// First visit: the link's mark, and the request assignments of the
// parameters, run by the action only when the link sent the request
// (callerReads), joined to what other connections to the same action left
// there (the link's image name is checked with the model, before any file
// is written).
void _VS1pcodeGen_ActionConnection(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_ActionConnection> n(node);
  WovNode assignments = childTemplate<Sym::codeGen_ActionConnection_actualParams>(VS1MAP, n);
  WovNode code = WovOptional(orNull(assignments));
  n->actionTarget = handleOf(n->element->get_action());
  if (!n->actionTarget.get()) return;
  int& mark = linkMarks[n->element];
  if (mark == 0) mark = ++linksMarked[n->actionTarget.get()];
  // Each parameter is the request field of its name, which names it where
  // its value is refused.
  const std::string caller = "link " + std::to_string(mark);
  std::vector<std::string> fields;
  AggregateRelation* params = n->element->get_actualParams();
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor())
    if (auto* param = dynamic_cast<MEListOutputActualParam*>(p)) {
      VLObjectPointer formal = handleOf(param->get_formalParam());
      fields.push_back(variableOf("Action parameter", formal));
      noteHandedField(formal.get(), caller, fields.back());
    }
  if (auto* action = dynamic_cast<MEWebAction*>(n->actionTarget.get()))
    noteCaller(action, caller, fields, fields);
  if (code == _WovNULL) return;
  code = callerReads(caller, code);
  DefTableKey key = getDefinitionKey(n->actionTarget);
  WovNode before = GetWovNode(PropConnectionCode, key, _WovNULL);
  ResetWovNode(PropConnectionCode, key, before == _WovNULL ? code : WovConcat(before, code));
}

// Second visit: the cell that links the row to the action, carrying the
// link's mark and the session's token. The link shows the connection's
// image with the cell's value as alternative text, or without one the
// action's name and the value as its text (two links of a row read apart);
// the image is copied into the site like a paragraph's image (a missing one
// leaves the text). A connection without an action prints a comment in its
// place and warns.
void _VS2pcodeGen_ActionConnection(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_ActionConnection> n(node);
  Visit(VS1MAP, child<Sym::codeGen_ActionConnection_action>(n));
  Visit(VS1MAP, child<Sym::codeGen_ActionConnection_imageName>(n));
  WovNode params = childTemplate<Sym::codeGen_ActionConnection_actualParams>(VS2MAP, n);
  const std::string image = textOf(n->element->get_imageName());
  if (!n->actionTarget.get()) {
    tclProc::vlMessage::add(n->elementHandle, 1,
                            VLString("N/A: the action connection names no action"));
    out.put<WovNode>(0, WovAsIs("/* N/A: the action connection names no action */"));
    return;
  }
  WovNode file = escapeHtml(GetWovNode(PropFileName, getDefinitionKey(n->actionTarget), _WovNULL));
  const char* mark = keepText(std::to_string(linkMarkOf(n->element)).c_str());
  if (image.empty() || (!outputDir->isEmpty() && !copyImage(n->elementHandle, image))) {
    out.put<WovNode>(0, WovActionTextCell(file, orNull(params), mark,
                                          escapeHtml(nameOf(n->actionTarget).c_str())));
    return;
  }
  const char* source = keepText(wovText(escapeHtml(urlOf(image).c_str())).c_str());
  out.put<WovNode>(0, WovActionLinkCell(file, source, orNull(params), mark));
}

// Slot 0: the URL parameter with the value of the column its reference
// names, from the row of the cell (a column the list does not fetch ends
// the run naming the parameter); slot 1: the action's assignment from the
// request field of the parameter's name, noted for the parameter. The name
// becomes a PHP variable.
void _VS1pcodeGen_ListOutputActualParam(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_ListOutputActualParam> n(node);
  Visit(VS1MAP, child<Sym::codeGen_ListOutputActualParam_formalParam>(n));
  Visit(VS1MAP, child<Sym::codeGen_ListOutputActualParam_columnRef>(n));
  VLObjectPointer formal = handleOf(n->element->get_formalParam());
  const std::string name = variableOf("Action parameter", formal);
  const int index = VLInt(tclProc::getColumnIndex(n->elementHandle)).get();
  if (index < 0) {
    const VLObjectPointer column = handleOf(n->element->get_columnRef());
    const std::string why =
        column.get() ? "its column \"" + nameOf(column) + "\" is not one the list fetches"
                     : "it names no column of the list";
    wm::noteFailedElement(n->element);
    throw VLString(("Action link parameter \"" + name + "\": " + why).c_str());
  }
  const char* kept = keepText(name.c_str());
  out.put<WovNode>(0, WovRowParam(kept, index));
  out.put<WovNode>(1, WovRequestAssign(kept));
}

// The target's address as the model holds it; the links that print it
// escape it for their attribute, as they do a page's file name.
void _VS1pcodeGen_LinkTargetExtern(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_LinkTargetExtern> n(node);
  Visit(VS1MAP, child<Sym::codeGen_LinkTargetExtern_name>(n));
  Visit(VS1MAP, child<Sym::codeGen_LinkTargetExtern_url>(n));
  ResetWovNode(PropFileName, getDefinitionKey(n->elementHandle),
               WovAsIs(keepText(textOf(n->element->get_url()).c_str())));
}

}  // namespace codeGen
