// codegen/conditions.cpp -- the check functions of the library's condition
// definitions (first pass) and the check calls of the form elements'
// conditions (second pass, inside the element's visit).
#include <set>
#include <string>

#include "codegen/forms.h"
#include "runtime/keyProperties.h"
#include "codegen/templates.h"
#include "tcl/tclProc.h"

namespace codeGen {

namespace {

// The formal parameters of a check function are PHP variables after its own
// two ($fieldName, $fieldValue), each once (the form of each is its row of
// model/nameForms.def). The first named twice refuses the definition, naming it
// and the parameter.
void checkConditionParameters(const std::string& definition, AggregateRelation* params) {
  std::set<std::string> seen{"$fieldName", "$fieldValue"};
  for (VirtualLanguageObject* e = params->getFirst(); !e->isEOLObject(); e = e->getSuccessor()) {
    auto* param = dynamic_cast<MEFormularConditionFormalParam*>(e);
    if (!param) continue;
    const std::string name = textOf(param->get_name());
    const std::string what =
        "Form condition definition \"" + definition + "\": its parameter \"" + name + "\" ";
    checkNameForms(param);
    if (!seen.insert(name).second)
      throw VLString((what + "is named twice (or is one of the function's own, $fieldName and "
                             "$fieldValue)")
                         .c_str());
  }
}

}  // namespace

// The check function, kept on the definition's key for the forms of the
// second pass. Its name becomes a PHP function name.
void _VS1pcodeGen_FormularConditionDefinition(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_FormularConditionDefinition> n(node);
  Visit(VS1MAP, child<Sym::codeGen_FormularConditionDefinition_name>(n));
  WovNode params = childTemplate<Sym::codeGen_FormularConditionDefinition_params>(VS1MAP, n);
  Visit(VS1MAP, child<Sym::codeGen_FormularConditionDefinition_body>(n));
  const std::string name = textOf(n->element->get_name());
  checkNameForms(n->element);
  checkConditionParameters(name, n->element->get_params());
  claimFunction(n->element, "Form condition definition", name);
  WovNode all =
      WovCommaSeq(WovAsIs("$fieldName"), WovCommaSeq(WovAsIs("$fieldValue"), orNull(params)));
  WovNode function = WovConditionFunction(WovAsIs(keepText(functionOf(name).c_str())), all,
                                          WovAsIs(keepText(n->element->get_body()->getValue())));
  ResetWovNode(PropCondition, getDefinitionKey(n->elementHandle), function);
}

void _VS1pcodeGen_FormularConditionFormalParam(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_FormularConditionFormalParam> n(node);
  Visit(VS1MAP, child<Sym::codeGen_FormularConditionFormalParam_name>(n));
  out.put<WovNode>(0, WovAsIs(keepText(n->element->get_name()->getValue())));
}

void _VS1pcodeGen_FormularConditionActualParam(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_FormularConditionActualParam> n(node);
  Visit(VS1MAP, child<Sym::codeGen_FormularConditionActualParam_value>(n));
  Visit(VS1MAP, child<Sym::codeGen_FormularConditionActualParam_formalparam>(n));
  out.put<WovNode>(0, WovAsIs(keepText(n->element->get_value()->getValue())));
}

// The check call of the enclosing element (none when the condition names no
// definition) and the definition, for its chain rule. The label stands in a
// double-quoted literal, the element's name in the single-quoted request
// key: both are escaped for their literal. The call reads one value, ""
// when it is missing (an array sent instead is absent), a multi-select's
// call the list of values.
void _VS1pcodeGen_FormularCondition(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_FormularCondition> n(node);
  WovNode args = visitCall<Sym::codeGen_FormularCondition_condition>(VS1MAP, n);
  VLObjectPointer definition = handleOf(n->element->get_condition());
  WovNode call = _WovNULL;
  if (definition.get()) {
    // The field is named by its label, else by its name.
    const std::string shown =
        *elementLabel->getString() ? elementLabel->getString() : elementName->getString();
    WovNode label = WovDoubleQuoted(WovAsIs(keepText(wovPhpDoubleQuoted(shown).c_str())));
    WovNode key = WovAsIs(keepText(wovPhpSingleQuoted(elementName->getString()).c_str()));
    // A form that posts reads its fields from the post alone.
    const bool posted = inPostForm(n->element);
    WovNode value = *elementMultiple ? (posted ? WovFieldList(key) : WovRequestList(key))
                                     : (posted ? WovFieldText(key) : WovRequestText(key));
    WovNode all = WovCommaSeq(label, WovCommaSeq(value, orNull(args)));
    call = WovConditionCall(WovAsIs(keepText(functionOf(nameOf(definition)).c_str())), all);
  }
  out.put<WovNode>(0, call);
  out.put<VLObjectPointer>(1, definition);
}

}  // namespace codeGen
