// The roles of the root view: a role row of the application (its name and
// an oval in its colour) and a zone's role reference (an oval in the colour
// of the role it names).
#include "views/rootView/layout.h"

namespace rootView {

namespace {
const VLPoint noInset(0, 0);
const VLPoint swatchSize(10, 10);

void drawOval(const VLObjectPointer &owner, const VLRegion &region, const VLString &colour) {
  tclProc::vlDraw::createObject(
      owner, "oval", VLPointArray(region.origin(), region.origin().plus(region.size())),
      buildList(VLValue("-fill"), colour, VLValue("-outline"), VLValue("black"), VLValue("-width"),
                VLValue("1"), VLValue("-stipple"), VLValue("")));
}
}  // namespace

// ------------------------------------------------------------ a role row

typedef rt::ClassVisit<_TPprootView_WebRole, VLObjectPointer> RoleVisit;

void _VS1prootView_WebRole(NODEPTR node, const rt::Out &) {
  _TPprootView_WebRole *n = static_cast<_TPprootView_WebRole *>(node);
  Visit(VS1MAP, child<Sym::rootView_WebRole_color>(n));
  n->index = numberListElement();
}

void _VS2prootView_WebRole(NODEPTR node, const rt::Out &out) {
  RoleVisit n(node, enclosingElementHandle, enclosingWebRoleElement, rt::firstVisit);
  Visit(VS1MAP, child<Sym::rootView_WebRole_name>(n));
  n->inset = noInset;
  PatternLayout p =
      layOutPattern(TWebRolerootViewDrawingInstance, n->elementHandle,
                    {WebRole_name_entry, child<Sym::rootView_WebRole_color>(n)->entry});
  n->pattern = p.pattern;
  n->layout = p.layout;
  n->naturalSize = p.naturalSize;
  VLPoint size = viewBox::required(n->naturalSize, n->inset);
  out.put<int>(0, measureListElement(n->index, size, n->along, n->gap));
}

void _VS3prootView_WebRole(NODEPTR node, const rt::Out &) {
  RoleVisit n(node, enclosingElementHandle, enclosingWebRoleElement, rt::laterVisit);
  ListSlot slot = placeListElement(n->index, n->along);
  drawPattern(n->pattern, n->layout, viewBox::place(slot.position, slot.size, n->inset, n->naturalSize));
  giveBox(child<Sym::rootView_WebRole_name>(n)->layout, WebRole_name_givenSize,
          WebRole_name_givenPosition);
  Visit(VS2MAP, child<Sym::rootView_WebRole_name>(n));
  giveBox(child<Sym::rootView_WebRole_color>(n)->layout, WebRole_color_givenSize,
          WebRole_color_givenPosition);
  Visit(VS2MAP, child<Sym::rootView_WebRole_color>(n));
  finishListElement(n->elementHandle, n->index, slot, n->gap);
}

void _VS1prootView_WebRole_color(NODEPTR node, const rt::Out &) {
  _TPprootView_WebRole_color *n = static_cast<_TPprootView_WebRole_color *>(node);
  n->size = swatchSize;
  n->inset = noInset;
  n->layout = Adopt(viewBox::newInterface(viewBox::required(n->size, n->inset)));
  n->entry = AdoptNew<VisContainerPosition2>(n->layout, "color");
}

void _VS2prootView_WebRole_color(NODEPTR node, const rt::Out &) {
  _TPprootView_WebRole_color *n = static_cast<_TPprootView_WebRole_color *>(node);
  VLString colour((*enclosingWebRoleElement)->get_color()->getValue());
  drawOval(*enclosingElementHandle,
           viewBox::place(WebRole_color_givenPosition, WebRole_color_givenSize, n->inset, n->size),
           colour);
}

// ------------------------------------------------------------ a role reference

void _VS1prootView_WebRoleRef(NODEPTR node, const rt::Out &) {
  static_cast<_TPprootView_WebRoleRef *>(node)->index = numberListElement();
}

void _VS2prootView_WebRoleRef(NODEPTR node, const rt::Out &out) {
  _TPprootView_WebRoleRef *n = static_cast<_TPprootView_WebRoleRef *>(node);
  n->naturalSize = swatchSize;
  n->inset = noInset;
  VLPoint size = viewBox::required(n->naturalSize, n->inset);
  out.put<int>(0, measureListElement(n->index, size, n->along, n->gap));
}

void _VS3prootView_WebRoleRef(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_WebRoleRef, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingWebRoleRefElement, rt::firstVisit);
  Visit(VS1MAP, child<Sym::rootView_WebRoleRef_role>(n));
  VLObjectPointer role(n->element->get_role()->getValue());
  VLString colour("black");
  if (!role.isNull())
    colour = VLString(tclProc::c::evalSimplePathExpression(role, "THIS.color.VALUE"));
  ListSlot slot = placeListElement(n->index, n->along);
  drawOval(n->elementHandle, viewBox::place(slot.position, slot.size, n->inset, n->naturalSize),
           colour);
  finishListElement(n->elementHandle, n->index, slot, n->gap);
}

}  // namespace rootView
