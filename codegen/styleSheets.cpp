// codegen/styleSheets.cpp -- the style sheet: one CSS rule per block (a
// class selector over the block's pairs), written into the style sheet's
// .css file, and the class name every block gives the pages, paragraphs,
// headings, tables and forms that name it.
#include <string>

#include "codegen/frame.h"
#include "runtime/keyProperties.h"
#include "codegen/templates.h"
#include "codegen/utilities.h"
#include "model/buildDepth.h"
#include "model/roleValues.h"
#include "tcl/definitionKey.h"

namespace codeGen {

namespace {

// Whether the text is a CSS name: letters, digits, "-" and "_", at least one.
bool isCssName(const std::string& text) {
  bool good = !text.empty();
  for (char c : text)
    good = good && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_');
  return good;
}

// Whether every "(" of a value is closed by a ")" after it and every quote by
// its match, outside quotes (a "\" escapes the character after it): CSS
// would read the rest of the sheet into an open one.
bool isBalanced(const std::string& text) {
  int depth = 0;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
    } else if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth < 0) return false;
    }
  }
  return depth == 0 && !quote;
}

// The label of a pair: its attribute and the block that holds it (the
// pair's role "pairs" stands between them).
std::string pairLabel(StructureObject* pair, const std::string& attribute) {
  StructureObject* role = pair->getParent();
  return std::string(pair->getClassName()) + " \"" + attribute + "\" in " +
         wm::elementLabel(role ? role->getParent() : nullptr);
}

// A block, custom or HTML alike: its rule, and its class name on its key.
// The class name is printed into the markup of the elements that name the
// block, so it is kept escaped for HTML; the CSS file takes the name as
// the model holds it.
template <class Node>
void blockVisit(NODEPTR node, const rt::Out& out) {
  ElementVisit<Node> n(node);
  WovNode pairs = childTemplate<roleOf<Node>("pairs")>(VS1MAP, n);
  Visit(VS1MAP, child<roleOf<Node>("name")>(n));
  const std::string name = textOf(n->element->get_name());
  // The name stands in the rule's selector and in class attributes: a CSS
  // class name (its row of model/nameForms.def).
  checkNameForms(n->element);
  ResetWovNode(PropClassName, getDefinitionKey(n->elementHandle), escapeHtml(name.c_str()));
  out.put<WovNode>(0, WovCssBlock(WovAsIs(keepText(("." + name).c_str())), orNull(pairs)));
}

// An attribute value of one role: its text as the model holds it.
template <class Node, int Role, class Element>
void valueVisit(NODEPTR node, const rt::Out& out, ObservedType* (Element::*role)() const) {
  ElementVisit<Node> n(node);
  Visit(VS1MAP, child<Role>(n));
  out.put<WovNode>(0, WovAsIs(keepText(textOf((n->element->*role)()).c_str())));
}
}  // namespace

// First pass: the file name (claimed), and every block's rule and class name, before
// any page reads a class name.
void _VS1pcodeGen_StyleSheet(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_StyleSheet> n(node);
  n->customText = _WovNULL;
  n->htmlText = _WovNULL;
  Visit(VS1MAP, child<Sym::codeGen_StyleSheet_name>(n));
  Visit(VS1MAP, child<Sym::codeGen_StyleSheet_custom>(n), &n->customText);
  Visit(VS1MAP, child<Sym::codeGen_StyleSheet_default>(n), &n->htmlText);
  const std::string name = textOf(n->element->get_name());
  checkNameForms(n->element);
  n->fileName = VLString((name + ".css").c_str());
  claimFile(n->element, "Style sheet", name, n->fileName.getString());
  ResetWovNode(PropFileName, getDefinitionKey(n->elementHandle), WovAsIs(keepText(n->fileName)));
  out.put<VLString>(0, n->fileName);
}

// Second pass: the custom blocks, then the HTML blocks.
void _VS2pcodeGen_StyleSheet(NODEPTR node, const rt::Out&) {
  ElementVisit<_TPpcodeGen_StyleSheet> n(node, rt::laterVisit);
  writeGeneratedFile(n->fileName.getString(),
                     WovLine(WovConcat(orNull(n->customText), orNull(n->htmlText))));
}

void _VS1pcodeGen_CustomStyleSheetBlock(NODEPTR node, const rt::Out& out) {
  blockVisit<_TPpcodeGen_CustomStyleSheetBlock>(node, out);
}
void _VS1pcodeGen_HtmlStyleSheetBlock(NODEPTR node, const rt::Out& out) {
  blockVisit<_TPpcodeGen_HtmlStyleSheetBlock>(node, out);
}

// One declaration, under a comment naming its category. An attribute that
// is no CSS name, a category that could end the comment, or a value that
// could end the declaration, the block or the comment, start markup, or
// leaves a "(" or a quote open, ends the run (the style sheet is visited in
// the first pass, before any file is written).
void _VS1pcodeGen_StyleSheetPair(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_StyleSheetPair> n(node);
  VisitChildren<Sym::codeGen_StyleSheetPair_category, Sym::codeGen_StyleSheetPair_attribute,
                Sym::codeGen_StyleSheetPair_valueCategory>(VS1MAP, n);
  WovNode value = childTemplate<Sym::codeGen_StyleSheetPair_value>(VS1MAP, n);
  const std::string text = wovText(orNull(value));
  const std::string attribute = textOf(n->element->get_attribute());
  const std::string label = pairLabel(n->element, attribute);
  if (!isCssName(attribute))
    throw VLString(
        (label + ": the attribute is no CSS name (letters, digits, \"-\" and \"_\")").c_str());
  const std::string category = textOf(n->element->get_category());
  if (category.find("*/") != std::string::npos)
    throw VLString((label + ": the category \"" + category +
                    "\" holds \"*/\", which would end its comment in the style sheet")
                       .c_str());
  for (const char* bad : {";", "{", "}", "/*", "*/", "<", "\n", "\r"})
    if (text.find(bad) != std::string::npos)
      throw VLString((label + ": the value \"" + text +
                      "\" holds \";\", \"{\", \"}\", \"/*\", \"*/\", \"<\" or a line break, which "
                      "would end it in the style sheet")
                         .c_str());
  if (!isBalanced(text))
    throw VLString((label + ": the value \"" + text +
                    "\" leaves a \"(\" or a quote open, which would take the rest of the style "
                    "sheet into it")
                       .c_str());
  out.put<WovNode>(0, WovCssAttribute(WovAsIs(keepText(attribute.c_str())),
                                      WovAsIs(keepText(category.c_str())), orNull(value)));
}

// A size: the value directly followed by its measure (12pt).
void _VS1pcodeGen_SizeValue(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_SizeValue> n(node);
  Visit(VS1MAP, child<Sym::codeGen_SizeValue_measure>(n));
  Visit(VS1MAP, child<Sym::codeGen_SizeValue_value>(n));
  const std::string text = textOf(n->element->get_value()) + textOf(n->element->get_measure());
  out.put<WovNode>(0, WovAsIs(keepText(text.c_str())));
}

// The attribute values of one role each: Class, the value's class, and
// role, the role that holds its text.
#define WM_STYLE_VALUE(Class, role)                                                         \
  void _VS1pcodeGen_##Class(NODEPTR node, const rt::Out& out) {                             \
    valueVisit<_TPpcodeGen_##Class, Sym::codeGen_##Class##_##role>(node, out,               \
                                                                   &ME##Class::get_##role); \
  }
WM_STYLE_VALUE(ColorValue, color)
WM_STYLE_VALUE(FamilyValue, family)
WM_STYLE_VALUE(StyleValue, style)
WM_STYLE_VALUE(HeadingValue, heading)
WM_STYLE_VALUE(AlignmentValue, alignment)
WM_STYLE_VALUE(ListValue, listed)
WM_STYLE_VALUE(CustomValue, value)
#undef WM_STYLE_VALUE

}  // namespace codeGen
