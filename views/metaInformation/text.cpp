// The meta-information view's text: "META INFORMATION {", one line per
// element (property "=" value, the scripts' line break), "}". The words go
// through the scripts' text procedures twice, once to measure from the
// measuring seed and once to draw from the fixed text origin; the drawing
// pass adds an insertion line where each line begins and one at the end of
// the list.
#include "views/metaInformation/frame.h"

namespace metaInformation {

namespace {
// Where the drawn text starts, whatever the measuring pass answered.
const VLPoint textOrigin(15, 15);

// The insertion line over the empty text region at a line state (an answer
// that is not four numbers fails the run).
void insertionLineAt(const VLObjectPointer& owner, const VLList& state) {
  VLRegion at = tclProc::vlDraw::getTextRegion(state, state);
  viewBox::checkedRegion(at);
  tclProc::vlDraw::createInsertionLineBetween(owner, at.origin(), at.corner());
}
}  // namespace

void _VS1pmetaInformation_MetaInformation(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPpmetaInformation_MetaInformation, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingMetaInformationElement, rt::firstVisit);
  measureLineState = viewBox::measuringLineState();
  walkChildren(n.node());
  tclProc::vlDraw::createKeyword(n->elementHandle, measureLineState, "!EOF");
  drawLineState = viewBox::drawingLineState(textOrigin);
  drawParts(n.node());
}

// ------------------------------------------------------------ the list

namespace {
struct ElementListScope {
  rt::Provide<VLList> separators;
  rt::Provide<VLObjectPointer> owner;
  rt::Provide<int> count;
  explicit ElementListScope(_TPpmetaInformation_MetaInformation_elements* n)
      : separators(enclosingSeparators, &n->separators),
        owner(enclosingListHandle, &n->owner),
        count(enclosingListCount, &n->count) {}
};
}  // namespace

void _VS1pmetaInformation_MetaInformation_elements(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpmetaInformation_MetaInformation_elements*>(node);
  ElementListScope scope(n);
  listElementCounter = 0;
  Visit(VS1MAP, child<Sym::metaInformation_MetaInformation_elements_cells>(n));
  n->separators = VLList();
  n->count = listElementCounter;
  n->owner = *enclosingElementHandle;
  Visit(VS2MAP, child<Sym::metaInformation_MetaInformation_elements_cells>(n));
}

void _VS2pmetaInformation_MetaInformation_elements(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpmetaInformation_MetaInformation_elements*>(node);
  ElementListScope scope(n);
  Visit(VS3MAP, child<Sym::metaInformation_MetaInformation_elements_cells>(n));
  insertionLineAt(VLObjectPointer((*enclosingMetaInformationElement)->get_elements()),
                  drawLineState);
}

// ------------------------------------------------------------ a line

typedef rt::ClassVisit<_TPpmetaInformation_MetaInformationElement, VLObjectPointer> LineVisit;

void _VS1pmetaInformation_MetaInformationElement(NODEPTR node, const rt::Out&) {
  static_cast<_TPpmetaInformation_MetaInformationElement*>(node)->index = numberListElement();
}

// The line's words measured, then the separators that follow every line
// but the last, in the list's name.
void _VS2pmetaInformation_MetaInformationElement(NODEPTR node, const rt::Out&) {
  LineVisit n(node, enclosingElementHandle, enclosingMetaInformationElementElement, rt::firstVisit);
  walkChildren(n.node());
  n->isLast = *enclosingListCount == n->index + 1;
  if (!n->isLast)
    measureLineState = tclProc::vlDraw::createSeparators(*enclosingListHandle, measureLineState,
                                                         *enclosingSeparators);
}

// The line drawn, its separators, then its insertion line where it began.
void _VS3pmetaInformation_MetaInformationElement(NODEPTR node, const rt::Out&) {
  LineVisit n(node, enclosingElementHandle, enclosingMetaInformationElementElement, rt::laterVisit);
  VLList start = drawLineState;
  drawParts(n.node());
  if (!n->isLast)
    drawLineState = tclProc::vlDraw::createSeparators(*enclosingListHandle, drawLineState,
                                                      *enclosingSeparators);
  insertionLineAt(n->elementHandle, start);
}

}  // namespace metaInformation
