// codegen/forms.cpp -- the forms of the generated pages: the parameters a
// form hands its target, the form block with its checks and its hand-over,
// and the rows of the text, file, text-area, password and checkbox elements.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "codegen/forms.h"
#include "model/buildDepth.h"
#include "runtime/keyProperties.h"
#include "codegen/templates.h"
#include "codegen/utilities.h"

namespace codeGen {

rt::Remote<VLString> elementName("elementName");
rt::Remote<VLString> elementLabel("elementLabel");
rt::Remote<bool> elementMultiple("elementMultiple");
rt::Remote<VLString> formSent("formSent");

WovNode sentFormName() {
  const std::string form = formSent.provided() ? formSent->getString() : "";
  return form.empty() ? WovFormName(WovAsIs(""), _WovNULL) : shownName(form);
}

WovNode fieldId(const std::string& field) {
  const std::string form = formSent.provided() ? formSent->getString() : "";
  if (form.empty()) return escapeHtml(field.c_str());
  return WovSeq(shownNameHtml(form), escapeHtml(("-" + field).c_str()));
}

namespace {

// The variable expression a form's parameter hands over (null for another
// expression or element).
MEWebNodeVariableExpression* handedVariable(VirtualLanguageObject* p) {
  auto* param = dynamic_cast<MEWebNodeActualParam*>(p);
  return param ? dynamic_cast<MEWebNodeVariableExpression*>(param->get_expressions()->getFirst())
               : nullptr;
}

// The name the form sends in its hidden field: its number among the forms
// its page shows of its own (in its frame and its tables' cells), or among
// those of all global frames, whose forms stand on the pages beside the
// page's own: no two forms on a page share one.
std::string formName(MEFormular* form, bool inPage) {
  return (inPage ? "form" : "globalForm") + std::to_string(numberOnPage(form));
}

// The form's name at the action it hands over to: the page's file and its
// name there ("upload.php form1"), or the name of a global frame's form,
// which stands on every page.
std::string formAtAction(MEFormular* form) {
  for (StructureObject* p = form->getParent(); p; p = p->getParent())
    if (auto* page = dynamic_cast<MEWebPage*>(p))
      return textOf(page->get_name()) + ".php " + formName(form, true);
  return formName(form, false);
}

// The names of the form's fields.
std::set<std::string> fieldsOf(MEFormular* form) {
  std::set<std::string> fields;
  AggregateRelation* elements = form->get_elements();
  for (VirtualLanguageObject* e = elements->getFirst(); !e->isEOLObject(); e = e->getSuccessor())
    if (auto* element = dynamic_cast<MEFormularElement*>(e))
      fields.insert(textOf(element->get_name()));
  return fields;
}

// A global frame's form stands on every page that shows the frame: it
// hands on the parameters of the page it is shown on, as the page read
// them, but those its own fields send.
WovNode framePageParamRows(MEFormular* form) {
  const std::set<std::string> fields = fieldsOf(form);
  return WovFramePageParamRows(WovAsIs(
      keepText(phpLiterals(std::vector<std::string>(fields.begin(), fields.end())).c_str())));
}

// The parameters of the page the form stands on that it hands on in hidden
// rows: all but those a field of the form of the same name sends; none for
// a form outside a page (a global frame's, framePageParamRows).
std::vector<std::string> hiddenRowsOf(MEFormular* form) {
  MEWebPage* page = nullptr;
  for (StructureObject* p = form->getParent(); p && !page; p = p->getParent())
    page = dynamic_cast<MEWebPage*>(p);
  std::vector<std::string> rows;
  if (!page) return rows;
  const std::set<std::string> fields = fieldsOf(form);
  AggregateRelation* params = page->get_formalParameter();
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor())
    if (auto* param = dynamic_cast<MEWebNodeFormalParam*>(p))
      if (fields.count(textOf(param->get_name())) == 0) rows.push_back(textOf(param->get_name()));
  return rows;
}

// The parameters of the page the form stands on, each as a hidden row, so
// the form hands the page's values on when it is sent to the page. A field
// of the form of the same name, which the run's check takes only in a form
// whose target is the page it stands on and that sets the page's parameter
// of its name (paramFieldRefusals), sends its own value instead.
WovNode pageParamRows(MEFormular* form) {
  bool onPage = false;
  for (StructureObject* p = form->getParent(); p && !onPage; p = p->getParent())
    onPage = dynamic_cast<MEWebPage*>(p) != nullptr;
  if (!onPage) return framePageParamRows(form);
  WovNode rows = _WovNULL;
  for (const std::string& name : hiddenRowsOf(form))
    rows = WovSeq(rows, WovPageParamRow(keepText(name.c_str())));
  return rows;
}

// The request fields the form's parameters read: the names of the
// variables their expressions name, each once, in their order.
std::vector<std::string> fieldsHandedBy(MEFormular* form) {
  std::vector<std::string> fields;
  std::set<std::string> seen;
  AggregateRelation* params = form->get_actualParams();
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor()) {
    MEWebNodeVariableExpression* variable = handedVariable(p);
    VLObjectPointer content = variable ? handleOf(variable->get_content()) : VLObjectPointer();
    if (!content.get()) continue;
    const std::string field = nameOf(content);
    if (seen.insert(field).second) fields.push_back(field);
  }
  return fields;
}

// The file fields the form hands over, which its action stores: each
// once, in the order of the parameters.
std::vector<MEFormularFileElement*> filesHandedBy(MEFormular* form) {
  std::vector<MEFormularFileElement*> files;
  std::set<std::string> seen;
  AggregateRelation* params = form->get_actualParams();
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor()) {
    MEWebNodeVariableExpression* variable = handedVariable(p);
    VLObjectPointer content = variable ? handleOf(variable->get_content()) : VLObjectPointer();
    auto* file = dynamic_cast<MEFormularFileElement*>(content.get());
    if (file && seen.insert(nameOf(content)).second) files.push_back(file);
  }
  return files;
}

// Whether the element is a parameter of a page: a form of the page hands
// it on in a hidden row.
bool isPageParam(StructureObject* element) {
  auto* param = dynamic_cast<MEWebNodeFormalParam*>(element);
  StructureObject* role = param ? param->getParent() : nullptr;
  return role && dynamic_cast<MEWebPage*>(role->getParent());
}

// Notes, for each of the action's parameters the form hands a field to,
// that field as the form, the caller named, names it where its value is
// refused; gives the action's checks that each parameter of the page the
// form hands on (a hidden row) came with a value: a page shown without one
// hands none, and none stands in its place (the site's wm_given).
WovNode noteHandedFields(MEFormular* form, const std::string& caller) {
  WovNode given = _WovNULL;
  AggregateRelation* params = form->get_actualParams();
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor()) {
    MEWebNodeVariableExpression* variable = handedVariable(p);
    if (!variable) continue;
    VLObjectPointer content = handleOf(variable->get_content());
    VLObjectPointer formal = handleOf(dynamic_cast<MEWebNodeActualParam*>(p)->get_formalParam());
    if (!content.get() || !formal.get()) continue;
    auto* field = dynamic_cast<MEFormularElement*>(content.get());
    noteHandedField(formal.get(), caller, field ? shownFieldName(field) : nameOf(content));
    if (isPageParam(dynamic_cast<StructureObject*>(content.get())))
      given =
          WovSeq(given, WovGivenCheck(WovAsIs(keepText(nameOf(content).c_str())),
                                      keepText(variableOf("Web-node parameter", formal).c_str())));
  }
  return given;
}

}  // namespace

namespace {
// A caller of an action as its table notes it: its name at the action, its
// own fields (a form's elements; a link's parameters) and every field it
// sends (a form's hidden rows of its page's parameters too).
struct NotedCaller {
  std::string name;
  std::vector<std::string> own, sends;
};
// The callers of each action, in the order they were noted; forgotten at
// the start of every run.
std::map<const void*, std::vector<NotedCaller>> notedCallers;

std::vector<std::string> onceEach(const std::vector<std::string>& fields) {
  std::vector<std::string> once;
  for (const std::string& field : fields)
    if (std::find(once.begin(), once.end(), field) == once.end()) once.push_back(field);
  return once;
}
}  // namespace

void noteCaller(StructureObject* action, const std::string& caller,
                const std::vector<std::string>& own, const std::vector<std::string>& sends) {
  std::vector<NotedCaller>& callers = notedCallers[action];
  NotedCaller noted{caller, onceEach(own), onceEach(sends)};
  for (NotedCaller& c : callers)
    if (c.name == caller) {
      c = noted;
      return;
    }
  callers.push_back(noted);
}

WovNode callersOf(StructureObject* action) {
  auto found = notedCallers.find(action);
  if (found == notedCallers.end()) return _WovNULL;
  WovNode entries = _WovNULL;
  for (const NotedCaller& c : found->second) {
    // A field that another caller sends too tells neither.
    std::vector<std::string> telling;
    for (const std::string& field : c.own) {
      bool shared = false;
      for (const NotedCaller& other : found->second)
        shared = shared || (&other != &c && std::find(other.sends.begin(), other.sends.end(),
                                                      field) != other.sends.end());
      if (!shared) telling.push_back(field);
    }
    entries =
        WovCommaSeq(entries, WovCallerFields(WovAsIs(keepText(c.name.c_str())),
                                             WovAsIs(keepText(phpLiterals(telling).c_str()))));
  }
  return entries;
}

namespace {
// The forms whose target is a page that give each of its parameters a value
// (their names as their pages hand them over, formAtAction), and of each
// parameter of a page the fields that send it by its name on the page
// (formName, the field's name in refusals), in the order noted; forgotten
// at the start of every run, with each global frame's fields.
std::map<const MEWebNodeFormalParam*, std::vector<std::string>> assigningForms;
std::map<const MEWebNodeFormalParam*, std::vector<std::pair<std::string, std::string>>>
    fieldsOfParams;

// The fields of the forms shown from the element first on, each with its
// form, and the global frames shown there (not what they show).
struct ShownFields {
  std::vector<std::pair<MEFormular*, MEFormularElement*>> fields;
  std::vector<MEGlobalFrame*> frames;
};
std::map<const MEGlobalFrame*, ShownFields> framesFields;

ShownFields fieldsShownFrom(VirtualLanguageObject* first) {
  ShownFields shown;
  walkShown(first, [&](VirtualLanguageObject* e) {
    if (auto* form = dynamic_cast<MEFormular*>(e)) {
      AggregateRelation* elements = form->get_elements();
      for (VirtualLanguageObject* f = elements->getFirst(); !f->isEOLObject();
           f = f->getSuccessor())
        if (auto* field = dynamic_cast<MEFormularElement*>(f))
          shown.fields.emplace_back(form, field);
      return ShownStep::over;
    }
    auto* ref = dynamic_cast<MEFrameRef*>(e);
    auto* frame = ref ? dynamic_cast<MEGlobalFrame*>(handleOf(ref->get_frame()).get()) : nullptr;
    if (frame) shown.frames.push_back(frame);
    return ref ? ShownStep::over : ShownStep::inside;
  });
  return shown;
}

// Whether the form's target is the page it is shown on and the field sets
// the page's parameter of the field's name: by the form's assignment to it,
// or, where the form gives it none, by its name, as the page reads it. The
// form's own request comes to the page it is shown on, which reads the
// parameter from it: a field that sets another page's parameter of that
// name would take this page's place there (a refused send would show the
// page for the field's value, and the page's check refuse a value only the
// other page takes).
bool setsOwnParam(MEWebPage* page, MEFormular* form, MEFormularElement* field,
                  const std::string& name) {
  auto* target = dynamic_cast<MEWebPage*>(handleOf(form->get_action()).get());
  if (target != page) return false;
  MEWebNodeFormalParam* param = nullptr;
  AggregateRelation* params = target->get_formalParameter();
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject() && !param;
       p = p->getSuccessor())
    if (auto* formal = dynamic_cast<MEWebNodeFormalParam*>(p))
      if (textOf(formal->get_name()) == name) param = formal;
  if (!param) return false;
  bool assigned = false;
  AggregateRelation* actuals = form->get_actualParams();
  for (VirtualLanguageObject* p = actuals->getFirst(); !p->isEOLObject(); p = p->getSuccessor()) {
    auto* actual = dynamic_cast<MEWebNodeActualParam*>(p);
    if (!actual || handleOf(actual->get_formalParam()).get() != param) continue;
    assigned = true;
    MEWebNodeVariableExpression* variable = handedVariable(actual);
    if (variable && handleOf(variable->get_content()).get() == field) return true;
  }
  return !assigned;
}
}  // namespace

void forgetFormNotes() {
  notedCallers.clear();
  assigningForms.clear();
  fieldsOfParams.clear();
  framesFields.clear();
}

std::vector<std::pair<StructureObject*, std::string>> paramFieldRefusals(MEWebPage* page) {
  std::map<std::string, MEWebNodeFormalParam*> params;
  AggregateRelation* formals = page->get_formalParameter();
  for (VirtualLanguageObject* p = formals->getFirst(); !p->isEOLObject(); p = p->getSuccessor())
    if (auto* param = dynamic_cast<MEWebNodeFormalParam*>(p))
      params.emplace(textOf(param->get_name()), param);
  std::vector<std::pair<StructureObject*, std::string>> refused;
  if (params.empty()) return refused;
  // The page's own forms, then those of every global frame it shows, each
  // frame once however often and deep it is shown (a frame's fields are
  // found once a run).
  ShownFields own = fieldsShownFrom(page->get_frame()->getFirst());
  std::vector<std::pair<MEGlobalFrame*, const ShownFields*>> shown{{nullptr, &own}};
  std::set<MEGlobalFrame*> seen;
  for (std::size_t k = 0; k < shown.size(); ++k)
    for (MEGlobalFrame* frame : shown[k].second->frames) {
      if (!seen.insert(frame).second) continue;
      auto known = framesFields.find(frame);
      if (known == framesFields.end())
        known = framesFields.emplace(frame, fieldsShownFrom(firstShownIn(frame))).first;
      shown.emplace_back(frame, &known->second);
    }
  for (const auto& [frame, fields] : shown)
    for (const auto& [form, field] : fields->fields) {
      const std::string name = requestKey(textOf(field->get_name()));
      auto param = params.find(name);
      if (param == params.end()) continue;
      // Only a field of the parameter's own name sets it: one PHP files under
      // that name from another (" cid", "cid[]") would send a second value
      // beside the form's hidden row, or an array.
      if (name == textOf(field->get_name()) && setsOwnParam(page, form, field, name)) {
        fieldsOfParams[param->second].emplace_back(formName(form, frame == nullptr),
                                                   shownFieldName(field));
        continue;
      }
      const std::string where = frame ? "a form of " + wm::elementLabel(frame) + ", shown on " +
                                            wm::elementLabel(page) + ","
                                      : "a form on " + wm::elementLabel(page);
      const std::string named = name == textOf(field->get_name())
                                    ? " has the name of the page's parameter \""
                                    : " is sent under the name of the page's parameter \"";
      refused.emplace_back(
          field, wm::elementLabel(field) + ": a field of " + where + named + name +
                     "\", whose value it would take (the page reads its parameter from the "
                     "request, and its forms hand it on in a hidden row): rename the field");
    }
  return refused;
}

WovNode paramFieldNames(const MEWebNodeFormalParam* param) {
  auto found = fieldsOfParams.find(param);
  if (found == fieldsOfParams.end()) return _WovNULL;
  WovNode entries = _WovNULL;
  std::set<std::string> named;
  for (const auto& [form, shown] : found->second)
    if (named.insert(form).second)
      entries = WovCommaSeq(
          entries,
          WovAsIs(keepText((phpLiterals({form}) + " => " + phpLiterals({shown})).c_str())));
  return entries;
}

WovNode assigningFormsOf(const MEWebNodeFormalParam* param) {
  auto found = assigningForms.find(param);
  if (found == assigningForms.end()) return _WovNULL;
  return WovAsIs(keepText(phpLiterals(found->second).c_str()));
}

bool inPostForm(StructureObject* element) {
  for (StructureObject* p = element; p; p = p->getParent())
    if (auto* form = dynamic_cast<MEFormular*>(p))
      return dynamic_cast<MEWebAction*>(handleOf(form->get_action()).get()) != nullptr;
  return false;
}

WovNode callerReads(const std::string& caller, WovNode reads) {
  return WovCallerReads(WovAsIs(keepText(caller.c_str())), reads);
}

// The form's parameter assignments go to the head of its target, and its
// checks with them: an action runs them on the values it received before it
// changes anything, when this form handed them over or none did (a direct
// call). Several forms naming one target all hand theirs on, in the order of
// the visits; at an action each form's assignments run only when that form
// sent the request (callerReads). (The library's check functions are made
// before this pass.)
void _VS1pcodeGen_Formular(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_Formular> n(node);
  WovNode rows = _WovNULL, calls = _WovNULL;
  VLObjectPointerPtrList definitions = nullptr;
  Visit(VS1MAP, child<Sym::codeGen_Formular_elements>(n), &rows, &calls, &definitions);
  WovNode params = orNull(childTemplate<Sym::codeGen_Formular_actualParams>(VS1MAP, n));
  n->actionTarget = handleOf(n->element->get_action());
  DefTableKey key = getDefinitionKey(n->actionTarget);
  if (auto* action = dynamic_cast<MEWebAction*>(n->actionTarget.get())) {
    // The form's own fields are its elements; it sends them, those it hands
    // over and the hidden rows of its page's parameters.
    const std::set<std::string> own = fieldsOf(n->element);
    std::vector<std::string> sent(own.begin(), own.end());
    const std::vector<std::string> handed = fieldsHandedBy(n->element);
    const std::vector<std::string> hidden = hiddenRowsOf(n->element);
    sent.insert(sent.end(), handed.begin(), handed.end());
    sent.insert(sent.end(), hidden.begin(), hidden.end());
    noteCaller(action, formAtAction(n->element), std::vector<std::string>(own.begin(), own.end()),
               sent);
    WovNode given = noteHandedFields(n->element, formAtAction(n->element));
    if (params != _WovNULL) params = callerReads(formAtAction(n->element), WovSeq(params, given));
  } else if (dynamic_cast<MEWebPage*>(n->actionTarget.get()) && params != _WovNULL) {
    // A page runs the form's assignments only for the request the form
    // sent, by the mark its page's redirect adds; under that mark it reads
    // no parameter they give by its name.
    params = WovFormAssignments(WovAsIs(keepText(formAtAction(n->element).c_str())), params);
    AggregateRelation* actuals = n->element->get_actualParams();
    for (VirtualLanguageObject* p = actuals->getFirst(); !p->isEOLObject(); p = p->getSuccessor())
      if (auto* actual = dynamic_cast<MEWebNodeActualParam*>(p)) {
        auto* formal =
            dynamic_cast<MEWebNodeFormalParam*>(handleOf(actual->get_formalParam()).get());
        if (!formal) continue;
        std::vector<std::string>& forms = assigningForms[formal];
        if (std::find(forms.begin(), forms.end(), formAtAction(n->element)) == forms.end())
          forms.push_back(formAtAction(n->element));
      }
  }
  if (params != _WovNULL)
    SetWovNode(PropFormCode, key, params,
               WovConcat(GetWovNode(PropFormCode, key, _WovNULL), params));
  if (orNull(calls) == _WovNULL) return;
  WovNode checks = WovActionChecks(collectConditionDefinitions(definitions), calls,
                                   WovAsIs(keepText(formAtAction(n->element).c_str())));
  SetWovNode(PropFormChecks, key, checks,
             WovConcat(GetWovNode(PropFormChecks, key, _WovNULL), checks));
}

void _VS2pcodeGen_Formular(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_Formular> n(node, rt::laterVisit);
  WovNode rows = _WovNULL, calls = _WovNULL;
  VLObjectPointerPtrList definitions = nullptr;
  Visit(VS1MAP, child<Sym::codeGen_Formular_styleSheetBlock>(n));
  Visit(VS1MAP, child<Sym::codeGen_Formular_action>(n));
  const bool inPage = pageFile.provided() && !pageFile->isEmpty();
  const std::string name = formName(n->element, inPage);
  VLString sent(name.c_str());
  {
    rt::Provide<VLString> provided(formSent, &sent);
    Visit(VS1MAP, child<Sym::codeGen_Formular_elements>(n), &rows, &calls, &definitions);
  }
  Visit(VS1MAP, child<Sym::codeGen_Formular_datasource>(n));
  Visit(VS2MAP, child<Sym::codeGen_Formular_actualParams>(n));
  // A file the form hands over sent as none, or empty, is refused as its
  // checks refuse, naming the field as they do: the form again with what was
  // typed and the message.
  for (MEFormularFileElement* file : filesHandedBy(n->element))
    calls =
        WovSeq(orNull(calls), WovFileSentCheck(WovAsIs(keepText(textOf(file->get_name()).c_str())),
                                               WovAsIs(keepText(shownFieldName(file).c_str()))));
  WovNode functions = collectConditionDefinitions(definitions);
  DefTableKey target = getDefinitionKey(n->actionTarget);
  WovNode reach = GetWovNode(PropTargetCode, target, _WovNULL);
  auto* action = dynamic_cast<MEWebAction*>(n->actionTarget.get());
  // The values the hand-over computes are computed here, in the page's
  // scope, whose variables they read, and handed into the action's.
  WovNode handed = action ? handedValues(n->element) : _WovNULL;
  if (handed != _WovNULL)
    reach =
        WovRunAction(WovAsIs(keepText(targetFileOf(textOf(action->get_name())).c_str())), handed);
  WovNode handOver =
      WovSeq(WovHandingForm(WovAsIs(keepText(formAtAction(n->element).c_str()))), reach);
  if (action) handOver = WovSeq(handOver, WovActionRefusals());
  WovNode method = GetWovNode(PropFormMethod, target, _WovNULL);
  WovNode className = GetWovNode(
      PropClassName, getDefinitionKey(handleOf(n->element->get_styleSheetBlock())), WovAsIs(""));
  WovNode address = escapeHtml(inPage ? urlOf(pageFile->getString()).c_str() : "");
  rows = WovSeq(inPage ? pageParamRows(n->element) : framePageParamRows(n->element), orNull(rows));
  out.put<WovNode>(0, WovFormular(className, handOver, method, orNull(rows), orNull(calls), address,
                                  functions, shownName(name), shownNameHtml(name)));
}

namespace {

typedef WovNode (*InputRow)(WovNode, WovNode, WovNode, WovNode, WovNode);

// What a field's row shows.
enum class Shows {
  sent,    // what the visitor sent when the form is shown again, else the preset
  preset,  // the preset (a file field: a browser sends no file again)
  nothing  // a password field: never a password
};

// A text, file, text-area or password row. The preset value names the PHP
// variable whose value the row shows.
template <class TP>
void inputElement(NODEPTR node, const rt::Out& out, InputRow row, Shows shows) {
  ElementVisit<TP> n(node);
  ElementValues v;
  visitElementStart(n, v);
  VLObjectPointer preset = handleOf(n->element->get_pvalue());
  WovNode variable = _WovNULL;
  if (preset.get()) {
    const std::string name = variableOf("Preset value of a form element", preset);
    variable = WovAsIs(keepText(name.c_str()));
  }
  if (shows == Shows::sent)
    variable = WovShownValue(sentFormName(), WovAsIs(keepText(v.name.getString())),
                             variable == _WovNULL ? WovAsIs("null") : WovVariable(variable));
  else if (shows == Shows::nothing)
    variable = _WovNULL;
  putElement(
      out,
      row(escapeHtml(v.label.getString()), escapeHtml(v.name.getString()), variable,
          escapeHtml(textOf(n->element->get_description()).c_str()), fieldId(v.name.getString())),
      v);
}

}  // namespace

WovNode shownChecked(const char* field, const std::string& value) {
  return WovShownChecked(sentFormName(), WovAsIs(keepText(field)),
                         WovAsIs(keepText(value.c_str())));
}

void _VS1pcodeGen_FormularTextElement(NODEPTR node, const rt::Out& out) {
  inputElement<_TPpcodeGen_FormularTextElement>(node, out, WovTextInputRow, Shows::sent);
}
void _VS1pcodeGen_FormularFileElement(NODEPTR node, const rt::Out& out) {
  inputElement<_TPpcodeGen_FormularFileElement>(node, out, WovFileInputRow, Shows::preset);
}
void _VS1pcodeGen_FormularTextAreaElement(NODEPTR node, const rt::Out& out) {
  inputElement<_TPpcodeGen_FormularTextAreaElement>(node, out, WovTextAreaRow, Shows::sent);
}
void _VS1pcodeGen_FormularPasswordElement(NODEPTR node, const rt::Out& out) {
  inputElement<_TPpcodeGen_FormularPasswordElement>(node, out, WovPasswordInputRow, Shows::nothing);
}

namespace {
// Whether the form hands the element's value to a parameter of a truth
// value (a column type whose row's Kind is "bool").
bool handedToBoolean(MEFormularElement* element) {
  MEFormular* form = nullptr;
  for (StructureObject* p = element->getParent(); p && !form; p = p->getParent())
    form = dynamic_cast<MEFormular*>(p);
  if (!form) return false;
  AggregateRelation* params = form->get_actualParams();
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor()) {
    MEWebNodeVariableExpression* variable = handedVariable(p);
    if (!variable || handleOf(variable->get_content()).get() != element) continue;
    auto* param = dynamic_cast<MEWebNodeActualParam*>(p);
    auto* formal = dynamic_cast<MEWebNodeFormalParam*>(handleOf(param->get_formalParam()).get());
    auto* type = formal ? dynamic_cast<StructureObject*>(formal->get_type()->getFirst()) : nullptr;
    if (type && std::strcmp(columnCheckOf(type).kind, "bool") == 0) return true;
  }
  return false;
}
}  // namespace

// A checkbox shows neither description nor preset value, and no checked
// state. One whose field goes to a truth value sends 1 when checked (or
// its value, which must be one), and 0 when not: a hidden field of its name
// before it, whose value PHP keeps when the checkbox sends none.
void _VS1pcodeGen_FormularCheckboxElement(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_FormularCheckboxElement> n(node);
  ElementValues v;
  visitElementStart(n, v);
  Visit(VS1MAP, child<Sym::codeGen_FormularCheckboxElement_value>(n));
  Visit(VS1MAP, child<Sym::codeGen_FormularCheckboxElement_checked>(n));
  std::string value = textOf(n->element->get_value());
  WovNode unchecked = _WovNULL;
  if (handedToBoolean(n->element)) {
    std::string word = value;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word.empty())
      value = "1";
    else if (word != "0" && word != "1" && word != "true" && word != "false")
      throw VLString(("Formular checkbox element \"" + std::string(v.name.getString()) +
                      "\": its value \"" + value +
                      "\" is no truth value, which its field goes to (0, 1, true, false or none)")
                         .c_str());
    unchecked = WovAsIs("0");
  }
  putElement(out,
             WovCheckboxRow(escapeHtml(v.name.getString()), escapeHtml(value.c_str()),
                            escapeHtml(v.label.getString()), unchecked,
                            shownChecked(v.name.getString(), value), fieldId(v.name.getString())),
             v);
}

}  // namespace codeGen
