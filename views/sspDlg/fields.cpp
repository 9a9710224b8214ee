// The fields of the style-sheet-pair dialog, from views/sspDlg/fields.def: a
// field leaf's visit 1 works out its label (the role's name, or "value"),
// its visit 2 hands the field over with the kind and choices its row gives
// for the pair's category. A value element's visits run its leaves' visits
// in child order inside its element context.
#include "views/sspDlg/frame.h"

namespace sspDlg {

namespace {

enum class LabelFrom { RoleName, Value };

struct Choices {
  enum From { None, Fixed, Script } from;
  const char *text;
};
constexpr Choices NoChoices{Choices::None, nullptr};
constexpr Choices AttributeList{Choices::Script, nullptr};
#define WM_SSP_CHOICES(name, text) constexpr Choices name{Choices::Fixed, text};
#include "views/sspDlg/fields.def"

struct Field {
  dialogField::Kind kind;
  Choices choices;
  dialogField::Kind customKind;
  Choices customChoices;
};

// Visit 1 of a field leaf: its label and the label's length (out slot 0).
// A role-name label asks the interpreter for the role's name; a "value"
// label asks nothing.
template <class Leaf, class RoleOf>
void labelVisit(NODEPTR node, LabelFrom from, RoleOf roleOf, const rt::Out &out) {
  Leaf *n = static_cast<Leaf *>(node);
  dialogField::Label label;
  if (from == LabelFrom::RoleName) {
    n->roleHandle = VLObjectPointer(roleOf());
    label = dialogField::roleLabel(n->roleHandle);
  } else {
    label = dialogField::makeLabel(VLString("value"));
  }
  n->label = label.text;
  n->labelLength = label.length;
  out.put<int>(0, n->labelLength);
}

// Visit 2 of a field leaf: the field handed over.
template <class Leaf, class RoleOf>
void fieldVisit(NODEPTR node, LabelFrom from, RoleOf roleOf, const Field &field) {
  Leaf *n = static_cast<Leaf *>(node);
  if (from == LabelFrom::Value) n->roleHandle = VLObjectPointer(roleOf());
  const bool custom = enclosingCategoryValue->equals(VLString("Custom"));
  const dialogField::Kind kind = custom ? field.customKind : field.kind;
  const Choices &choices = custom ? field.customChoices : field.choices;
  const int width = *enclosingLabelWidth;
  switch (choices.from) {
    case Choices::None:
      dialogField::handOver(n->roleHandle, kind, n->label, width);
      break;
    case Choices::Fixed:
      dialogField::handOver(n->roleHandle, kind, VLString(choices.text), n->label, width);
      break;
    case Choices::Script: {
      VLValue answer = tclProc::getAttributeList(n->roleHandle);
      dialogField::handOver(n->roleHandle, kind, answer, n->label, width);
      break;
    }
  }
}

// A value element: its leaves' labels (the longest in out slot 0), then
// their fields, each time with the element as the enclosing one of its class.
template <class N>
void valueLabels(NODEPTR node, const rt::Out &out) {
  rt::ClassVisit<N, VLObjectPointer> n(node, enclosingElementHandle, _G::ElementOf<N>::remote(),
                                       rt::firstVisit);
  int widest = 0;
  for (NODEPTR N::*leaf : _G::Kids<N>::at) {
    if (!leaf) continue;
    int length = 0;
    Visit(VS1MAP, n.node()->*leaf, &length);
    widest = std::max(widest, length);
  }
  out.put<int>(0, widest);
}

template <class N>
void valueFields(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<N, VLObjectPointer> n(node, enclosingElementHandle, _G::ElementOf<N>::remote(),
                                       rt::firstVisit);
  for (NODEPTR N::*leaf : _G::Kids<N>::at)
    if (leaf) Visit(VS2MAP, n.node()->*leaf);
}

}  // namespace

#define WM_SSP_FIELD(Owner, role, label, kind, choices, customKind, customChoices)               \
  void _VS1psspDlg_##Owner##_##role(NODEPTR node, const rt::Out &out) {                          \
    labelVisit<_TPpsspDlg_##Owner##_##role>(                                                     \
        node, LabelFrom::label, [] { return (*enclosing##Owner##Element)->get_##role(); }, out); \
  }                                                                                              \
  void _VS2psspDlg_##Owner##_##role(NODEPTR node, const rt::Out &) {                             \
    fieldVisit<_TPpsspDlg_##Owner##_##role>(                                                     \
        node, LabelFrom::label, [] { return (*enclosing##Owner##Element)->get_##role(); },       \
        Field{dialogField::Kind::kind, choices, dialogField::Kind::customKind, customChoices});  \
  }
#include "views/sspDlg/fields.def"

#define WM_SSP_VALUE(Class)                                    \
  void _VS1psspDlg_##Class(NODEPTR node, const rt::Out &out) { \
    valueLabels<_TPpsspDlg_##Class>(node, out);                \
  }                                                            \
  void _VS2psspDlg_##Class(NODEPTR node, const rt::Out &out) { \
    valueFields<_TPpsspDlg_##Class>(node, out);                \
  }
WM_SSP_VALUE(SizeValue)
WM_SSP_VALUE(ColorValue)
WM_SSP_VALUE(FamilyValue)
WM_SSP_VALUE(StyleValue)
WM_SSP_VALUE(HeadingValue)
WM_SSP_VALUE(AlignmentValue)
WM_SSP_VALUE(ListValue)
WM_SSP_VALUE(CustomValue)
#undef WM_SSP_VALUE

}  // namespace sspDlg
