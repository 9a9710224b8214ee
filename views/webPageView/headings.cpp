// The text of a heading: a caption in the font of the heading's level
// ("courier -size 20" for level 0 down to "courier -size 12" for level 4,
// "courier -size 10" for any other), "no heading" when it is empty; the
// heading itself is a row of views/webPageView/drawn.def.
#include "views/webPageView/frame.h"

namespace webPageView {

namespace {
const char *const levelFonts[] = {"courier -size 20", "courier -size 18", "courier -size 16",
                                  "courier -size 14", "courier -size 12"};
const int levelCount = sizeof(levelFonts) / sizeof(levelFonts[0]);
const char *levelFont(int level) {
  return level >= 0 && level < levelCount ? levelFonts[level] : "courier -size 10";
}
}  // namespace

void _VS1pwebPageView_Heading_text(NODEPTR node, const rt::Out &out) {
  _TPpwebPageView_Heading_text *n = static_cast<_TPpwebPageView_Heading_text *>(node);
  MEHeading *heading = *enclosingHeadingElement;
  n->role = heading->get_text();
  n->owner = *enclosingElementHandle;
  VLString text(textOf(n->role).c_str());
  startLabel(n, levelFont(intOf(heading->get_level())));
  n->text = text.isEmpty() ? VLString("no heading") : text;
  n->textSize = tclProc::vlDraw::measure(n->text, n->font);
  out.put<VisContainerPosition2 *>(0, partEntry(n, n->textSize, "text"));
}

void _VS2pwebPageView_Heading_text(NODEPTR node, const rt::Out &) {
  _TPpwebPageView_Heading_text *n = static_cast<_TPpwebPageView_Heading_text *>(node);
  drawLabel(n, n->owner, "black");
}

}  // namespace webPageView
