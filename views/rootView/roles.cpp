// The roles of the root view: the colour swatch of a role row of the
// application (an oval in the role's colour) and a zone's role reference
// (an oval in the colour of the role it names).
#include "views/rootView/frame.h"

namespace rootView {

namespace {
const VLPoint noInset(0, 0);
const VLPoint swatchSize(10, 10);

void drawOval(const VLObjectPointer& owner, const VLRegion& region, const VLString& colour) {
  tclProc::vlDraw::createObject(
      owner, "oval", VLPointArray(region.origin(), region.origin().plus(region.size())),
      buildList(VLValue("-fill"), colour, VLValue("-outline"), VLValue("black"), VLValue("-width"),
                VLValue("1"), VLValue("-stipple"), VLValue("")));
}
}  // namespace

// ------------------------------------------------------------ a role row

// A role row (views/rootView/drawn.def) shows its name label and a swatch
// in the role's colour: the swatch's visit 1 answers its entry, visit 2
// draws the oval in the box its container received.
void _VS1prootView_WebRole_color(NODEPTR node, const rt::Out& out) {
  _TPprootView_WebRole_color* n = static_cast<_TPprootView_WebRole_color*>(node);
  n->size = swatchSize;
  n->inset = noInset;
  n->entry = partEntry(n, n->size, "color");
  out.put<VisContainerPosition2*>(0, n->entry);
}

void _VS2prootView_WebRole_color(NODEPTR node, const rt::Out&) {
  _TPprootView_WebRole_color* n = static_cast<_TPprootView_WebRole_color*>(node);
  VLString colour(textOf((*enclosingWebRoleElement)->get_color()).c_str());
  VLPoint givenSize, givenPosition;
  giveBox(n->layout, givenSize, givenPosition);
  drawOval(*enclosingElementHandle, viewBox::place(givenPosition, givenSize, n->inset, n->size),
           colour);
}

// ------------------------------------------------------------ a role reference

void _VS1prootView_WebRoleRef(NODEPTR node, const rt::Out&) {
  static_cast<_TPprootView_WebRoleRef*>(node)->index = numberListElement();
}

void _VS2prootView_WebRoleRef(NODEPTR node, const rt::Out& out) {
  _TPprootView_WebRoleRef* n = static_cast<_TPprootView_WebRoleRef*>(node);
  n->naturalSize = swatchSize;
  n->inset = noInset;
  VLPoint size = viewBox::required(n->naturalSize, n->inset);
  out.put<int>(0, measureListElement(n->index, size, n->along, n->gap));
}

void _VS3prootView_WebRoleRef(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPprootView_WebRoleRef, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingWebRoleRefElement, rt::firstVisit);
  Visit(VS1MAP, child<Sym::rootView_WebRoleRef_role>(n.node()));
  VLObjectPointer role = handleOf(n->element->get_role());
  VLString colour("black");
  if (!role.isNull())
    colour = VLString(tclProc::c::evalSimplePathExpression(role, "THIS.color.VALUE"));
  ListSlot slot = placeListElement(n->index, n->along);
  drawOval(n->elementHandle, viewBox::place(slot.position, slot.size, n->inset, n->naturalSize),
           colour);
  finishListElement(n->elementHandle, n->index, slot, n->gap);
}

}  // namespace rootView
