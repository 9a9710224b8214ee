// The style sheet and its two sections: the sheet has both sections
// measured, lays its pattern out around them at (10, 10), draws it, and then
// lets the custom section and then the default section draw their blocks in
// the room the pattern gave them. A section stacks its blocks top to bottom
// and gets one insertion line for its role at its bottom edge (in its middle
// while it is empty).
#include "views/stylesheetView/frame.h"

namespace stylesheetView {

namespace {
const VLPoint noMargin(0, 0);
const VLPoint sheetPosition(10, 10);
const int blockSpacing = 20;
const int smallestSectionWidth = 30;

// Section, visit 1: the blocks numbered, then measured; the section's size
// and its entry for the sheet's pattern.
template <class L>
void measureSection(NODEPTR node, const char* container) {
  L* n = static_cast<L*>(node);
  rt::Provide<int> spacing(enclosingSpacing, &n->spacing),
      vertical(enclosingVertical, &n->vertical), gap(enclosingGap, &n->gap),
      count(enclosingCount, &n->count);
  blockIndex = 0;
  Visit(VS1MAP, child<chainOf<L>>(n));
  n->spacing = blockSpacing;
  n->vertical = 1;
  n->gap = n->spacing;
  n->count = blockIndex;
  blockRunLength = 0;
  int widest = 0;
  Visit(VS2MAP, child<chainOf<L>>(n), &widest);
  n->contentSize = VLPoint(std::max(widest, smallestSectionWidth), blockRunLength);
  n->containerInterface = newInterface(viewBox::required(n->contentSize, noMargin));
  n->containerPosition = Own<VisContainerPosition2>(n->containerInterface, container);
}

// Section, visit 2: its region from the sheet's pattern, its insertion line,
// then its blocks drawn in list order.
template <class L>
void drawSection(NODEPTR node, AggregateRelation* role, const VLList& options) {
  L* n = static_cast<L*>(node);
  rt::Provide<VLList> sectionOptions(enclosingSectionOptions, &n->sectionOptions);
  rt::Provide<int> spacing(enclosingSpacing, &n->spacing),
      sectionWidth(enclosingSectionWidth, &n->sectionWidth),
      vertical(enclosingVertical, &n->vertical), gap(enclosingGap, &n->gap),
      count(enclosingCount, &n->count);
  rt::Provide<VLPoint> sectionOrigin(enclosingSectionOrigin, &n->sectionOrigin);
  n->sectionOptions = options;
  VLObjectPointer roleHandle(role);
  blockRunOffset = 0;
  VLPoint size, position;
  giveBox(n->containerInterface, size, position);
  VLRegion region = viewBox::place(position, size, noMargin, n->contentSize);
  n->sectionOrigin = region.origin();
  n->sectionWidth = region.size().x();
  const int length = region.size().y();
  VLPoint insertion = n->sectionOrigin.plus(0, n->count != 0 ? length : length / 2);
  blockSpareLength = length - n->contentSize.y();
  tclProc::vlDraw::createInsertionLine(roleHandle, insertion, VLPoint(n->sectionWidth, 0));
  Visit(VS3MAP, child<chainOf<L>>(n));
}
}  // namespace

void _VS1pstylesheetView_StyleSheet(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPpstylesheetView_StyleSheet, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingStyleSheetElement, rt::firstVisit);
  auto* custom = child<Sym::stylesheetView_StyleSheet_custom>(n);
  auto* defaults = child<Sym::stylesheetView_StyleSheet_default>(n);
  Visit(VS1MAP, child<Sym::stylesheetView_StyleSheet_name>(n));
  Visit(VS1MAP, custom);
  Visit(VS1MAP, defaults);
  PatternLayout p = layOutPattern(TStyleSheetDrawingInstance, n->elementHandle,
                                  {custom->containerPosition, defaults->containerPosition});
  n->instance = p.pattern;
  n->layoutInterface = p.layout;
  n->naturalSize = p.naturalSize;
  VLPoint size = viewBox::required(n->naturalSize, noMargin);
  drawPattern(n->instance, n->layoutInterface,
              viewBox::place(sheetPosition, size, noMargin, n->naturalSize));
  Visit(VS2MAP, custom);
  Visit(VS2MAP, defaults);
}

void _VS1pstylesheetView_StyleSheet_custom(NODEPTR node, const rt::Out&) {
  measureSection<_TPpstylesheetView_StyleSheet_custom>(node, "custom");
}
void _VS1pstylesheetView_StyleSheet_default(NODEPTR node, const rt::Out&) {
  measureSection<_TPpstylesheetView_StyleSheet_default>(node, "default");
}
void _VS2pstylesheetView_StyleSheet_custom(NODEPTR node, const rt::Out&) {
  drawSection<_TPpstylesheetView_StyleSheet_custom>(node,
                                                    (*enclosingStyleSheetElement)->get_custom(),
                                                    buildList(VLValue("-fill"), VLValue("white")));
}
void _VS2pstylesheetView_StyleSheet_default(NODEPTR node, const rt::Out&) {
  drawSection<_TPpstylesheetView_StyleSheet_default>(
      node, (*enclosingStyleSheetElement)->get_default(), VLList());
}

}  // namespace stylesheetView
