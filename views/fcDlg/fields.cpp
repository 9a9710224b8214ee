// The form-condition dialog's fields: first every label (the condition's
// role name, each actual parameter's formal-parameter name through the path
// evaluator), then a list box for the condition and one entry per actual
// parameter's value, in the role's order, all with the width of the longest
// label.
#include "views/fcDlg/frame.h"

namespace fcDlg {

namespace {
// The path from an actual parameter to its formal parameter's name; our
// path evaluator answers "" where it meets a null reference, so a parameter
// without a formal parameter still gets its entry.
const char* const formalParameterName = "THIS.formalparam.VALUE.name.VALUE";
}  // namespace

int longerLabel(NODEPTR, const int& element, const int& rest) { return std::max(element, rest); }

void _VS1pfcDlg_FormularCondition(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPpfcDlg_FormularCondition, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingFormularConditionElement, rt::firstVisit);
  rt::Provide<int> width(enclosingLabelWidth, &n->labelWidth);
  auto* condition = child<Sym::fcDlg_FormularCondition_condition>(n);
  auto* params = child<Sym::fcDlg_FormularCondition_params>(n);
  Visit(VS1MAP, condition);
  int paramsLabelLength = 0;
  Visit(VS1MAP, params, &paramsLabelLength);
  n->labelWidth = dialogField::labelWidth({conditionLabelLength, paramsLabelLength});
  Visit(VS2MAP, condition);
  Visit(VS2MAP, params);
}

// The condition: the role object (which exists whether the reference is set
// or not) is the field's handle, its role name the label.
void _VS1pfcDlg_FormularCondition_condition(NODEPTR, const rt::Out&) {
  conditionRole = VLObjectPointer((*enclosingFormularConditionElement)->get_condition());
  dialogField::Label label = dialogField::roleLabel(conditionRole);
  conditionLabel = label.text;
  conditionLabelLength = label.length;
}

void _VS2pfcDlg_FormularCondition_condition(NODEPTR, const rt::Out&) {
  dialogField::handOver(conditionRole, dialogField::Kind::Listbox, conditionLabel,
                        *enclosingLabelWidth);
}

// ------------------------------------------------------------ parameters

typedef rt::ClassVisit<_TPpfcDlg_FormularConditionActualParam, VLObjectPointer> ParamVisit;

// Hands out the length of its label.
void _VS1pfcDlg_FormularConditionActualParam(NODEPTR node, const rt::Out& out) {
  ParamVisit n(node, enclosingElementHandle, enclosingFormularConditionActualParamElement,
               rt::firstVisit);
  Visit(VS1MAP, child<Sym::fcDlg_FormularConditionActualParam_value>(n));
  Visit(VS1MAP, child<Sym::fcDlg_FormularConditionActualParam_formalparam>(n));
  out.put<int>(0, paramLabelLength);
}

void _VS2pfcDlg_FormularConditionActualParam(NODEPTR node, const rt::Out&) {
  ParamVisit n(node, enclosingElementHandle, enclosingFormularConditionActualParamElement,
               rt::laterVisit);
  Visit(VS2MAP, child<Sym::fcDlg_FormularConditionActualParam_value>(n));
}

void _VS1pfcDlg_FormularConditionActualParam_value(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpfcDlg_FormularConditionActualParam_value*>(node);
  dialogField::Label label = dialogField::makeLabel(
      VLString(tclProc::c::evalSimplePathExpression(*enclosingElementHandle, formalParameterName)));
  n->label = label.text;
  paramLabelLength = label.length;
}

// The entry's handle is the value's role object, not the parameter.
void _VS2pfcDlg_FormularConditionActualParam_value(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpfcDlg_FormularConditionActualParam_value*>(node);
  dialogField::handOver(
      VLObjectPointer((*enclosingFormularConditionActualParamElement)->get_value()),
      dialogField::Kind::Entry, n->label, *enclosingLabelWidth);
}

}  // namespace fcDlg
