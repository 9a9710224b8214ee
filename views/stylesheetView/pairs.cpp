// The pairs of the style-sheet view, one table row each: the attribute's
// text in the column "attribute" ("Attribute" when it is empty) and the
// pair's value, laid out in the value pattern, in the column "value"; an
// insertion line along the top of the row. The category and the value
// category are not shown. Of several values in the pair's value role (the
// role holds one; inserting does not check it) the row shows the first, the
// one the code generator takes.
#include "views/stylesheetView/frame.h"

namespace stylesheetView {

namespace {
const VLPoint cellMargin(10, 0);

// The first value element of the value list, or null when it is empty.
NODEPTR firstValue(_TPpstylesheetView_StyleSheetPair_value* list) {
  return child<Sym::stylesheetView_StyleSheetPair_value_list>(list)->_elem;
}

// The origin and size of a row's cell in the named column.
void columnCell(const char* column, VLPoint& origin, VLPoint& size) {
  origin =
      VLPoint(enclosingPairsOrigin->x() + VLInt((*enclosingColumnOffsetMap)->get(column)).get(),
              enclosingPairsOrigin->y() + *enclosingRowY);
  size = VLPoint(VLInt((*enclosingColumnWidthMap)->get(column)).get(), *enclosingRowHeight);
}
}  // namespace

void _VS1pstylesheetView_StyleSheetPair(NODEPTR node, const rt::Out&) {
  static_cast<_TPpstylesheetView_StyleSheetPair*>(node)->index = pairIndex++;
}

// Measuring: the row's height is the taller of its two cells.
void _VS2pstylesheetView_StyleSheetPair(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPpstylesheetView_StyleSheetPair, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingStyleSheetPairElement, rt::firstVisit);
  int attributeHeight = 0, valueListHeight = 0;
  Visit(VS1MAP, child<Sym::stylesheetView_StyleSheetPair_category>(n));
  Visit(VS1MAP, child<Sym::stylesheetView_StyleSheetPair_attribute>(n), &attributeHeight);
  Visit(VS1MAP, child<Sym::stylesheetView_StyleSheetPair_valueCategory>(n));
  Visit(VS1MAP, child<Sym::stylesheetView_StyleSheetPair_value>(n), &valueListHeight);
  n->height = std::max(attributeHeight, valueListHeight);
  n->gapAfter = n->index == *enclosingCount - 1 ? 0 : *enclosingGap;
  pairRunLength += n->gapAfter + n->height;
}

// Drawing: the row takes its share of the spare height; its insertion line,
// then its attribute text and its value.
void _VS3pstylesheetView_StyleSheetPair(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPpstylesheetView_StyleSheetPair, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingStyleSheetPairElement, rt::laterVisit);
  rt::Provide<int> rowHeight(enclosingRowHeight, &n->rowHeight), rowY(enclosingRowY, &n->rowY);
  n->rowY = pairRowOffset;
  const int share = viewBox::spareShare(pairSpareHeight, *enclosingCount, n->index);
  n->rowHeight = n->height + share;
  VLPoint origin = enclosingPairsOrigin->plus(0, n->rowY);
  tclProc::vlDraw::createInsertionLineBetween(n->elementHandle, origin,
                                              origin.plus(*enclosingColumnsWidth, 0));
  Visit(VS2MAP, child<Sym::stylesheetView_StyleSheetPair_attribute>(n));
  Visit(VS2MAP, child<Sym::stylesheetView_StyleSheetPair_value>(n));
  pairRowOffset += n->rowHeight + n->gapAfter;
  pairSpareHeight -= share;
}

// The attribute: measured (its cell width into the column map, its height
// out), then drawn centred in its cell.
void _VS1pstylesheetView_StyleSheetPair_attribute(NODEPTR node, const rt::Out& out) {
  auto* n = static_cast<_TPpstylesheetView_StyleSheetPair_attribute*>(node);
  n->role = (*enclosingStyleSheetPairElement)->get_attribute();
  VLString value(n->role->getValue());
  n->columnKey = VLString("attribute");
  startLabel(n, "_standard", cellMargin);
  n->text = value.isEmpty() ? VLString("Attribute") : value;
  n->textSize = viewBox::checkedSize(tclProc::vlDraw::measure(n->text, n->font));
  VLPoint cell = viewBox::required(n->textSize, n->inset);
  (*enclosingColumnWidthMap)->setMax(n->columnKey, cell.x());
  out.put<int>(0, cell.y());
}

void _VS2pstylesheetView_StyleSheetPair_attribute(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpstylesheetView_StyleSheetPair_attribute*>(node);
  VLPoint origin, size;
  columnCell("attribute", origin, size);
  drawLabelAt(n, *enclosingElementHandle, VLKEPT("black"), origin, size);
}

// The value list: its value measured and laid out in the value pattern (the
// cell width into the column map, its height out); then the pattern drawn
// over the value cell less the margin, and the value drawn where the
// pattern put it.
void _VS1pstylesheetView_StyleSheetPair_value(NODEPTR node, const rt::Out& out) {
  auto* n = static_cast<_TPpstylesheetView_StyleSheetPair_value*>(node);
  std::vector<VisContainerPosition2*> positions;
  if (NODEPTR value = firstValue(n)) {
    VisContainerPosition2* position = nullptr;
    Visit(VS1MAP, value, &position);
    positions.push_back(position);
  }
  n->margin = cellMargin;
  n->handle = *enclosingElementHandle;
  PatternLayout p = layOutPatternOf(TStyleSheetPairValueDrawingInstance, n->handle, positions);
  n->instance = p.pattern;
  n->layoutInterface = p.layout;
  n->naturalSize = p.naturalSize;
  VLPoint cell = viewBox::required(n->naturalSize, n->margin);
  (*enclosingColumnWidthMap)->setMax(VLString("value"), cell.x());
  out.put<int>(0, cell.y());
}

void _VS2pstylesheetView_StyleSheetPair_value(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpstylesheetView_StyleSheetPair_value*>(node);
  VLPoint origin, size;
  columnCell("value", origin, size);
  drawPattern(n->instance, n->layoutInterface,
              viewBox::place(origin, size, n->margin, n->naturalSize));
  if (NODEPTR value = firstValue(n)) Visit(VS2MAP, value);
}

}  // namespace stylesheetView
