// The rows of the application's global frames and external links: each a
// small box with its own pattern in its slot of the list's area, with an
// insertion line along the slot's top edge. A global frame shows its name
// and walks its components (the forms among them draw their lines); an
// external link shows its name and its url side by side.
#include "views/rootView/labels.h"

namespace rootView {

namespace {
const VLPoint noInset(0, 0);

// What differs between the two kinds of row.
struct RowKind {
  VisDrawing *pattern;
  int kindX, kindY;  // how the row's content sits in its slot
};
const RowKind globalFrameRow = {&TGlobalFramerootViewDrawingInstance, VLRegion::AlignFill,
                                VLRegion::AlignFill};
const RowKind linkRow = {&TLinkExternrootViewDrawingInstance, VLRegion::AlignStart,
                         VLRegion::AlignFill};

// Visit 1: the row's place in its list.
template <class N>
void numberRow(NODEPTR node) {
  static_cast<N *>(node)->index = numberListElement();
}

// Visit 2: the labels measure themselves, the pattern holds their entries;
// the row's size adds to the list's length and its width goes to the caller.
template <class N>
void measureRow(N *n, const RowKind &kind, std::initializer_list<VisContainerPosition2 *> entries,
                const rt::Out &out) {
  n->inset = noInset;
  PatternLayout p = layOutPattern(*kind.pattern, n->elementHandle, entries);
  n->pattern = p.pattern;
  n->layout = p.layout;
  n->naturalSize = p.naturalSize;
  VLPoint size = viewBox::required(n->naturalSize, n->inset);
  out.put<int>(0, measureListElement(n->index, size, n->along, n->gap));
}

// Visit 3, first half: the row's slot, and its pattern drawn in it.
template <class N>
ListSlot drawRow(N *n, const RowKind &kind) {
  ListSlot slot = placeListElement(n->index, n->along);
  drawPattern(n->pattern, n->layout,
              viewBox::place(slot.position, slot.size, n->inset, n->naturalSize, kind.kindX,
                             kind.kindY));
  return slot;
}
}  // namespace

// ------------------------------------------------------------ global frames

typedef rt::ClassVisit<_TPprootView_GlobalFrame, VLObjectPointer> GlobalFrameVisit;

void _VS1prootView_GlobalFrame(NODEPTR n, const rt::Out &) {
  numberRow<_TPprootView_GlobalFrame>(n);
}

void _VS2prootView_GlobalFrame(NODEPTR node, const rt::Out &out) {
  GlobalFrameVisit n(node, enclosingElementHandle, enclosingGlobalFrameElement, rt::firstVisit);
  VisContainerPosition2 *name = nullptr;
  Visit(VS1MAP, child<Sym::rootView_GlobalFrame_name>(n), &name);
  Visit(VS1MAP, child<Sym::rootView_GlobalFrame_setSize>(n));
  measureRow(n.node(), globalFrameRow, {name}, out);
}

void _VS3prootView_GlobalFrame(NODEPTR node, const rt::Out &) {
  GlobalFrameVisit n(node, enclosingElementHandle, enclosingGlobalFrameElement, rt::laterVisit);
  ListSlot slot = drawRow(n.node(), globalFrameRow);
  drawLabelOf<_TPprootView_GlobalFrame_name>(child<Sym::rootView_GlobalFrame_name>(n));
  Visit(VS1MAP, child<Sym::rootView_GlobalFrame_components>(n));
  finishListElement(n->elementHandle, n->index, slot, n->gap);
}

// ------------------------------------------------------------ external links

typedef rt::ClassVisit<_TPprootView_LinkTargetExtern, VLObjectPointer> LinkVisit;

void _VS1prootView_LinkTargetExtern(NODEPTR n, const rt::Out &) {
  numberRow<_TPprootView_LinkTargetExtern>(n);
}

void _VS2prootView_LinkTargetExtern(NODEPTR node, const rt::Out &out) {
  LinkVisit n(node, enclosingElementHandle, enclosingLinkTargetExternElement, rt::firstVisit);
  VisContainerPosition2 *name = nullptr, *url = nullptr;
  Visit(VS1MAP, child<Sym::rootView_LinkTargetExtern_name>(n), &name);
  Visit(VS1MAP, child<Sym::rootView_LinkTargetExtern_url>(n), &url);
  measureRow(n.node(), linkRow, {name, url}, out);
}

void _VS3prootView_LinkTargetExtern(NODEPTR node, const rt::Out &) {
  LinkVisit n(node, enclosingElementHandle, enclosingLinkTargetExternElement, rt::laterVisit);
  ListSlot slot = drawRow(n.node(), linkRow);
  drawLabelOf<_TPprootView_LinkTargetExtern_name>(child<Sym::rootView_LinkTargetExtern_name>(n));
  drawLabelOf<_TPprootView_LinkTargetExtern_url>(child<Sym::rootView_LinkTargetExtern_url>(n));
  finishListElement(n->elementHandle, n->index, slot, n->gap);
}

}  // namespace rootView
