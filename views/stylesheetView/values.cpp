// The value boxes of the style-sheet view: a colour value is a swatch of
// 20 by 10 filled with its colour, every other value its text ("(no text)"
// when empty; a size value its value, a blank and its measure), each centred
// where the pair's value pattern placed it and drawn with the value's own
// handle.
#include "views/stylesheetView/frame.h"

namespace stylesheetView {

namespace {
const VLPoint noMargin(0, 0);
const VLPoint swatchSize(20, 10);

// Visit 1 of a text value: the text measured; the value's entry for the
// value pattern (out slot 0).
// (a label of the kit without a margin: views/common/labels.inc).
template <class N>
void measureTextValue(NODEPTR node, const VLString& shown, const rt::Out& out) {
  N* n = static_cast<N*>(node);
  startLabel(n, "_standard", noMargin);
  out.put<VisContainerPosition2*>(0, finishLabel(n, shown, "value"));
}

// Visit 2 of a text value: the text centred in its box, with its handle.
template <class N>
void drawTextValue(NODEPTR node) {
  rt::ClassVisit<N, VLObjectPointer> n(node, enclosingElementHandle, _G::ElementOf<N>::remote(),
                                       rt::firstVisit);
  _G::visitChildren(n.node());
  drawLabel(n.node(), n->elementHandle, VLKEPT("black"));
}

VLString roleText(ObservedType* role) { return VLString(role->getValue()); }
}  // namespace

#define WM_VIEW_TEXT_VALUE(rule, Class, role)                                   \
  void _VS1##rule(NODEPTR node, const rt::Out& out) {                           \
    auto* n = static_cast<_TP##rule*>(node);                                    \
    n->element = n->_model;                                                     \
    measureTextValue<_TP##rule>(node, roleText(n->element->get_##role()), out); \
  }                                                                             \
  void _VS2##rule(NODEPTR node, const rt::Out&) { drawTextValue<_TP##rule>(node); }
#define WM_DRAWN_TABLE "views/stylesheetView/values.def"
#include "views/common/viewFamilies.inc"

// A size value: its value, a blank and its measure.
void _VS1pstylesheetView_SizeValue(NODEPTR node, const rt::Out& out) {
  auto* n = static_cast<_TPpstylesheetView_SizeValue*>(node);
  n->element = n->_model;
  VLString shown(VLString(roleText(n->element->get_value()), VLString(" ")),
                 roleText(n->element->get_measure()));
  measureTextValue<_TPpstylesheetView_SizeValue>(node, shown, out);
}
void _VS2pstylesheetView_SizeValue(NODEPTR node, const rt::Out&) {
  drawTextValue<_TPpstylesheetView_SizeValue>(node);
}

// A colour value: measured without the scripts; the swatch fills its box.
void _VS1pstylesheetView_ColorValue(NODEPTR node, const rt::Out& out) {
  auto* n = static_cast<_TPpstylesheetView_ColorValue*>(node);
  n->margin = noMargin;
  n->containerInterface = newInterface(viewBox::required(swatchSize, n->margin));
  out.put<VisContainerPosition2*>(0, Own<VisContainerPosition2>(n->containerInterface, "value"));
}

void _VS2pstylesheetView_ColorValue(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPpstylesheetView_ColorValue, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingColorValueElement, rt::firstVisit);
  _G::visitChildren(n.node());
  VLString colour = roleText(n->element->get_color());
  VLPoint size, position;
  giveBox(n->containerInterface, size, position);
  VLRegion swatch = viewBox::place(position, size, n->margin, swatchSize);
  tclProc::vlDraw::createObject(
      n->elementHandle, "rectangle",
      VLPointArray(swatch.origin(), swatch.origin().plus(swatch.size())),
      buildList(VLValue("-fill"), colour, VLValue("-outline"), VLValue("black"), VLValue("-width"),
                VLValue("1"), VLValue("-stipple"), VLValue("")));
}

}  // namespace stylesheetView
