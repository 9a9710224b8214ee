// codegen/frame.h -- the code generator's processor on the frame
// (runtime/FRAME.md): node types, constructors, coercions, list functions
// and visit tables of codegen/grammar.def and codegen/visits.def, in
// namespace codeGen, with what the visits share (remote attributes, the
// writing of a generated file).
#ifndef WM_CODEGEN_FRAME_H
#define WM_CODEGEN_FRAME_H

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "runtime/templates/wov.h"
#include "model/modelGen.h"
#include "tcl/VLObjectPointerPtrList.h"
#include "runtime/frame.h"
#include "tcl/BasicTypes.h"

namespace codeGen {

struct NODEPTR_struct;
// How the collecting lists join one element's text to the rest's (the
// combine of a WM_FOLD row; an element that yields nothing counts as
// _WovNULL).
WovNode foldConcat(NODEPTR_struct* cell, WovNode element, WovNode rest);
WovNode foldCommaSeq(NODEPTR_struct* cell, WovNode element, WovNode rest);
WovNode foldSeq(NODEPTR_struct* cell, WovNode element, WovNode rest);

#define WM_FRAME_NAME "codeGen"
#define WM_FRAME_GRAMMAR "codegen/grammar.def"
#define WM_FRAME_VISITS "codegen/visits.def"
#include "runtime/frame_decl.inc"

// The symbol of the child of node type N in role `role`, the child symbol
// named "<N's symbol>_<role>" (-1 when N has none): a visit written once for
// several rules reaches a child as child<roleOf<N>("name")>(n), and a role
// the rule lacks fails to compile.
namespace _G {
constexpr bool isRoleSymbol(const char* symbol, const char* owner, const char* role) {
  while (*owner)
    if (*symbol++ != *owner++) return false;
  if (*symbol++ != '_') return false;
  return sameText(symbol, role);
}
}  // namespace _G
template <class N>
constexpr int roleOf(const char* role) {
  for (int i = 1; i <= _RhsCount(N::_rule); ++i)
    if (_G::isRoleSymbol(_SymbolName[_RhsSymbol(N::_rule, i)], _SymbolName[LHSMAP[N::_rule]], role))
      return _RhsSymbol(N::_rule, i);
  return -1;
}

// Remote attributes of the passes.
extern rt::Remote<VLString> outputDir;         // the root: the output directory
extern rt::Remote<VLString> pageFile;          // the file of the enclosing page
extern rt::Remote<WovNode> appStyleSheetFile;  // the application: its style sheet's file
extern rt::Remote<WovNode> appMetaFile;        // the application: its meta information's file
extern rt::Remote<VLString> appImagePath;      // the application: its image path
// The handle of the element whose class visit encloses the current visit.
extern rt::Remote<VLObjectPointer> enclosingHandle;

// The element context of a class visit of the code generator: an
// rt::ClassVisit whose handle is enclosingHandle,
//   ElementVisit<_TPpcodeGen_WebPage> n(node);                  // visit 1
//   ElementVisit<_TPpcodeGen_WebPage> n(node, rt::laterVisit);  // a later one
// A visit left by an error notes its element as the one the run failed at
// (wm::noteFailedElement: the innermost visit's, or what a check noted
// before), so that the editor can name it.
template <class N>
class ElementVisit : public rt::ClassVisit<N, VLObjectPointer> {
 public:
  explicit ElementVisit(NODEPTR node, rt::VisitOrdinal which = rt::firstVisit)
      : rt::ClassVisit<N, VLObjectPointer>(node, enclosingHandle, which),
        unwinding_(std::uncaught_exceptions()) {}
  ~ElementVisit() {
    if (std::uncaught_exceptions() > unwinding_) wm::noteFailedElement(this->node()->element);
  }
  ElementVisit(const ElementVisit&) = delete;
  ElementVisit& operator=(const ElementVisit&) = delete;

 private:
  int unwinding_;
};

// _WovNULL for a template a visit did not give.
inline WovNode orNull(WovNode n) { return n ? n : _WovNULL; }
// The template that the visit of n's child with symbol S through table t
// gives in its first slot (_WovNULL when it gives none), for a child whose
// one result the visit reads:
//   WovNode cells = childTemplate<Sym::codeGen_TableRow_cells>(VS2MAP, n);
template <int S, class N>
inline WovNode childTemplate(const VisitTable& t, const N& n) {
  WovNode text = _WovNULL;
  Visit(t, child<S>(n), &text);
  return text;
}
// The visit through table t of a call's element (an action handler's page,
// a form condition's definition): its child that names what it calls
// (symbol Called), then its actual parameters ("params"), whose templates
// it answers.
template <int Called, class TP>
inline WovNode visitCall(const VisitTable& t, const ElementVisit<TP>& n) {
  Visit(t, child<Called>(n));
  return childTemplate<roleOf<TP>("params")>(t, n);
}
// A copy of the text that lives as long as the run's template nodes.
const char* keepText(const char* text);
inline const char* keepText(const VLValue& v) { return keepText(v.getString()); }

// Names that become file names: a name that is empty, "." or "..", or that
// holds "/", "\" or a control character, or that starts with "~", ends the
// run with an error naming the kind of element and the name; a page's or
// action's name may besides not be that of a file the run writes under a
// fixed name (globals ...).
void checkFileName(const char* kind, const std::string& name);
void checkTargetFileName(const char* kind, const std::string& name);
// A page's, action's or zone's name stands in links: a name that holds a
// blank, "#", "?", "%", "&", "/", "\" or a control character, or that starts
// with "." or "-", ends the run with an error naming the kind and the name.
void checkLinkName(const char* kind, const std::string& name);
// The file name as it stands in a link or a Location header: every byte but
// letters, digits and "-_.~" percent-encoded.
std::string urlOf(const std::string& file);
// The files of a run, one target each: a file name that another element's
// file has already (compared without case, over all of Unicode) ends the
// run with an error naming both; so does a name holding a character that
// joins the one before it (a decomposed name, which a file system may take
// for the composed one).
void claimFile(StructureObject* owner, const char* kind, const std::string& name,
               const std::string& file);
// An image the element shows, copied into the site under its own name (its
// form checked by checkNameForms): claimed as the file of every element
// that shows it, one that another element's file or another image has
// already (compared as claimFile compares) ends the run naming both.
void claimImage(StructureObject* owner, const char* kind, const std::string& image);
// Checks each name of the element that model/nameForms.def lists (its
// type, its place): the first that lacks its form ends the run with an
// error naming the kind of element and the name.
void checkNameForms(StructureObject* element);
// Whether every name of the element has its form: checkNameForms without
// the error, whose label of an unnamed element walks the elements beside it.
bool nameFormsHold(StructureObject* element);
// Forgets the files and the functions (claimFunction) claimed: the start of
// every run.
void forgetClaims();
// The file of a web target (a page or an action) and what the links, forms
// and redirects to it need, on the target's key: the name's form checked
// (checkNameForms: a file name and a link's) and its file claimed, the file name
// "<name>.php" (kept in `file`), its address in links (PropFileName), the
// form method, and the code that reaches it, reach(address) or, not
// byAddress, reach(file name).
void keepTargetFile(const VLObjectPointer& target, const char* kind, const std::string& name,
                    const char* method, WovNode (*reach)(WovNode), bool byAddress, VLString& file);
// The file of the web target named: "<name>.php".
std::string targetFileOf(const std::string& name);
// Names that become PHP function or variable names: a name that is not
// letters, digits and "_" (not starting with a digit) ends the run with an
// error naming the kind of element and the name.
void checkIdentifier(const char* kind, const std::string& name);
// Whether the name is such a name.
bool isIdentifier(const std::string& name);
// The name of the element the handle names (nameOf), checked as such a name.
std::string identifierOf(const char* kind, const VLObjectPointer& element);
// Names that become PHP variables: checked as above, and besides not one that
// PHP or the generated site uses itself where the model's names stand, in a
// page's or an action's scope ($this, $GLOBALS, the superglobals, $link,
// $offset, $result ..., $wm_...; the set-up's own $action, which no name of
// the model meets, is free): such a name ends the run naming the kind of
// element and the name.
void checkVariableName(const char* kind, const std::string& name);
std::string variableOf(const char* kind, const VLObjectPointer& element);
// The PHP function generated for a model's function name (a table's query,
// a data source's, a modification's, a check's): the name behind a prefix
// that neither PHP's functions nor the site's own carry, so that none is
// skipped by function_exists or calls one of PHP's.
std::string functionOf(const std::string& name);
// Claims the generated function of the element's name for it: one another
// element of the run claimed already (its name the same but for case) ends
// the run naming both.
void claimFunction(StructureObject* owner, const char* kind, const std::string& name);

// The first of the elements an element of a page's content holds in
// the order the page shows them (a frame's components, a table's rows, a
// row's cells, a cell's frame); nullptr for one that holds none.
VirtualLanguageObject* firstShownIn(VirtualLanguageObject* element);

// The first element of the walk that numbers an element of a page: the
// page's frame, or for an element of a global frame the first of the
// application's global frames, whose content stands on the pages beside
// the page's own; nullptr outside both.
VirtualLanguageObject* numberingStart(StructureObject* element);

// A walk over the elements from first on and, depth first, those shown
// inside each (firstShownIn), in the order a page shows them: a loop over a
// stack of the lists entered, never a recursion. visit answers for each
// element whether the walk goes inside it, passes over what it holds, or
// ends.
enum class ShownStep { inside, over, stop };
template <class Visit>
void walkShown(VirtualLanguageObject* first, Visit visit) {
  std::vector<VirtualLanguageObject*> next;
  if (first) next.push_back(first);
  while (!next.empty()) {
    VirtualLanguageObject* e = next.back();
    if (!e || e->isEOLObject()) {
      next.pop_back();
      continue;
    }
    next.back() = e->getSuccessor();
    const ShownStep step = visit(e);
    if (step == ShownStep::stop) return;
    if (step == ShownStep::inside)
      if (VirtualLanguageObject* inner = firstShownIn(e)) next.push_back(inner);
  }
}

// The element's number, from 1, among the elements of its type that its
// page shows of its own (its frame and the frames of its tables' cells), or
// among those of all global frames for one of a global frame: what tells
// the forms, or the lists, of one page apart in the names they carry.
template <class T>
int numberOnPage(T* element) {
  int number = 1;
  walkShown(numberingStart(element), [&](VirtualLanguageObject* e) {
    if (e == element) return ShownStep::stop;
    if (dynamic_cast<T*>(e)) ++number;
    return ShownStep::inside;
  });
  return number;
}

// Provided by a global frame's second visit for its components: the
// frame's name, by which the site counts the frame's showings on a page
// (wm_showing_start at the head of the frame's file), and whether one of its
// forms or lists carries the showing's mark in its name (shownName), for
// which the head counts them.
struct FrameShowing {
  std::string frame;
  bool marked = false;
};
extern rt::Remote<FrameShowing> frameShowing;
// The name of a form or list on its page (numberOnPage) as a PHP
// expression, 'form1'; one of a global frame's is followed by the mark of
// the frame's showing (wm_showing: "" for the first), so that each showing
// of a frame shown twice on a page has forms and lists of its own names.
WovNode shownName(const std::string& name);
// That name as HTML text.
WovNode shownNameHtml(const std::string& name);

// The lines of every page, action, connect.php and dbinit.php that give the
// site's name of its session (SessionName: the run's siteSessionName, set by
// the web application's first visit), load the site's library (the
// functions they call), the site's file siteHelpers.php beside them, and
// pass the request through its gate (wm_gate: including it runs nothing).
WovNode siteHelpers();
// (The site's own name of its session cookie, siteSessionName: nameForms.h.)

// What a page's or action's role check does with a visitor it keeps out:
// sends them to the error page of the zone (its name; the error page itself
// checks no role), or, where no zone names one, shows the error page, 403.
WovNode refusal(const std::string& errorPage);

// The references of the model at the start of a run: every reference that
// the generated code needs (a database operation's or projection's filter, a
// list output's data source, an operation's table, the columns and
// parameters that statements, hand-overs and outputs name) and is not set
// (all of them named in one error), a reference to an element that is not
// part of the model under root, and a global frame that includes itself
// through frame references end the run with an error naming the element; so
// does an image fragment whose image name can not be a file name, and a role
// whose name is empty or holds a blank, a control character, a quote, "\" or
// "$" (the role lists are names joined by blanks, in PHP literals).
void checkModelReferences(StructureObject* root);

// A data-source call (a database operation or projection, a select option
// of a data source, a list output: an element whose reference Calls a
// dataSource, model/metamodel.def) passes its values to the parameters of
// the data source it calls by their order; a value's own formalParam is
// not read. The parameter the value at its position goes to: null when the
// call names no data source, or the data source has fewer parameters.
MEDataSourceFormalParam* formalAtPosition(MEDataSourceActualParam* value);
// The refusal of a call (a data-source call, or a form condition's call of
// its definition) that passes fewer values than its function has
// parameters, naming the call, the function and both counts; "" for any
// other element.
std::string callCountRefusal(StructureObject* element);
// The warning of a call PHP runs otherwise than its model reads: values
// past the function's parameters (the call names them; PHP uses none).
void warnCallValues(StructureObject* element);
// A value of a call that names a parameter it would not be passed to, and
// the refusal's text (which names the value).
struct PlaceRefusal {
  StructureObject* value;
  std::string text;
};
// The refusals of the call's values that name a parameter out of their
// place: another parameter of the function than the one at the value's
// place, one when the value stands past the function's parameters, or one
// of another function; the first `worded` of them with their texts (a
// value's label walks the values before it), the rest with none. None for
// a call whose values name their places or none, for a paged list's call
// and for any other element. Work linear in the call's values.
std::vector<PlaceRefusal> callPlaceRefusals(StructureObject* element, std::size_t worded);
// The warnings of a way to a page that leaves one of the page's formal
// parameters unset (an action's success or error handler's page, a form's
// target page, a navigation-bar entry, a fragment's link, a zone's error
// page), each naming the way, the page and the parameter: the page shows
// without it, and a post of a form there that hands it on is refused.
void warnUnhandedParams(StructureObject* element);

// What a value of a column type is checked for before a statement
// (model/columnTypes.def): its kind ("" for nothing) and the most
// characters it holds (0: any number). A null type is checked for nothing.
struct ColumnCheck {
  const char* kind;
  int limit;
};
ColumnCheck columnCheckOf(StructureObject* type);

// The fields that hand their values to an action's formal parameter, each
// with its caller's name at the action ("upload.php form1", "link 1") and
// the name a refusal of its value gives it (a form's field its label, else
// its name; a page's parameter, a link's parameter their own): noted by the
// callers' first visits, read by the actions of the second to name the
// field a refused value came from; forgotten at the start of every run.
struct HandedField {
  std::string caller, name;
};
void noteHandedField(const void* param, const std::string& caller, const std::string& name);
const std::vector<HandedField>& handedFieldsOf(const void* param);
// The name by which a form's field is named to the visitor where its value
// is refused (its checks, the action's value checks): its label, else its
// name.
std::string shownFieldName(MEFormularElement* field);
// Forgets the handed fields and the values' parameters (formalAtPosition)
// of the run before.
void forgetHandedFields();
// Forgets the names of data sources' parameters the run before read
// (the check that each is named once).
void forgetNamedOnce();

// The reads one caller of an action hands it, wrapped so that the action
// runs them only when that caller sent the request (the site's
// wm_called_by): the caller's name at the action (a form's, "upload.php
// form1"; a list's link's, "link" and its mark) and its reads.
WovNode callerReads(const std::string& caller, WovNode reads);
// Notes a caller of the action for the action's table of its callers (the
// site's wm_callers): its name at the action, its own fields (a form's
// elements, a link's parameters) and the request fields it sends, each once;
// a caller noted again replaces its entry.
void noteCaller(StructureObject* action, const std::string& caller,
                const std::vector<std::string>& own, const std::vector<std::string>& sends);
// The entries of the action's table of its callers (CallerFields joined
// with ", "; _WovNULL for none), in the order they were noted: each caller
// with the own fields that tell it, those no other caller sends too.
WovNode callersOf(StructureObject* action);
// Forgets the callers noted the run before, the forms that give pages'
// parameters their values, the fields that send them by their names and the
// fields of the global frames.
void forgetFormNotes();
// A field of a form shown on a page (the page's own, or one of a global
// frame the page shows, however deep) named like one of the page's
// parameters would take its place: the page reads its parameter from the
// request, and its forms hand it on in a hidden row. Each such field's
// refusal, naming the field, the parameter and the way out, but of a form
// whose target is that page that sets the page's parameter of its name (by
// its assignment, or, with none, by its name); those are noted for the
// page's reads of the parameter (paramFieldNames). Asked once a run for
// each page, by the run's check.
std::vector<std::pair<StructureObject*, std::string>> paramFieldRefusals(MEWebPage* page);
// The key PHP files a request field of the name under ("cid[]" and " cid"
// are "cid", "c.id" is "c_id"), as its reading of a request does.
std::string requestKey(const std::string& name);
// The names refusals give the page's parameter where a form of the page
// sent it from its field of the parameter's name ('form1' => 'Kursnummer'
// entries joined with ", ", the form by its name on the page; _WovNULL for
// none): the site's wm_page_field.
WovNode paramFieldNames(const MEWebNodeFormalParam* param);
// The forms whose assignment gives the page's parameter its value (their
// names as their pages hand them over, PHP literals joined with ", ";
// _WovNULL for none), noted by their first visits: under such a form's
// mark the page does not read the parameter by its name.
WovNode assigningFormsOf(const MEWebNodeFormalParam* param);
// The values a form's hand-over to its action computes (HandedValue entries
// joined with ", "; _WovNULL for none): of each parameter of the action the
// form gives a computed expression, its PHP, which the form's page runs in
// its own scope, whose variables it reads, before the hand-over
// (RunAction); the action takes them (HandedAssign).
WovNode handedValues(MEFormular* form);
// Whether the element lies in a form that posts (to an action): its fields
// are read from the post alone (the site's wm_field).
bool inPostForm(StructureObject* element);
// The mark of a list's action link, which its address carries (wm_link):
// its number among the links to its action, given by their first visits
// and forgotten at the start of every run (0 for a link not visited).
int linkMarkOf(const void* connection);
void forgetLinkMarks();

// Whether a column type element holds a stored file (its row's column
// HoldsFile in model/columnTypes.def; false for anything else), and whether
// a column of the database does: the one place the generator asks it.
bool holdsFileType(VirtualLanguageObject* type);
bool holdsFile(MEDBColumn* column);
// The table column a data source's rows show first (a table's first
// column, a filter's first projection of a column or its source's first, a
// limit's source's, a join's first source's); null where none is known (a
// computation, a source unset, a loop of sources).
MEDBColumn* firstColumnOf(Tclinter_Object* source);
// Warns, on the page, where it shows more than one paged list (a list over
// a limit), its own or a global frame's (a frame shown twice shows its
// lists twice), naming the lists: every one of them reads the request's one
// offset, so that their navigation's links page them all together.
void warnPagedLists(MEWebPage* page);

// Writes a generated file: nothing when the output directory is empty,
// else the template's text into the file joined to the directory.
void writeGeneratedFile(const char* name, WovNode text);
// Copies the image of the element, named from the application's image path,
// into the output directory; false, with a warning naming the element, when
// there is no such file (an image outside the image folder ends the run).
bool copyImage(const VLObjectPointer& element, const std::string& image);

}  // namespace codeGen

#endif
