// codegen/parameters.cpp -- the parameters that pass values between pages,
// actions, forms and data sources, and the four kinds of expression they
// hold. Every expression gives two texts: its value as a web node's
// parameter (slot 0) and as the argument of a data-source call (slot 1).
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "codegen/frame.h"
#include "codegen/templates.h"
#include "model/buildDepth.h"
#include "model/referenceTargets.h"
#include "model/roleValues.h"
#include "tcl/tclProc.h"

namespace codeGen {

namespace {
WovNode kept(const std::string& text) { return WovAsIs(keepText(text.c_str())); }

std::map<const void*, std::vector<HandedField>> handedFields;

// An expression's text where PHP needs a value (the right side of an
// assignment, an argument of a call): PHP's null when the text is empty or
// blank (a variable expression without a variable, a computed expression
// without code), else the text.
WovNode valueOrNull(WovNode text) {
  if (text && text != _WovNULL && wovText(text).find_first_not_of(" \t\r\n") != std::string::npos)
    return text;
  return WovAsIs("null");
}

// Whether the column type the role holds holds a file.
bool isBlobType(AggregateRelation* type) { return holdsFileType(type->getFirst()); }

// The variable of the expression that carries an uploaded file (a form's
// file field, or a web-node parameter of type DBBlob that one hands its file
// to), or null.
StructureObject* fileCarrier(VirtualLanguageObject* expression) {
  auto* variable = dynamic_cast<MEWebNodeVariableExpression*>(expression);
  if (!variable) return nullptr;
  auto* content = dynamic_cast<StructureObject*>(handleOf(variable->get_content()).get());
  if (dynamic_cast<MEFormularFileElement*>(content)) return content;
  auto* param = dynamic_cast<MEWebNodeFormalParam*>(content);
  return param && isBlobType(param->get_type()) ? content : nullptr;
}

// A file goes only where a file is stored: a file handed to a parameter
// whose type is no DBBlob ends the run, naming both.
void checkFileGoesToBlob(VirtualLanguageObject* expression, StructureObject* formal,
                         AggregateRelation* type) {
  StructureObject* file = fileCarrier(expression);
  if (!file || !formal || isBlobType(type)) return;
  throw VLString((wm::elementLabel(file) + " hands its file to " + wm::elementLabel(formal) +
                  ", whose type is no DBBlob: a file is stored only in a DBBlob column")
                     .c_str());
}

// The one containment role of the element that holds elements of the type,
// or null.
AggregateRelation* roleHolding(StructureObject* element, LanguageElementTypeDescriptor* type) {
  if (!element) return nullptr;
  VLList roles = element->getSubElements();
  for (int i = 0, n = roles.length(); i < n; ++i) {
    auto* role = dynamic_cast<AggregateRelation*>(VLObjectPointer(roles.element(i)).get());
    if (role && role->getAcceptedType() == type) return role;
  }
  return nullptr;
}

// The data source the call names (its reference that Calls a dataSource),
// or null.
StructureObject* calleeOf(StructureObject* call) {
  auto* generated = dynamic_cast<GeneratedLanguageObject*>(call);
  const char* role = generated ? wm::calleeRole(generated, "dataSource") : nullptr;
  auto* ref = role ? dynamic_cast<ObservedRef*>(generated->findRole(role)) : nullptr;
  return ref ? ref->getRef() : nullptr;
}

// An expression's two results: its text as a parameter, then as an argument.
void putTexts(const rt::Out& out, WovNode parameter, WovNode argument) {
  out.put<WovNode>(0, parameter);
  out.put<WovNode>(1, argument);
}
}  // namespace

void noteHandedField(const void* param, const std::string& caller, const std::string& name) {
  std::vector<HandedField>& fields = handedFields[param];
  for (const HandedField& field : fields)
    if (field.caller == caller) return;
  fields.push_back({caller, name});
}

const std::vector<HandedField>& handedFieldsOf(const void* param) {
  static const std::vector<HandedField> none;
  auto found = handedFields.find(param);
  return found == handedFields.end() ? none : found->second;
}

std::string shownFieldName(MEFormularElement* field) {
  const std::string label = textOf(field->get_label());
  return label.empty() ? textOf(field->get_name()) : label;
}

namespace {
// The parameter at each value's position, by value, for the calls the run
// has asked of so far: a call's values are paired with their parameters in
// one walk when the first of them is asked (so that a call of many values
// is walked once, not once per value). Forgotten at the start of every
// run, with the handed fields.
std::unordered_map<const VirtualLanguageObject*, MEDataSourceFormalParam*> formalsAt;
}  // namespace

void forgetHandedFields() {
  handedFields.clear();
  formalsAt.clear();
}

MEDataSourceFormalParam* formalAtPosition(MEDataSourceActualParam* value) {
  // By the value as its role holds it (the walk below meets it so).
  const VirtualLanguageObject* key = value;
  if (auto found = formalsAt.find(key); found != formalsAt.end()) return found->second;
  auto* values = dynamic_cast<AggregateRelation*>(value->getParent());
  AggregateRelation* formals = roleHolding(calleeOf(values ? values->getParent() : nullptr),
                                           MEDataSourceFormalParam::typeId);
  if (!formals) return nullptr;
  VirtualLanguageObject* formal = formals->getFirst();
  for (VirtualLanguageObject* v = values->getFirst(); !v->isEOLObject(); v = v->getSuccessor()) {
    formalsAt[v] = dynamic_cast<MEDataSourceFormalParam*>(formal);
    if (!formal->isEOLObject()) formal = formal->getSuccessor();
  }
  auto found = formalsAt.find(key);
  return found == formalsAt.end() ? nullptr : found->second;
}

namespace {
// A call and what it passes: the function it calls (a data source, or a
// form condition's definition), its values and the function's parameters
// (null for none). A null callee for an element that makes no call. A list
// of a limit passes the page's offset and its rows in place of its values
// (paged).
struct Call {
  StructureObject* callee = nullptr;
  AggregateRelation *values = nullptr, *formals = nullptr;
  bool paged = false;
};

// The call the element makes: a data-source call (an element whose
// reference Calls a dataSource) or a form condition that names its
// definition.
Call callOf(StructureObject* element) {
  if (auto* condition = dynamic_cast<MEFormularCondition*>(element)) {
    auto* definition =
        dynamic_cast<MEFormularConditionDefinition*>(handleOf(condition->get_condition()).get());
    if (!definition) return {};
    return {definition, condition->get_params(), definition->get_params()};
  }
  StructureObject* callee = calleeOf(element);
  AggregateRelation* values = roleHolding(element, MEDataSourceActualParam::typeId);
  if (!callee || !values) return {};
  const bool paged =
      dynamic_cast<MEListOutputElement*>(element) && dynamic_cast<MELimitDataSource*>(callee);
  return {callee, values, roleHolding(callee, MEDataSourceFormalParam::typeId), paged};
}

std::size_t sizeOf(AggregateRelation* role) { return role ? role->size() : 0; }

// The values the call passes in PHP.
std::size_t givenOf(const Call& call) { return call.paged ? 2 : sizeOf(call.values); }

std::string counted(std::size_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// "it passes 3 values to DataSourceInsert "addBook", which takes 2
// parameters"
std::string passes(const Call& call) {
  return "it passes " + counted(givenOf(call), "value") +
         (call.paged ? " (the page's offset and its rows)" : "") + " to " +
         wm::elementLabel(call.callee) + ", which takes " +
         counted(sizeOf(call.formals), "parameter");
}

// The parameter a value names by its formalParam (formalparam for a form
// condition's value), or null when it names none.
StructureObject* namedFormal(VirtualLanguageObject* value) {
  if (auto* v = dynamic_cast<MEDataSourceActualParam*>(value))
    return dynamic_cast<StructureObject*>(handleOf(v->get_formalParam()).get());
  if (auto* v = dynamic_cast<MEFormularConditionActualParam*>(value))
    return dynamic_cast<StructureObject*>(handleOf(v->get_formalparam()).get());
  return nullptr;
}

// The element that holds the element in one of its roles, or null.
StructureObject* ownerOf(StructureObject* element) {
  StructureObject* up = element ? element->getParent() : nullptr;
  while (up && up->isRelationObject()) up = up->getParent();
  return up;
}

void warn(StructureObject* element, const std::string& text) {
  tclProc::vlMessage::add(VLObjectPointer(element), 1, VLString(text.c_str()));
}

// The values past the parameters: the call passes them, PHP uses none.
void warnUnusedValues(StructureObject* element, const Call& call) {
  const std::size_t given = givenOf(call), taken = sizeOf(call.formals);
  if (given <= taken) return;
  const std::string first = wm::ordinal(static_cast<int>(taken + 1)),
                    last = wm::ordinal(static_cast<int>(given));
  const std::string unused = given == taken + 1   ? "the " + first + " value"
                             : given == taken + 2 ? "the " + first + " and " + last + " values"
                                                  : "the " + first + " to " + last + " values";
  warn(element, passes(call) + ": PHP will not use " + unused);
}

// Why the value at the place of the call (from 1) is not passed to the
// parameter it names (named, its place own, from 1: 0 for none of the
// function's), whose parameter at the value's place is at (null past the
// function's parameters); also, the place of another value that names the
// same parameter (0 for none): a parameter takes one value, and choosing
// the same one again would only swap the two.
std::string misplaced(const Call& call, StructureObject* value, int place, StructureObject* named,
                      int own, StructureObject* at, int also) {
  const std::string head =
      wm::elementLabel(value) + ": its " +
      (dynamic_cast<MEFormularConditionActualParam*>(value) ? "formalparam" : "formalParam") +
      " names " + wm::elementLabel(named);
  StructureObject* holder = ownerOf(named);
  if (own == 0)
    return head + (holder ? " of " + wm::elementLabel(holder) : "") +
           ", but the call passes it to " + wm::elementLabel(call.callee) +
           " (choose one of that one's parameters in the properties pane)";
  const std::string of =
      head + ", the " + wm::ordinal(own) + " parameter of " + wm::elementLabel(call.callee);
  if (also > 0)
    return of + ", as the " + wm::ordinal(also) +
           " value's does: a parameter takes one value (choose another parameter for one of the "
           "two in the properties pane)";
  const std::string to = at ? "to " + wm::elementLabel(at) + ", the parameter at its place"
                            : "past the " + counted(sizeOf(call.formals), "parameter") + " of " +
                                  wm::elementLabel(call.callee);
  return of + ", but the call passes it, the " + wm::ordinal(place) + " value, " + to +
         " (a call passes its values in their order: choose its parameter again in the properties "
         "pane to move the value to its place)";
}

// The values of a call that name a parameter: how many, and the places of
// the first two.
struct Naming {
  int count = 0, first = 0, second = 0;
};
}  // namespace

std::vector<PlaceRefusal> callPlaceRefusals(StructureObject* element, std::size_t worded) {
  std::vector<PlaceRefusal> out;
  const Call call = callOf(element);
  if (!call.callee || call.paged) return out;
  // Each parameter's place, from 1, found once for the call's values; what
  // each value names, by its place, and the values that name each.
  std::unordered_map<const StructureObject*, int> places;
  VirtualLanguageObject* formal = call.formals ? call.formals->getFirst() : nullptr;
  if (formal)
    for (VirtualLanguageObject* f = formal; !f->isEOLObject(); f = f->getSuccessor())
      places.emplace(f, static_cast<int>(places.size()) + 1);
  std::vector<StructureObject*> namedAt;
  std::unordered_map<const StructureObject*, Naming> naming;
  for (VirtualLanguageObject* v = call.values->getFirst(); !v->isEOLObject();
       v = v->getSuccessor()) {
    namedAt.push_back(namedFormal(v));
    if (!namedAt.back()) continue;
    Naming& n = naming[namedAt.back()];
    (n.count == 0 ? n.first : n.second) = static_cast<int>(namedAt.size());
    ++n.count;
  }
  // The parameter at the value's place walks beside the values.
  int place = 1;
  for (VirtualLanguageObject* v = call.values->getFirst(); !v->isEOLObject();
       v = v->getSuccessor(), ++place) {
    StructureObject* at = nullptr;
    if (formal && !formal->isEOLObject()) {
      at = dynamic_cast<StructureObject*>(formal);
      formal = formal->getSuccessor();
    }
    auto* value = dynamic_cast<StructureObject*>(v);
    StructureObject* named = namedAt[place - 1];
    if (!value || !named) continue;
    const auto found = places.find(named);
    const int own = found == places.end() ? 0 : found->second;
    if (own == place) continue;
    if (out.size() >= worded) {
      out.push_back({value, std::string()});
      continue;
    }
    // Another value of the same parameter: the one at its place, else the
    // first other.
    const Naming& n = naming[named];
    int also = 0;
    if (n.count > 1 && own > 0)
      also = own <= static_cast<int>(namedAt.size()) && namedAt[own - 1] == named ? own
             : n.first != place                                                   ? n.first
                                                                                  : n.second;
    out.push_back({value, misplaced(call, value, place, named, own, at, also)});
  }
  return out;
}

std::string callCountRefusal(StructureObject* element) {
  const Call call = callOf(element);
  if (!call.callee || givenOf(call) >= sizeOf(call.formals)) return "";
  return wm::elementLabel(element) + ": " + passes(call) +
         " (PHP ends a call of fewer values than its function's parameters)";
}

void warnCallValues(StructureObject* element) {
  const Call call = callOf(element);
  if (!call.callee) return;
  warnUnusedValues(element, call);
}

namespace {
// The page the element leads a visitor to (a handler's target page, the
// target page of a form, a navigation-bar entry's or a fragment's link, a
// zone's error page; null for none), with what hands the page's parameters
// on: the formal parameters it hands by reference, and the names of the
// request fields it sends (a form's fields and the hidden rows of its own
// page's parameters, which reach the target page's address).
struct Lead {
  MEWebPage* page = nullptr;
  std::string what;
  std::set<MEWebNodeFormalParam*> handed;
  std::set<std::string> sent;
};

void handedBy(AggregateRelation* params, Lead& lead) {
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor())
    if (auto* param = dynamic_cast<MEWebNodeActualParam*>(p))
      lead.handed.insert(
          dynamic_cast<MEWebNodeFormalParam*>(handleOf(param->get_formalParam()).get()));
}

MEWebPage* pageOf(ObservedType* reference) {
  return dynamic_cast<MEWebPage*>(handleOf(reference).get());
}

Lead leadOf(StructureObject* element) {
  Lead lead;
  if (auto* handler = dynamic_cast<MEActionHandler*>(element)) {
    lead.page = pageOf(handler->get_targetpage());
    handedBy(handler->get_params(), lead);
    auto* role = dynamic_cast<AggregateRelation*>(handler->getParent());
    const bool success = role && std::string(role->getRole()) == "successpage";
    lead.what = std::string(success ? "the success page" : "the error handler's page") + " of " +
                wm::elementLabel(ownerOf(handler));
  } else if (auto* form = dynamic_cast<MEFormular*>(element)) {
    lead.page = pageOf(form->get_action());
    handedBy(form->get_actualParams(), lead);
    AggregateRelation* fields = form->get_elements();
    for (VirtualLanguageObject* e = fields->getFirst(); !e->isEOLObject(); e = e->getSuccessor())
      if (auto* field = dynamic_cast<MEFormularElement*>(e))
        lead.sent.insert(textOf(field->get_name()));
    for (StructureObject* p = form->getParent(); p; p = p->getParent())
      if (auto* page = dynamic_cast<MEWebPage*>(p)) {
        AggregateRelation* own = page->get_formalParameter();
        for (VirtualLanguageObject* q = own->getFirst(); !q->isEOLObject(); q = q->getSuccessor())
          if (auto* param = dynamic_cast<MEWebNodeFormalParam*>(q))
            lead.sent.insert(textOf(param->get_name()));
        break;
      }
    lead.what = "the target of " + wm::elementLabel(form);
  } else if (auto* entry = dynamic_cast<MENavigationBarElement*>(element)) {
    lead.page = pageOf(entry->get_target());
    lead.what = "the target of " + wm::elementLabel(entry);
  } else if (auto* fragment = dynamic_cast<MEFragment*>(element)) {
    lead.page = pageOf(fragment->get_link());
    lead.what = "the link of " + wm::elementLabel(fragment);
  } else if (auto* zone = dynamic_cast<MERootWebZone*>(element)) {
    lead.page = pageOf(zone->get_errorLink());
    lead.what = "the error page of " + wm::elementLabel(zone);
  } else if (auto* sub = dynamic_cast<MESubWebZone*>(element)) {
    lead.page = pageOf(sub->get_errorLink());
    lead.what = "the error page of " + wm::elementLabel(sub);
  }
  return lead;
}
}  // namespace

void warnUnhandedParams(StructureObject* element) {
  const Lead lead = leadOf(element);
  if (!lead.page) return;
  AggregateRelation* params = lead.page->get_formalParameter();
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor()) {
    auto* param = dynamic_cast<MEWebNodeFormalParam*>(p);
    if (!param || lead.handed.count(param) || lead.sent.count(textOf(param->get_name()))) continue;
    warn(element,
         lead.what + ", " + wm::elementLabel(lead.page) + ", is reached without its parameter \"" +
             textOf(param->get_name()) +
             "\": the page shows without it, and a form there that hands it on is refused");
  }
}

// ---------------------------------------------------------------- parameters

// A data-source call's argument: the argument text of its expression (null
// for an expression that gives no text). A file goes only to a DBBlob
// parameter at its position.
void _VS1pcodeGen_DataSourceActualParam(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_DataSourceActualParam> n(node);
  WovNode parameter = _WovNULL, argument = _WovNULL;
  Visit(VS1MAP, child<Sym::codeGen_DataSourceActualParam_formalParam>(n));
  Visit(VS1MAP, child<Sym::codeGen_DataSourceActualParam_expressions>(n), &parameter, &argument);
  // The value goes to the parameter at its position, whatever its
  // formalParam names.
  if (MEDataSourceFormalParam* formal = formalAtPosition(n->element))
    checkFileGoesToBlob(n->element->get_expressions()->getFirst(), formal, formal->get_type());
  out.put<WovNode>(0, WovPlain(valueOrNull(argument)));
}

namespace {
// The page whose formal parameter the element is, or null.
MEWebPage* pageOfParam(StructureObject* param) {
  StructureObject* role = dynamic_cast<MEWebNodeFormalParam*>(param) ? param->getParent() : nullptr;
  return role ? dynamic_cast<MEWebPage*>(role->getParent()) : nullptr;
}

// A computed expression's text: the model's PHP as written.
WovNode computedText(MEWebNodeComputedExpression* expression) {
  return kept(textOf(expression->get_value()));
}

// The computed expression of a form's parameter of an action, or null (a
// parameter of another owner or of a page, another expression). Its PHP
// reads the variables of the form's page: the page computes it, in its own
// scope, and hands the value over (handedValues); the other expressions
// read the request or nothing, alike in either scope.
MEWebNodeComputedExpression* computedOnPage(MEWebNodeActualParam* actual) {
  auto* formal = dynamic_cast<MEWebNodeFormalParam*>(handleOf(actual->get_formalParam()).get());
  StructureObject* role = formal ? formal->getParent() : nullptr;
  if (!role || !dynamic_cast<MEWebAction*>(role->getParent()) ||
      !dynamic_cast<MEFormular*>(ownerOf(actual)))
    return nullptr;
  return dynamic_cast<MEWebNodeComputedExpression*>(actual->get_expressions()->getFirst());
}

// A form's assignment to a parameter of its target page: the value read as
// the page reads its own (absent where that would be) and checked by the
// parameter's type, a refusal naming the field as the form's checks name it
// (a page's parameter handed on, and any other value, by the parameter's
// own name).
WovNode pageValueAssignment(MEWebNodeActualParam* actual, MEWebNodeFormalParam* formal,
                            const std::string& name, WovNode value) {
  const ColumnCheck check =
      columnCheckOf(dynamic_cast<StructureObject*>(formal->get_type()->getFirst()));
  const char* kind = keepText(check.kind);
  WovNode assign = WovPageValueAssign(keepText(name.c_str()), kind, valueOrNull(value));
  if (!*check.kind) return assign;
  auto* variable =
      dynamic_cast<MEWebNodeVariableExpression*>(actual->get_expressions()->getFirst());
  auto* field = variable ? dynamic_cast<MEFormularElement*>(handleOf(variable->get_content()).get())
                         : nullptr;
  const std::string shown = field ? shownFieldName(field) : name;
  return WovSeq(assign, WovValueCheck(kept(shown), keepText(name.c_str()), kind, check.limit));
}
}  // namespace

WovNode handedValues(MEFormular* form) {
  WovNode entries = _WovNULL;
  AggregateRelation* params = form->get_actualParams();
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor()) {
    auto* actual = dynamic_cast<MEWebNodeActualParam*>(p);
    MEWebNodeComputedExpression* computed = actual ? computedOnPage(actual) : nullptr;
    if (!computed) continue;
    const std::string name = variableOf("Web-node parameter", handleOf(actual->get_formalParam()));
    entries = WovCommaSeq(entries, WovHandedValue(kept(name), valueOrNull(computedText(computed))));
  }
  return entries;
}

// A web node's parameter: the assignment of its expression's value to the
// variable named after the formal parameter (null for an expression that
// gives no text). A variable's value is the request field of its name. A
// form's value for a parameter of its target page is read and checked as
// the page's own (pageValueAssignment); one its action's parameter takes
// from a computed expression is the value the form's page computed and
// handed over, computed here only for a request no page handed over
// (computedOnPage).
void _VS1pcodeGen_WebNodeActualParam(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_WebNodeActualParam> n(node);
  Visit(VS1MAP, child<Sym::codeGen_WebNodeActualParam_formalParam>(n));
  WovNode value = childTemplate<Sym::codeGen_WebNodeActualParam_expressions>(VS1MAP, n);
  VLObjectPointer formal = handleOf(n->element->get_formalParam());
  const std::string name = variableOf("Web-node parameter", formal);
  auto* param = dynamic_cast<MEWebNodeFormalParam*>(formal.get());
  if (param)
    checkFileGoesToBlob(n->element->get_expressions()->getFirst(), param, param->get_type());
  if (param && pageOfParam(param) && dynamic_cast<MEFormular*>(ownerOf(n->element))) {
    out.put<WovNode>(0, pageValueAssignment(n->element, param, name, value));
    return;
  }
  if (computedOnPage(n->element)) {
    out.put<WovNode>(0, WovHandedAssign(kept(name), valueOrNull(value)));
    return;
  }
  out.put<WovNode>(0, WovAssign(kept(name), valueOrNull(value)));
}

// A page reads each of its formal parameters from the request into the
// variable of its name: that name must be a PHP variable name, and none
// that PHP or the site uses itself.
void _VS1pcodeGen_WebNodeFormalParam(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_WebNodeFormalParam> n(node);
  Visit(VS1MAP, child<Sym::codeGen_WebNodeFormalParam_name>(n));
  Visit(VS1MAP, child<Sym::codeGen_WebNodeFormalParam_type>(n));
  checkNameForms(n->element);
}

// ---------------------------------------------------------------- expressions

// A constant: a PHP double-quoted literal of its value, in both places.
void _VS1pcodeGen_WebNodeConstantExpression(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_WebNodeConstantExpression> n(node);
  Visit(VS1MAP, child<Sym::codeGen_WebNodeConstantExpression_value>(n));
  WovNode text = WovDoubleQuoted(kept(wovPhpDoubleQuoted(textOf(n->element->get_value()))));
  putTexts(out, text, text);
}

// A computed expression: its PHP code as written, in both places.
void _VS1pcodeGen_WebNodeComputedExpression(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_WebNodeComputedExpression> n(node);
  Visit(VS1MAP, child<Sym::codeGen_WebNodeComputedExpression_value>(n));
  WovNode text = computedText(n->element);
  putTexts(out, text, text);
}

// A variable: as a parameter the request value of that name (a
// multi-select's chosen values joined with ","; for an upload the name
// itself quoted, of a form that posts noting the name its refusals give
// the field, wm_file_field; for a formal parameter of an action its
// variable), as an
// argument the PHP variable. Without
// a variable it gives nothing, reported once for each text.
void _VS1pcodeGen_WebNodeVariableExpression(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_WebNodeVariableExpression> n(node);
  Visit(VS1MAP, child<Sym::codeGen_WebNodeVariableExpression_content>(n));
  VLObjectPointer variable(n->element->get_content()->getValue());
  const VLString message("WebNodeVariableExpression");
  WovNode parameter = _WovNULL, argument = _WovNULL;
  if (!variable.get()) {
    // Once for the parameter text, once for the argument text.
    tclProc::vlMessage::add(n->elementHandle, 2, message);
    tclProc::vlMessage::add(n->elementHandle, 2, message);
  } else {
    bool blob = bool(tclProc::isBlob(n->elementHandle));
    const std::string name = variableOf("Variable", variable);
    auto* select = dynamic_cast<MEFormularSelectElement*>(variable.get());
    const bool multiple = select && VLBoolean(select->get_multiple()->getValue()).get();
    // An action's own formal parameter holds its value in the variable of
    // its name (a success handler hands it on to its page).
    auto* formal = dynamic_cast<MEWebNodeFormalParam*>(variable.get());
    StructureObject* role = formal ? formal->getParent() : nullptr;
    const bool actionParam = role && dynamic_cast<MEWebAction*>(role->getParent());
    // A field of a form that posts is read from the post alone.
    auto* field = dynamic_cast<MEFormularElement*>(variable.get());
    const bool posted = field && inPostForm(field);
    auto* file = dynamic_cast<MEFormularFileElement*>(variable.get());
    parameter = blob && file && inPostForm(file)
                    ? WovFileField(kept(name), kept(shownFieldName(file)))
                : blob        ? WovSingleQuoted(kept(name))
                : multiple    ? (posted ? WovFieldJoined(kept(name), kept(shownFieldName(select)))
                                        : WovRequestJoined(kept(name)))
                : actionParam ? kept("(isset($" + name + ") ? $" + name + " : null)")
                : posted      ? WovFieldValue(kept(name))
                              : WovRequestValue(kept(name));
    argument = WovVariable(kept(name));
  }
  putTexts(out, parameter, argument);
}

// A column expression has no value in PHP: a comment and null stand for it,
// and it is reported.
void _VS1pcodeGen_WebNodeColumnExpression(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_WebNodeColumnExpression> n(node);
  Visit(VS1MAP, child<Sym::codeGen_WebNodeColumnExpression_content>(n));
  tclProc::vlMessage::add(n->elementHandle, 1,
                          VLString("ToDo: a column expression has no value in the generated code"));
  WovNode text = WovAsIs("/* ToDo */ null");
  putTexts(out, text, text);
}

}  // namespace codeGen
