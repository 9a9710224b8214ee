// codegen/parameters.cpp -- the parameters that pass values between pages,
// actions, forms and data sources, and the four kinds of expression they
// hold. Every expression gives two texts: its value as a web node's
// parameter (slot 0) and as the argument of a data-source call (slot 1).
#include <string>

#include "codegen/frame.h"
#include "codegen/templates.h"
#include "model/roleValues.h"
#include "shell/tcl/tclProc.h"

namespace codeGen {

namespace {
WovNode kept(const std::string &text) { return WovAsIs(keepText(text.c_str())); }

// An expression's text where PHP needs a value (the right side of an
// assignment, an argument of a call): PHP's null when the text is empty or
// blank (a variable expression without a variable, a computed expression
// without code), else the text.
WovNode valueOrNull(WovNode text) {
  if (text && text != _WovNULL &&
      wovText(text).find_first_not_of(" \t\r\n") != std::string::npos)
    return text;
  return WovAsIs("null");
}
}  // namespace

// ---------------------------------------------------------------- parameters

// A data-source call's argument: the argument text of its expression (null
// for an expression that gives no text).
void _VS1pcodeGen_DataSourceActualParam(NODEPTR node, const rt::Out &out) {
  rt::ClassVisit<_TPpcodeGen_DataSourceActualParam, VLObjectPointer> n(node, enclosingHandle,
                                                                       rt::firstVisit);
  WovNode parameter = _WovNULL, argument = _WovNULL;
  Visit(VS1MAP, child<Sym::codeGen_DataSourceActualParam_formalParam>(n));
  Visit(VS1MAP, child<Sym::codeGen_DataSourceActualParam_expressions>(n), &parameter, &argument);
  out.put<WovNode>(0, WovPlain(valueOrNull(argument)));
}

// A web node's parameter: the assignment of its expression's value to the
// variable named after the formal parameter (null for an expression that
// gives no text).
void _VS1pcodeGen_WebNodeActualParam(NODEPTR node, const rt::Out &out) {
  rt::ClassVisit<_TPpcodeGen_WebNodeActualParam, VLObjectPointer> n(node, enclosingHandle,
                                                                    rt::firstVisit);
  WovNode value = _WovNULL;
  Visit(VS1MAP, child<Sym::codeGen_WebNodeActualParam_formalParam>(n));
  Visit(VS1MAP, child<Sym::codeGen_WebNodeActualParam_expressions>(n), &value);
  const std::string name = nameOf(VLObjectPointer(n->element->get_formalParam()->getValue()));
  checkIdentifier("Web-node parameter", name);
  out.put<WovNode>(0, WovAssign(kept(name), valueOrNull(value)));
}

void _VS1pcodeGen_WebNodeFormalParam(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPpcodeGen_WebNodeFormalParam, VLObjectPointer> n(node, enclosingHandle,
                                                                    rt::firstVisit);
  Visit(VS1MAP, child<Sym::codeGen_WebNodeFormalParam_name>(n));
  Visit(VS1MAP, child<Sym::codeGen_WebNodeFormalParam_type>(n));
  n->element->get_name()->getValue();
}

// ---------------------------------------------------------------- expressions

// A constant: a PHP double-quoted literal of its value, in both places.
void _VS1pcodeGen_WebNodeConstantExpression(NODEPTR node, const rt::Out &out) {
  rt::ClassVisit<_TPpcodeGen_WebNodeConstantExpression, VLObjectPointer> n(node, enclosingHandle,
                                                                           rt::firstVisit);
  Visit(VS1MAP, child<Sym::codeGen_WebNodeConstantExpression_value>(n));
  WovNode text = WovDoubleQuoted(kept(wovPhpDoubleQuoted(textOf(n->element->get_value()))));
  out.put<WovNode>(0, text);
  out.put<WovNode>(1, text);
}

// A computed expression: its PHP code as written, in both places.
void _VS1pcodeGen_WebNodeComputedExpression(NODEPTR node, const rt::Out &out) {
  rt::ClassVisit<_TPpcodeGen_WebNodeComputedExpression, VLObjectPointer> n(node, enclosingHandle,
                                                                           rt::firstVisit);
  Visit(VS1MAP, child<Sym::codeGen_WebNodeComputedExpression_value>(n));
  WovNode text = kept(textOf(n->element->get_value()));
  out.put<WovNode>(0, text);
  out.put<WovNode>(1, text);
}

// A variable: as a parameter the request value of that name (or, for an
// upload, the name itself quoted), as an argument the PHP variable. Without
// a variable it gives nothing, reported once for each text.
void _VS1pcodeGen_WebNodeVariableExpression(NODEPTR node, const rt::Out &out) {
  rt::ClassVisit<_TPpcodeGen_WebNodeVariableExpression, VLObjectPointer> n(node, enclosingHandle,
                                                                           rt::firstVisit);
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
    const std::string name = nameOf(variable);
    checkIdentifier("Variable", name);
    parameter = blob ? WovSingleQuoted(kept(name)) : WovRequestValue(kept(name));
    argument = WovVariable(kept(name));
  }
  out.put<WovNode>(0, parameter);
  out.put<WovNode>(1, argument);
}

// A column expression has no value in PHP: a comment and null stand for it,
// and it is reported.
void _VS1pcodeGen_WebNodeColumnExpression(NODEPTR node, const rt::Out &out) {
  rt::ClassVisit<_TPpcodeGen_WebNodeColumnExpression, VLObjectPointer> n(node, enclosingHandle,
                                                                         rt::firstVisit);
  Visit(VS1MAP, child<Sym::codeGen_WebNodeColumnExpression_content>(n));
  tclProc::vlMessage::add(n->elementHandle, 1,
                          VLString("ToDo: a column expression has no value in the generated code"));
  WovNode text = WovAsIs("/* ToDo */ null");
  out.put<WovNode>(0, text);
  out.put<WovNode>(1, text);
}

}  // namespace codeGen
