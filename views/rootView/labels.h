// The labels of the root view's boxes: a name or url that a box shows in a
// container of its pattern. Visit 1 measures the text and answers the
// label's entry for the container; visit 2 draws the text centred in the box
// the container received. The label nodes share one layout of members
// (font, text, inset, textSize, layout).
#ifndef WM_VIEWS_ROOTVIEW_LABELS_H
#define WM_VIEWS_ROOTVIEW_LABELS_H

#include "views/rootView/layout.h"

namespace rootView {

// The margin around a label's text, half of it on each side.
inline VLPoint labelInset() { return VLPoint(10, 10); }

// Visit 1, first step: the font of the key and the margin.
template <class N>
void startLabel(N *n, const char *fontKey) {
  n->font = tclProc::font::get(fontKey);
  n->inset = labelInset();
}

// Visit 1, last step: the text ("(no text)" when it is empty) measured in
// the label's font; its interface is the text's size grown by the margin.
// Answers the entry for the container.
template <class N>
VisContainerPosition2 *finishLabel(N *n, const VLString &shown, const char *container) {
  n->text = shown.isEmpty() ? VLString("(no text)") : shown;
  n->textSize = tclProc::vlDraw::measure(n->text, n->font);
  n->layout = Adopt(viewBox::newInterface(viewBox::required(n->textSize, n->inset)));
  return AdoptNew<VisContainerPosition2>(n->layout, container);
}

// Visit 1 of a box's name: the owner's simple name.
template <class N>
VisContainerPosition2 *measureNameLabel(N *n, const char *fontKey, const char *container) {
  n->owner = *enclosingElementHandle;
  startLabel(n, fontKey);
  return finishLabel(n, tclProc::vlDraw::getSimpleName(n->owner), container);
}

// Visit 2: one text item, anchored at the centre of the text's size centred
// in the given box less the margin.
template <class N>
void drawLabel(N *n, const VLObjectPointer &object, const VLPoint &size, const VLPoint &position,
               const char *colour) {
  VLRegion text = viewBox::place(position, size, n->inset, n->textSize, VLRegion::AlignCenter,
                                 VLRegion::AlignCenter);
  VLPoint anchor = text.center();
  tclProc::vlDraw::createObject(
      object, "text", VLPointArray(anchor.x(), anchor.y()),
      buildList(VLValue("-text"), n->text, VLValue("-anchor"), VLValue("c"), VLValue("-font"),
                n->font, VLValue("-fill"), VLValue(colour)));
}

// A box's drawing visit, after its pattern is drawn: gives the label L the
// box its container received (labelGivenSize, labelGivenPosition) and runs
// the label's visit 2.
template <class L>
void drawLabelOf(NODEPTR label) {
  giveBox(static_cast<L *>(label)->layout, labelGivenSize, labelGivenPosition);
  Visit(VS2MAP, label);
}

}  // namespace rootView

#endif
