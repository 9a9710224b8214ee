// The blocks of the style-sheet view, custom and HTML alike: a box of the
// block pattern with the block's name in its band and the table of its pairs
// in its body, the separator line above it (where the section gives line
// options) and the insertion line before it; the pairs list sizes the
// table's two columns ("attribute", "value") and gives the rows their place.
#include "views/stylesheetView/frame.h"

namespace stylesheetView {

namespace {
const VLPoint noMargin(0, 0);
const int columnGap = 10;

// Block, visit 1: its pairs measured, its number in the section.
template <class B, class L, class Name>
void numberBlock(NODEPTR node) {
  B* n = static_cast<B*>(node);
  Visit(VS1MAP, child<symbolOf<L>>(n));
  n->index = blockIndex++;
}

// Block, visit 2: its name measured, its pattern laid out around the name
// and the pairs; its width to the section (out slot 0), its height to the
// section's running length.
template <class B, class L, class Name>
void measureBlock(NODEPTR node, const rt::Out& out) {
  rt::ClassVisit<B, VLObjectPointer> n(node, enclosingElementHandle, _G::ElementOf<B>::remote(),
                                       rt::firstVisit);
  L* pairs = child<symbolOf<L>>(n);
  VisContainerPosition2* name = nullptr;
  Visit(VS1MAP, child<symbolOf<Name>>(n), &name);
  n->gapAfter = n->index == *enclosingCount - 1 ? 0 : *enclosingGap;
  n->margin = noMargin;
  PatternLayout p = layOutPattern(TStyleSheetBlockDrawingInstance, n->elementHandle,
                                  {pairs->containerPosition, name});
  n->instance = p.pattern;
  n->layoutInterface = p.layout;
  n->naturalSize = p.naturalSize;
  VLPoint size = viewBox::required(n->naturalSize, n->margin);
  n->extent = size.y();
  out.put<int>(0, size.x());
  blockRunLength += n->gapAfter + n->extent;
}

// Block, visit 3: drawn in its slot of the section (centred across it, its
// share of the spare length added), then its pairs and its name; the
// separator and the insertion line half the spacing above it.
template <class B, class L, class Name>
void drawBlock(NODEPTR node) {
  rt::ClassVisit<B, VLObjectPointer> n(node, enclosingElementHandle, _G::ElementOf<B>::remote(),
                                       rt::laterVisit);
  const int share = viewBox::spareShare(blockSpareLength, *enclosingCount, n->index);
  VLPoint origin = enclosingSectionOrigin->plus(0, blockRunOffset);
  const int allotted = n->extent + share;
  drawPattern(n->instance, n->layoutInterface,
              viewBox::place(origin, VLPoint(*enclosingSectionWidth, allotted), n->margin,
                             n->naturalSize, VLRegion::AlignCenter, VLRegion::AlignFill));
  Visit(VS2MAP, child<symbolOf<L>>(n));
  Visit(VS2MAP, child<symbolOf<Name>>(n));
  blockRunOffset += allotted + n->gapAfter;
  blockSpareLength -= share;
  const int above = -(*enclosingSpacing / 2);
  VLPoint from = origin.plus(0, above), to = origin.plus(*enclosingSectionWidth, above);
  if (n->index != 0 && !enclosingSectionOptions->isEmpty())
    tclProc::vlDraw::createObject(n->elementHandle, "line", VLPointArray(from, to),
                                  *enclosingSectionOptions);
  tclProc::vlDraw::createInsertionLineBetween(n->elementHandle, from, to);
}

// Pairs list, visit 1: the pairs numbered and measured; the two columns'
// widths and offsets, and the list's entry for the block's pattern.
template <class L>
void measurePairs(NODEPTR node) {
  L* n = static_cast<L*>(node);
  rt::Provide<VLHashTable*> offsets(enclosingColumnOffsetMap, &n->columnOffsetMap),
      widths(enclosingColumnWidthMap, &n->columnWidthMap);
  rt::Provide<int> columnsWidth(enclosingColumnsWidth, &n->columnsWidth),
      gap(enclosingGap, &n->rowGap), count(enclosingCount, &n->pairCount);
  pairIndex = 0;
  Visit(VS1MAP, child<chainOf<L>>(n));
  n->columnWidthMap = Own<VLHashTable>();
  n->pairCount = pairIndex;
  n->rowGap = 0;
  pairRunLength = 0;
  Visit(VS2MAP, child<chainOf<L>>(n));
  n->columnOffsetMap = Own<VLHashTable>();
  n->rowsHeight = pairRunLength;
  n->columnsWidth = columnOffsets(*n->columnWidthMap, *n->columnOffsetMap,
                                  buildList(VLValue("attribute"), VLValue("value")), columnGap);
  n->contentSize = VLPoint(n->columnsWidth, n->rowsHeight);
  n->margin = noMargin;
  n->containerInterface = newInterface(viewBox::required(n->contentSize, n->margin));
  n->containerPosition = Own<VisContainerPosition2>(n->containerInterface, "pairs");
}

// Pairs list, visit 2: the insertion line for a new pair along the bottom
// of the pairs area, then the rows drawn top to bottom.
template <class L>
void drawPairs(NODEPTR node, AggregateRelation* role) {
  L* n = static_cast<L*>(node);
  rt::Provide<VLHashTable*> offsets(enclosingColumnOffsetMap, &n->columnOffsetMap),
      widths(enclosingColumnWidthMap, &n->columnWidthMap);
  rt::Provide<int> columnsWidth(enclosingColumnsWidth, &n->columnsWidth),
      gap(enclosingGap, &n->rowGap), count(enclosingCount, &n->pairCount);
  rt::Provide<VLPoint> pairsOrigin(enclosingPairsOrigin, &n->pairsOrigin);
  VLObjectPointer roleHandle(role);
  pairRowOffset = 0;
  VLPoint size, position;
  giveBox(n->containerInterface, size, position);
  VLRegion region = viewBox::place(position, size, n->margin, n->contentSize);
  n->pairsOrigin = region.origin();
  pairSpareHeight = region.size().y() - n->rowsHeight;
  tclProc::vlDraw::createInsertionLineBetween(roleHandle, region.bottomLeft(),
                                              region.bottomRight());
  Visit(VS3MAP, child<chainOf<L>>(n));
}

// Name, visit 1: the block's simple name ("(no text)" when empty) measured;
// its entry for the band (out slot 0).
// (a name label of the kit, views/common/labels.inc, in the view's order:
// the name before the font).
template <class N>
void measureName(NODEPTR node, const rt::Out& out) {
  out.put<VisContainerPosition2*>(
      0, measureNameLabel(static_cast<N*>(node), "_standard", "name", nameLabelOrder));
}

// Name, visit 2: the text centred in the band.
template <class N>
void drawName(NODEPTR node) {
  N* n = static_cast<N*>(node);
  drawLabel(n, n->owner, VLKEPT("#b4c1de"));
}
}  // namespace

#define WM_SHEET_BLOCK_TYPES(Block) \
  _TPpstylesheetView_##Block, _TPpstylesheetView_##Block##_pairs, _TPpstylesheetView_##Block##_name
#define WM_SHEET_BLOCK(Block)                                                                 \
  void _VS1pstylesheetView_##Block(NODEPTR node, const rt::Out&) {                            \
    numberBlock<WM_SHEET_BLOCK_TYPES(Block)>(node);                                           \
  }                                                                                           \
  void _VS2pstylesheetView_##Block(NODEPTR node, const rt::Out& out) {                        \
    measureBlock<WM_SHEET_BLOCK_TYPES(Block)>(node, out);                                     \
  }                                                                                           \
  void _VS3pstylesheetView_##Block(NODEPTR node, const rt::Out&) {                            \
    drawBlock<WM_SHEET_BLOCK_TYPES(Block)>(node);                                             \
  }                                                                                           \
  void _VS1pstylesheetView_##Block##_pairs(NODEPTR node, const rt::Out&) {                    \
    measurePairs<_TPpstylesheetView_##Block##_pairs>(node);                                   \
  }                                                                                           \
  void _VS2pstylesheetView_##Block##_pairs(NODEPTR node, const rt::Out&) {                    \
    drawPairs<_TPpstylesheetView_##Block##_pairs>(node,                                       \
                                                  (*enclosing##Block##Element)->get_pairs()); \
  }                                                                                           \
  void _VS1pstylesheetView_##Block##_name(NODEPTR node, const rt::Out& out) {                 \
    measureName<_TPpstylesheetView_##Block##_name>(node, out);                                \
  }                                                                                           \
  void _VS2pstylesheetView_##Block##_name(NODEPTR node, const rt::Out&) {                     \
    drawName<_TPpstylesheetView_##Block##_name>(node);                                        \
  }
WM_SHEET_BLOCK(CustomStyleSheetBlock)
WM_SHEET_BLOCK(HtmlStyleSheetBlock)
#undef WM_SHEET_BLOCK
#undef WM_SHEET_BLOCK_TYPES

}  // namespace stylesheetView
