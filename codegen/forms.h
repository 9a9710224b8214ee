// codegen/forms.h -- what the visits of forms, their elements and their
// conditions share: the element whose visit encloses a condition (the
// readers of roles they use are model/roleValues.h).
#ifndef WM_CODEGEN_FORMS_H
#define WM_CODEGEN_FORMS_H

#include <string>

#include "codegen/frame.h"
#include "model/roleValues.h"
#include "tcl/definitionKey.h"

namespace codeGen {

// Provided by every form element's visit for its condition: the element's
// name (the request key of its value) and label, as raw model text, and
// whether it sends several values (a multi-select).
extern rt::Remote<VLString> elementName;
extern rt::Remote<VLString> elementLabel;
extern rt::Remote<bool> elementMultiple;
// Provided by a form's visit for its elements' rows: the name the form sends
// in its hidden field wm_form, by which a page that shows the form again
// after its checks refused a post knows the post for the form's own.
extern rt::Remote<VLString> formSent;
// That name as a template leaf ("" outside a form's row visit).
WovNode sentFormName();
// The id of a form's field on its page, which its label names: the form's
// name before the field's (form2-text), so that fields of one name in two
// forms of a page keep their own ids.
WovNode fieldId(const std::string& field);

// The checked state a checkbox or radio button of the form shows: checked
// when the form's refused post chose its value (the field's raw name).
WovNode shownChecked(const char* field, const std::string& value);

// Name, label and the visit of the condition, which reads them: what every
// element does first (visitElementStart).
struct ElementValues {
  VLString name, label;
  bool multiple = false;
  WovNode call = _WovNULL;
  VLObjectPointerPtrList definitions = nullptr;
};

template <class TP>
void visitCondition(TP* n, NODEPTR condition, ElementValues& v) {
  v.name = VLString(n->element->get_name()->getValue());
  v.label = VLString(n->element->get_label()->getValue());
  rt::Provide<VLString> name(elementName, &v.name);
  rt::Provide<VLString> label(elementLabel, &v.label);
  rt::Provide<bool> multiple(elementMultiple, &v.multiple);
  Visit(VS1MAP, condition, &v.call, &v.definitions);
  v.call = orNull(v.call);
}

// Visit 1 of the element's leaves before its condition (name, label,
// description, preset value), then the condition's visit.
template <class TP>
void visitElementStart(const ElementVisit<TP>& n, ElementValues& v) {
  VisitChildren<roleOf<TP>("name"), roleOf<TP>("label"), roleOf<TP>("description"),
                roleOf<TP>("pvalue")>(VS1MAP, n);
  visitCondition(n.node(), child<roleOf<TP>("condition")>(n), v);
}

// The element's results: its row, its check call and its definitions.
inline void putElement(const rt::Out& out, WovNode row, const ElementValues& v) {
  out.put<WovNode>(0, row);
  out.put<WovNode>(1, v.call);
  out.put<VLObjectPointerPtrList>(2, v.definitions);
}

}  // namespace codeGen

#endif
