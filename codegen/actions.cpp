// codegen/actions.cpp -- the visits that turn every web action into its PHP
// file: the action (what other pages need to reach it, then its page), its
// action handlers (success page, error handlers) and its three kinds of
// operation.
#include <string>

#include "codegen/frame.h"
#include "runtime/keyProperties.h"
#include "codegen/templates.h"
#include "codegen/utilities.h"
#include "model/roleValues.h"
#include "tcl/definitionKey.h"
#include "tcl/tclProc.h"

namespace codeGen {

namespace {
// The name of the function that sends the visitor to an error page: the
// page's name made a PHP name, each byte that can not stand in one (and
// "_" itself) as "_" and its two hex digits, so that two pages give two
// functions; a digit first is written so too.
std::string handlerStemOf(const std::string& page) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < page.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(page[i]);
    const bool digit = c >= '0' && c <= '9';
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (digit && i > 0) || c >= 0x80) {
      out += static_cast<char>(c);
    } else {
      out += '_';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The check of the variable's value, for the column kind and limit given,
// naming the field a refused value came from: the name the caller that
// sent the request gives the field that handed it (a form's label, else
// its name; a link's parameter), chosen at the site (wm_named) where the
// callers name it otherwise; the variable's own name where no caller hands
// it.
WovNode valueCheckOf(VLObjectPointer variable, const std::string& own, const ColumnCheck& check) {
  const std::vector<HandedField>& handed = handedFieldsOf(variable.get());
  bool alike = true;
  for (const HandedField& field : handed) alike = alike && field.name == handed.front().name;
  const char* name = keepText(own.c_str());
  if (alike)
    return WovValueCheck(WovAsIs(keepText(handed.empty() ? name : handed.front().name.c_str())),
                         name, check.kind, check.limit);
  WovNode names = _WovNULL;
  for (const HandedField& field : handed)
    names = WovCommaSeq(names, WovCallerName(WovAsIs(keepText(field.caller.c_str())),
                                             WovAsIs(keepText(field.name.c_str()))));
  return WovNamedValueCheck(WovCallerNamed(names, WovAsIs(name)), name, check.kind, check.limit);
}

// The checks of every value the action's database operations and projections
// take from a variable, in their order, each as the data source's parameter
// at its position takes it (the call passes the values by their order) and
// naming the field of the caller that sent the request (valueCheckOf);
// and whether there is any such operation.
WovNode valueChecks(MEWebAction* action, bool& statements) {
  WovNode checks = _WovNULL;
  statements = false;
  AggregateRelation* operations = action->get_operations();
  for (VirtualLanguageObject* o = operations->getFirst(); auto* op = dynamic_cast<MEOperation*>(o);
       o = operations->getSuccessor(op)) {
    AggregateRelation* params = nullptr;
    if (auto* modification = dynamic_cast<MEDataBaseOperation*>(op))
      params = modification->get_params();
    else if (auto* projection = dynamic_cast<MEDataBaseProjection*>(op))
      params = projection->get_params();
    if (!params) continue;
    statements = true;
    for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor()) {
      auto* param = dynamic_cast<MEDataSourceActualParam*>(p);
      auto* expression =
          param ? dynamic_cast<MEWebNodeVariableExpression*>(param->get_expressions()->getFirst())
                : nullptr;
      if (!expression) continue;
      VLObjectPointer variable = handleOf(expression->get_content());
      if (!variable.get()) continue;
      // A value beyond the data source's parameters is refused at the start
      // of the run: each here has its parameter.
      MEDataSourceFormalParam* formal = formalAtPosition(param);
      auto* type =
          formal ? dynamic_cast<StructureObject*>(formal->get_type()->getFirst()) : nullptr;
      const ColumnCheck check = columnCheckOf(type);
      if (!*check.kind) continue;
      const std::string name = variableOf("Variable", variable);
      checks = WovSeq(checks, valueCheckOf(variable, name, check));
    }
  }
  return checks;
}

// Every formal parameter of the action is absent (null) until the reads of
// the caller that sent the request give it its value.
WovNode absentParams(MEWebAction* action) {
  WovNode absent = _WovNULL;
  AggregateRelation* params = action->get_formalParameter();
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor())
    if (auto* param = dynamic_cast<MEWebNodeFormalParam*>(p)) {
      const std::string name = textOf(param->get_name());
      checkVariableName("Web-node parameter", name);
      absent = WovSeq(absent, WovAbsentParam(keepText(name.c_str())));
    }
  return absent;
}

// The hand-over to the action of a form that computes no value for it
// (handedValues).
WovNode runAction(WovNode file) { return WovRunAction(file, _WovNULL); }
}  // namespace

// First pass: the file name and what forms and connections need to reach
// the action.
void _VS1pcodeGen_WebAction(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_WebAction> n(node);
  VisitChildren<Sym::codeGen_WebAction_name, Sym::codeGen_WebAction_formalParameter,
                Sym::codeGen_WebAction_successpage, Sym::codeGen_WebAction_position>(VS1MAP, n);
  keepTargetFile(n->elementHandle, "Web action", textOf(n->element->get_name()), "POST", runAction,
                 false, n->fileName);
}

// Second pass: the checks of the calling forms, then the operations in model
// order between the code of the calling connections and forms (each
// parameter absent until the caller that sent the request reads it) and the
// redirect to the success page; the file is guarded by the action's role
// check. Every value the statements take is checked before the first of
// them, and they run in one transaction, committed before the redirect; a
// value refused while the action runs from its form's page returns to that
// page before the transaction begins.
void _VS2pcodeGen_WebAction(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_WebAction> n(node, rt::laterVisit);
  WovNode operations = childTemplate<Sym::codeGen_WebAction_operations>(VS1MAP, n);
  DefTableKey key = getDefinitionKey(n->elementHandle);
  WovNode connectionCode =
      WovSeq(absentParams(n->element), GetWovNode(PropConnectionCode, key, _WovNULL));
  WovNode formCode = GetWovNode(PropFormCode, key, _WovNULL);
  WovNode success =
      orNull(static_cast<_TPrule_102*>(child<Sym::codeGen_WebAction_successpage>(n))->redirect);
  const std::string errorPage = tclProc::getErrorLink(n->elementHandle).getString();
  VLString roles = tclProc::getRoleList(n->elementHandle);
  WovNode check = WovPermissionCheck(WovAsIs(keepText(roles)), refusal(errorPage), _WovNULL);
  // The table of the action's callers, which the checks and the reads ask.
  WovNode checks = WovSeq(WovActionCallers(orNull(callersOf(n->element))),
                          GetWovNode(PropFormChecks, key, _WovNULL));
  bool statements = false;
  WovNode values = valueChecks(n->element, statements);
  WovNode begin = statements ? WovBeginStatements() : _WovNULL;
  WovNode commit = statements ? WovCommitStatements() : _WovNULL;
  WovNode page =
      WovWebActionPage(formCode, WovSeq(begin, orNull(operations)), success, connectionCode, check,
                       siteHelpers(), checks, orNull(values), commit);
  out.put<WovNode>(0, page);
  writeGeneratedFile(n->fileName.getString(), page);
}

// Slot 0: the error handler naming the target page; slot 1: the redirect to
// it, which hands the handler's parameters to the page in its address.
void _VS1pcodeGen_ActionHandler(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_ActionHandler> n(node);
  WovNode assignments = visitCall<Sym::codeGen_ActionHandler_targetpage>(VS1MAP, n);
  VLObjectPointer page = handleOf(n->element->get_targetpage());
  WovNode byName = _WovNULL;
  AggregateRelation* params = n->element->get_params();
  for (VirtualLanguageObject* p = params->getFirst(); !p->isEOLObject(); p = p->getSuccessor())
    if (auto* param = dynamic_cast<MEWebNodeActualParam*>(p))
      byName = WovCommaSeq(
          byName,
          WovParamByName(keepText(
              identifierOf("Web-node parameter", handleOf(param->get_formalParam())).c_str())));
  WovNode redirect =
      byName == _WovNULL
          ? WovRedirectToPage(WovAsIs(keepText(urlOf(nameOf(page)).c_str())))
          : WovRedirectToPageWithParams(WovAsIs(keepText(urlOf(nameOf(page)).c_str())),
                                        orNull(assignments), byName);
  out.put<WovNode>(0, WovErrorHandler(WovAsIs(keepText(handlerStemOf(nameOf(page)).c_str())),
                                      WovAsIs(keepText(urlOf(nameOf(page)).c_str()))));
  out.put<WovNode>(1, redirect);
}

void _VS1pcodeGen_PHPOperation(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_PHPOperation> n(node);
  WovNode handlers = childTemplate<Sym::codeGen_PHPOperation_errorhandler>(VS1MAP, n);
  Visit(VS1MAP, child<Sym::codeGen_PHPOperation_content>(n));
  const std::string content = textOf(n->element->get_content());
  out.put<WovNode>(0, WovPhpOperation(WovAsIs(keepText(content.c_str())), orNull(handlers)));
}

namespace {
// A database operation or projection: the definition of the function it
// calls (property `prop` of the filter's key) and the call.
template <class Node>
void modificationCall(NODEPTR node, const rt::Out& out, KeyProperty<WovNode> prop,
                      WovNode (*make)(WovNode, WovNode, WovNode)) {
  ElementVisit<Node> n(node);
  VisitChildren<roleOf<Node>("errorhandler"), roleOf<Node>("filter")>(VS1MAP, n);
  WovNode arguments = childTemplate<roleOf<Node>("params")>(VS1MAP, n);
  VLObjectPointer filter = handleOf(n->element->get_filter());
  const std::string name = functionOf(identifierOf("Data source", filter));
  WovNode definition = GetWovNode(prop, getDefinitionKey(filter), _WovNULL);
  out.put<WovNode>(0, make(definition, WovAsIs(keepText(name.c_str())), orNull(arguments)));
}
}  // namespace

void _VS1pcodeGen_DataBaseOperation(NODEPTR node, const rt::Out& out) {
  modificationCall<_TPpcodeGen_DataBaseOperation>(node, out, PropModification,
                                                  WovDataBaseOperation);
}
void _VS1pcodeGen_DataBaseProjection(NODEPTR node, const rt::Out& out) {
  modificationCall<_TPpcodeGen_DataBaseProjection>(node, out, PropProjection,
                                                   WovDataBaseProjection);
}

}  // namespace codeGen
