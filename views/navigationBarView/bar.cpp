// The navigation-bar view: the bar's pattern chosen by its alignment, the
// entries side by side along a top or bottom bar and one below the other
// along any other, each entry the name of its target (or "###") centred in
// its slot, and one insertion line at the end of the entries.
#include <cstring>

#include "patterns/catalogue/Catalogue.h"
#include "views/navigationBarView/frame.h"

namespace navigationBarView {

namespace {
// Fixed looks of the view.
const VLPoint barOrigin(10, 10);
const char* const entryFontKey = "_standard -underline 1";
// Made at first use, not before the program starts (the interpreter makes
// the values).
const VLString& entryColour() { return VLKEPT("#b4c1de"); }
const char* const noTarget = "###";

bool isAlignment(const VLString& alignment, const char* word) {
  const char* text = alignment.getString();
  return text && std::strcmp(text, word) == 0;
}

// The pattern of the alignment; any text but the three words, the empty
// text among them, is a left bar.
VisDrawing& barPattern(const VLString& alignment) {
  if (isAlignment(alignment, "bottom")) return TNavigationBarBottomDrawingInstance;
  if (isAlignment(alignment, "right")) return TNavigationBarRightDrawingInstance;
  if (isAlignment(alignment, "top")) return TNavigationBarTopDrawingInstance;
  return TNavigationBarLeftDrawingInstance;
}

// A top or bottom bar lays its entries along x, every other along y.
int isVertical(const VLString& alignment) {
  return isAlignment(alignment, "bottom") || isAlignment(alignment, "top") ? 0 : 1;
}

// The entry list in the bar's container "elements": no gap, at least 30
// across; it fills the container's width and keeps its natural height from
// the container's top (so a vertical list has no spare length to share).
ContainerList entryList(int vertical) {
  ContainerList m = {"elements", vertical, 0, 30,
                     [] { return (*enclosingNavigationBarElement)->get_elements(); }};
  m.kindX = VLRegion::AlignFill;
  m.kindY = VLRegion::AlignStart;
  return m;
}
}  // namespace

void _VS1pnavigationBarView_NavigationBar(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPpnavigationBarView_NavigationBar, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingNavigationBarElement, rt::firstVisit);
  rt::Provide<VLString> alignment(enclosingAlignment, &n->alignment);
  Visit(VS1MAP, child<Sym::navigationBarView_NavigationBar_styleSheetBlock>(n));
  n->alignment = VLString(n->element->get_alignment()->getValue());
  auto* entries = child<Sym::navigationBarView_NavigationBar_elements>(n);
  VisContainerPosition2* entry = nullptr;
  Visit(VS1MAP, entries, &entry);
  PatternLayout bar = layOutPattern(barPattern(n->alignment), n->elementHandle, {entry});
  drawPattern(bar.pattern, bar.layout, VLRegion(barOrigin, bar.naturalSize));
  Visit(VS2MAP, entries);
  Visit(VS1MAP, child<Sym::navigationBarView_NavigationBar_alignment>(n));
}

void _VS1pnavigationBarView_NavigationBar_elements(NODEPTR n, const rt::Out& out) {
  out.put<VisContainerPosition2*>(
      0, measureContainerList<_TPpnavigationBarView_NavigationBar_elements>(
             n, entryList(isVertical(*enclosingAlignment))));
}

void _VS2pnavigationBarView_NavigationBar_elements(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpnavigationBarView_NavigationBar_elements*>(node);
  drawContainerList<_TPpnavigationBarView_NavigationBar_elements>(n, entryList(n->vertical));
}

// ------------------------------------------------------------ an entry

typedef rt::ClassVisit<_TPpnavigationBarView_NavigationBarElement, VLObjectPointer> EntryVisit;

void _VS1pnavigationBarView_NavigationBarElement(NODEPTR node, const rt::Out&) {
  static_cast<_TPpnavigationBarView_NavigationBarElement*>(node)->index = numberListElement();
}

// The entry's box is its text's: added to the list's length, its extent
// across the bar to the caller.
void _VS2pnavigationBarView_NavigationBarElement(NODEPTR node, const rt::Out& out) {
  EntryVisit n(node, enclosingElementHandle, enclosingNavigationBarElementElement, rt::firstVisit);
  Visit(VS1MAP, child<Sym::navigationBarView_NavigationBarElement_target>(n));
  n->boxSize = targetBoxSize;
  out.put<int>(0, measureListElement(n->index, n->boxSize, n->along, n->gap));
}

// The entry takes its slot (its length and its share of the spare length,
// the list's whole extent across) and its text draws in it; entries lie edge
// to edge and draw no insertion line of their own.
void _VS3pnavigationBarView_NavigationBarElement(NODEPTR node, const rt::Out&) {
  EntryVisit n(node, enclosingElementHandle, enclosingNavigationBarElementElement, rt::laterVisit);
  ListSlot slot = placeListElement(n->index, n->along);
  slotOrigin = slot.position;
  slotSize = slot.size;
  Visit(VS2MAP, child<Sym::navigationBarView_NavigationBarElement_target>(n));
  advanceListElement(slot, n->gap);
}

// The text: the target's name seen from the entry, "###" without a target
// (the scripts are not asked) or for an empty name; a size answer that is
// not two numbers fails the run.
void _VS1pnavigationBarView_NavigationBarElement_target(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpnavigationBarView_NavigationBarElement_target*>(node);
  VLObjectPointer target = handleOf((*enclosingNavigationBarElementElement)->get_target());
  n->owner = *enclosingElementHandle;
  startLabel(n, entryFontKey);
  VLString name =
      target.isNull() ? VLString(noTarget) : tclProc::vlDraw::getRelativeName(target, n->owner);
  n->text = name.isEmpty() ? VLString(noTarget) : name;
  n->textSize = tclProc::vlDraw::measure(n->text, n->font);
  viewBox::checkedSize(n->textSize);
  targetBoxSize = n->textSize.plus(n->inset);
}

void _VS2pnavigationBarView_NavigationBarElement_target(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpnavigationBarView_NavigationBarElement_target*>(node);
  drawLabelAt(n, n->owner, entryColour(), slotOrigin, slotSize);
}

}  // namespace navigationBarView
