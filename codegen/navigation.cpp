// codegen/navigation.cpp -- navigationbar.php with one entry per element of
// the navigation bar, and the meta information's file with one meta tag per
// element.
#include <string>

#include "codegen/frame.h"
#include "model/buildDepth.h"
#include "codegen/templates.h"
#include "codegen/utilities.h"
#include "tcl/tclProc.h"

namespace codeGen {

namespace {
// The next entry number of the navigation bar being visited.
rt::Remote<int> navEntryCounter("navEntryCounter");

// Whether a visitor sees the text: it holds a character that draws (a
// letter, digit, punctuation, symbol or mark; a character beyond the
// basic plane too, save the tags and variation selectors that draw
// nothing), not blanks, control or format characters alone.
bool showsText(const std::string& text) {
  for (size_t i = 0, length = 0; i < text.size(); i += length ? length : 1) {
    const unsigned long c = codePointAt(text, i, length);
    if (!length) return true;  // shown as U+FFFD
    if (c > 0xFFFF) {
      if (c < 0xE0000 || c > 0xE0FFF) return true;
    } else if (Tcl_UniCharIsGraph(static_cast<int>(c))) {
      return true;
    }
  }
  return false;
}

// An entry's link shows its target's title: a target whose title shows no
// text (a page without a title, or with blanks alone; an action, a zone or
// an outside link, which have none) gives a link no visitor can see or
// click. The site is written as the model says, with a warning on the
// target that names the navigation bar.
void warnEntryWithoutText(MENavigationBarElement* entry, VLObjectPointer target,
                          const std::string& title) {
  if (showsText(title)) return;
  auto* linked = dynamic_cast<StructureObject*>(target.get());
  if (!linked) return;
  StructureObject* bar = entry->getParent();
  while (bar && !dynamic_cast<MENavigationBar*>(bar)) bar = bar->getParent();
  const std::string why = dynamic_cast<MEWebPage*>(linked)
                              ? "set the page's title, which the entry shows"
                              : std::string("the entry shows its target's title, and a ") +
                                    linked->getClassName() + " has none";
  tclProc::vlMessage::add(
      target, 1,
      VLString(("its entry in the navigation bar (" + wm::elementLabel(bar ? bar : entry) +
                ") shows no text, an empty link no visitor sees: " + why)
                   .c_str()));
}
}  // namespace

// The bar's one visit, the first of the second pass: the elements are
// numbered, then give their entries.
void _VS1pcodeGen_NavigationBar(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_NavigationBar> n(node);
  rt::Provide<int> counter(navEntryCounter, &n->entryCount);
  n->entryCount = 0;
  Visit(VS1MAP, child<Sym::codeGen_NavigationBar_styleSheetBlock>(n));
  Visit(VS1MAP, child<Sym::codeGen_NavigationBar_elements>(n));
  Visit(VS1MAP, child<Sym::codeGen_NavigationBar_alignment>(n));
  WovNode entries = childTemplate<Sym::codeGen_NavigationBar_elements>(VS2MAP, n);
  VLString alignment(n->element->get_alignment()->getValue());
  // The links' class stands in their markup.
  VLString linkClass = tclProc::getStyleSheetBlock(n->elementHandle);
  writeGeneratedFile("navigationbar.php",
                     WovIncludedFile(WovNavigationBar(orNull(entries), WovAsIs(keepText(alignment)),
                                                      escapeHtml(linkClass.getString()))));
}

void _VS1pcodeGen_NavigationBarElement(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpcodeGen_NavigationBarElement*>(node);
  n->navEntryIndex = (*navEntryCounter)++;
}

// One entry: the target's file, title and the roles that may see it. The
// file and the title are echoed into the bar's markup, so both come escaped
// for HTML; the row makes PHP literals of them.
void _VS2pcodeGen_NavigationBarElement(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_NavigationBarElement> n(node);
  Visit(VS1MAP, child<Sym::codeGen_NavigationBarElement_target>(n));
  VLObjectPointer target(n->element->get_target()->getValue());
  VLObjectPointer linked(
      tclProc::c::evalSimplePathExpression(n->elementHandle, VLString("THIS.target.VALUE")));
  VLString roles = tclProc::getRoleList(linked);
  VLString title(tclProc::c::evalSimplePathExpression(target, VLString("THIS.title.VALUE")));
  VLString name(tclProc::c::evalSimplePathExpression(target, VLString("THIS.name.VALUE")));
  const std::string file = urlOf(std::string(name.getString()) + ".php");
  warnEntryWithoutText(n->element, target, title.getString());
  out.put<WovNode>(0, WovNavigationEntry(
                          WovAsIs(keepText(std::to_string(n->navEntryIndex).c_str())),
                          keepText(wovHtml(file).c_str()),
                          keepText(wovHtml(title.getString()).c_str()), WovAsIs(keepText(roles))));
}

// First pass: the tags, and the file name, which goes up to the application
// for every page's head. The file is PHP, so that a direct request of it is
// answered like that of every other file the pages include.
void _VS1pcodeGen_MetaInformation(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_MetaInformation> n(node);
  n->tags = _WovNULL;
  Visit(VS1MAP, child<Sym::codeGen_MetaInformation_name>(n));
  Visit(VS1MAP, child<Sym::codeGen_MetaInformation_elements>(n), &n->tags);
  const std::string name = VLString(n->element->get_name()->getValue()).getString();
  checkNameForms(n->element);
  n->fileName = VLString((name + ".dat.php").c_str());
  claimFile(n->element, "Meta information", name, n->fileName.getString());
  out.put<VLString>(0, n->fileName);
}

void _VS2pcodeGen_MetaInformation(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpcodeGen_MetaInformation*>(node);
  writeGeneratedFile(n->fileName.getString(), WovIncludedFile(WovLine(orNull(n->tags))));
}

void _VS1pcodeGen_MetaInformationElement(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_MetaInformationElement> n(node);
  Visit(VS1MAP, child<Sym::codeGen_MetaInformationElement_property>(n));
  Visit(VS1MAP, child<Sym::codeGen_MetaInformationElement_value>(n));
  VLString property(n->element->get_property()->getValue());
  VLString value(n->element->get_value()->getValue());
  out.put<WovNode>(0, WovMetaTag(escapeHtml(property.getString()), escapeHtml(value.getString())));
}

}  // namespace codeGen
