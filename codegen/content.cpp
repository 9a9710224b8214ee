// codegen/content.cpp -- the visits that give the static content of frames
// its XHTML: paragraphs and their text and image fragments (an image is
// copied into the output directory), headings, and tables with their rows
// and cells.
#include <string>

#include "codegen/frame.h"
#include "runtime/keyProperties.h"
#include "codegen/templates.h"
#include "codegen/utilities.h"
#include "model/roleValues.h"
#include "tcl/definitionKey.h"
#include "tcl/tclProc.h"

namespace codeGen {

namespace {

// The class of a component: that of its style-sheet block, else empty.
WovNode classOf(ObservedType* block) {
  return GetWovNode(PropClassName, getDefinitionKey(handleOf(block)), WovAsIs(""));
}
// A fragment's text, linked to its target's address when it has a link.
WovNode linked(ObservedType* link, WovNode text) {
  VLObjectPointer target = handleOf(link);
  if (!target.get()) return text;
  return WovLink(escapeHtml(GetWovNode(PropFileName, getDefinitionKey(target), _WovNULL)), text);
}
}  // namespace

void _VS1pcodeGen_Paragraph(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_Paragraph> n(node);
  Visit(VS1MAP, child<Sym::codeGen_Paragraph_styleSheetBlock>(n));
  WovNode fragments = childTemplate<Sym::codeGen_Paragraph_fragments>(VS1MAP, n);
  out.put<WovNode>(0, WovParagraph(classOf(n->element->get_styleSheetBlock()), orNull(fragments)));
}

void _VS1pcodeGen_TextFragment(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_TextFragment> n(node);
  Visit(VS1MAP, child<Sym::codeGen_TextFragment_link>(n));
  Visit(VS1MAP, child<Sym::codeGen_TextFragment_value>(n));
  WovNode text = escapeHtml(textOf(n->element->get_value()).c_str());
  out.put<WovNode>(0, linked(n->element->get_link(), text));
}

// The image's source is its bare name, encoded as an address: the file is
// copied into the output directory beside the page (its name checked with
// the model). An image that is not there shows its text instead, with a
// warning.
void _VS1pcodeGen_ImageFragment(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_ImageFragment> n(node);
  VisitChildren<Sym::codeGen_ImageFragment_link, Sym::codeGen_ImageFragment_width,
                Sym::codeGen_ImageFragment_height, Sym::codeGen_ImageFragment_text,
                Sym::codeGen_ImageFragment_imageName>(VS1MAP, n);
  const std::string image = textOf(n->element->get_imageName());
  WovNode alternative = escapeHtml(textOf(n->element->get_text()).c_str());
  WovNode text =
      WovImage(escapeHtml(urlOf(image).c_str()), alternative,
               WovNumb(intOf(n->element->get_width())), WovNumb(intOf(n->element->get_height())));
  if (!outputDir->isEmpty() && !copyImage(n->elementHandle, image)) text = alternative;
  out.put<WovNode>(0, linked(n->element->get_link(), text));
}

void _VS1pcodeGen_Heading(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_Heading> n(node);
  VisitChildren<Sym::codeGen_Heading_styleSheetBlock, Sym::codeGen_Heading_text,
                Sym::codeGen_Heading_level>(VS1MAP, n);
  n->text = WovHeading(classOf(n->element->get_styleSheetBlock()),
                       WovNumb(intOf(n->element->get_level())), WovAsIs(""),
                       escapeHtml(textOf(n->element->get_text()).c_str()));
}

// First visits: down to the cells' frames.
void _VS1pcodeGen_Table(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_Table> n(node);
  Visit(VS1MAP, child<Sym::codeGen_Table_rows>(n));
}
void _VS1pcodeGen_TableRow(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_TableRow> n(node);
  Visit(VS1MAP, child<Sym::codeGen_TableRow_cells>(n));
}
void _VS1pcodeGen_TableCell(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_TableCell> n(node);
  Visit(VS1MAP, child<Sym::codeGen_TableCell_content>(n));
}

// Second visits: the texts. Cells print in their row's order; the columns
// give no text.
void _VS2pcodeGen_Table(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_Table> n(node);
  Visit(VS1MAP, child<Sym::codeGen_Table_styleSheetBlock>(n));
  WovNode rows = childTemplate<Sym::codeGen_Table_rows>(VS2MAP, n);
  Visit(VS1MAP, child<Sym::codeGen_Table_columns>(n));
  out.put<WovNode>(0, WovTable(classOf(n->element->get_styleSheetBlock()), orNull(rows)));
}
void _VS2pcodeGen_TableRow(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_TableRow> n(node);
  WovNode cells = childTemplate<Sym::codeGen_TableRow_cells>(VS2MAP, n);
  out.put<WovNode>(0, WovTableRow(orNull(cells)));
}
void _VS2pcodeGen_TableCell(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_TableCell> n(node);
  Visit(VS1MAP, child<Sym::codeGen_TableCell_columnRef>(n));
  WovNode content = childTemplate<Sym::codeGen_TableCell_content>(VS2MAP, n);
  out.put<WovNode>(0, WovTableCell(orNull(content)));
}

}  // namespace codeGen
