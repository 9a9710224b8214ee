// codegen/selects.cpp -- the choices of a form: select elements with their
// option sources (constant values, a data source of the database, a script
// of the designer) and radio groups with their radio buttons.
#include <algorithm>
#include <regex>
#include <string>

#include "codegen/forms.h"
#include "runtime/keyProperties.h"
#include "codegen/templates.h"
#include "codegen/utilities.h"
#include "model/buildDepth.h"

namespace codeGen {

namespace {
// The name of the radio group whose visit encloses its radio elements.
rt::Remote<VLString> radioGroupName("radioGroupName");
// The name of the select whose visit encloses its options.
rt::Remote<VLString> selectName("selectName");

// The select's name, for an option's selected state.
WovNode selectOf() {
  return WovAsIs(keepText(selectName.provided() ? selectName->getString() : ""));
}
}  // namespace

// A multi-select sends every chosen value: its field is named "name[]",
// which PHP reads as the array under the element's name (the key its check
// call reads as a list; every other element's check reads one value).
void _VS1pcodeGen_FormularSelectElement(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_FormularSelectElement> n(node);
  ElementValues c;
  const bool multiple = VLBoolean(n->element->get_multiple()->getValue()).get();
  c.multiple = multiple;
  visitElementStart(n, c);
  rt::Provide<VLString> select(selectName, &c.name);
  WovNode options = childTemplate<Sym::codeGen_FormularSelectElement_options>(VS1MAP, n);
  Visit(VS1MAP, child<Sym::codeGen_FormularSelectElement_size>(n));
  Visit(VS1MAP, child<Sym::codeGen_FormularSelectElement_multiple>(n));
  const int size = VLInt(n->element->get_size()->getValue()).get();
  const std::string field = std::string(c.name.getString()) + (multiple ? "[]" : "");
  WovNode row = WovSelectRow(escapeHtml(c.label.getString()), escapeHtml(field.c_str()),
                             WovAsIs(keepText(std::to_string(size).c_str())),
                             WovAsIs(multiple ? "multiple='multiple'" : ""), orNull(options),
                             escapeHtml(textOf(n->element->get_description()).c_str()));
  putElement(out, row, c);
}

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text of a PHP string literal from its opening quote at `at`; `at`
// ends after the closing one. False for one without its closing quote, and
// for one in double quotes that PHP would not take as written (a variable,
// an escape other than \\ \" \$ \n \t \r).
bool quotedText(const std::string& values, size_t& at, std::string& text) {
  const char quote = values[at++];
  while (at < values.size() && values[at] != quote) {
    char c = values[at++];
    if (quote == '"' && c == '$') return false;
    if (c == '\\' && at < values.size()) {
      const char e = values[at++];
      if (quote == '\'') {
        if (e != '\\' && e != '\'') text += c;
        c = e;
      } else if (e == '\\' || e == '"' || e == '$') {
        c = e;
      } else if (e == 'n' || e == 't' || e == 'r') {
        c = e == 'n' ? '\n' : e == 't' ? '\t' : '\r';
      } else {
        return false;
      }
    }
    text += c;
  }
  if (at >= values.size()) return false;
  ++at;
  return true;
}

// The PHP array items of a select's constant values, separated by commas
// (one at the end is left out): a quoted string or a number stays the value
// it writes (the string written anew in single quotes), a bare word is
// taken as its text; any other item ends the run naming the option.
std::string constantItems(const std::string& values, const std::string& select) {
  static const std::regex number("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?");
  static const std::regex word("[^'\"$()\\[\\]{};\\\\`,]+");
  std::string items;
  size_t at = 0;
  const size_t end = values.size();
  for (;;) {
    while (at < end && isBlank(values[at])) ++at;
    if (at == end) break;  // nothing, or nothing after the last comma
    const size_t start = at;
    std::string literal, text;
    if (values[at] == '\'' || values[at] == '"') {
      bool ok = quotedText(values, at, text);
      while (ok && at < end && isBlank(values[at])) ++at;
      if (ok && (at == end || values[at] == ',')) literal = "'" + wovPhpSingleQuoted(text) + "'";
    }
    if (literal.empty()) {
      at = std::min(values.find(',', start), end);
      if (values[start] == '\'' || values[start] == '"') at = end;
      size_t last = at;
      while (last > start && isBlank(values[last - 1])) --last;
      const std::string item = values.substr(start, last - start);
      if (std::regex_match(item, number))
        literal = item;
      else if (values[start] != '\'' && values[start] != '"' && std::regex_match(item, word))
        literal = "'" + wovPhpSingleQuoted(item) + "'";
      else
        throw VLString(("Constant select option of \"" + select + "\": the value \"" + item +
                        "\" is neither a quoted PHP string, a number nor a word")
                           .c_str());
    }
    items += (items.empty() ? "" : ", ") + literal;
    if (at < end) ++at;  // the comma
    if (at >= end) break;
  }
  return items;
}
}  // namespace

// The values the designer typed become the items of a PHP array, never
// code (constantItems).
void _VS1pcodeGen_FormularConstantSelectOption(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_FormularConstantSelectOption> n(node);
  Visit(VS1MAP, child<Sym::codeGen_FormularConstantSelectOption_values>(n));
  std::string select;
  for (StructureObject* p = n->element->getParent(); p && select.empty(); p = p->getParent())
    if (auto* element = dynamic_cast<MEFormularSelectElement*>(p))
      select = textOf(element->get_name());
  const std::string items = constantItems(textOf(n->element->get_values()), select);
  out.put<WovNode>(
      0, WovConstantSelectOptions(WovAsIs(keepText(items.c_str())), sentFormName(), selectOf()));
}

void _VS1pcodeGen_FormularPHPScriptSelectOption(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_FormularPHPScriptSelectOption> n(node);
  Visit(VS1MAP, child<Sym::codeGen_FormularPHPScriptSelectOption_script>(n));
  out.put<WovNode>(0,
                   WovScriptSelectOptions(WovAsIs(keepText(n->element->get_script()->getValue())),
                                          sentFormName(), selectOf()));
}

// The data source's query function (kept on its key in the first pass),
// defined where the options stand, and called with the option's arguments.
void _VS1pcodeGen_FormularDataSourceSelectOption(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_FormularDataSourceSelectOption> n(node);
  Visit(VS1MAP, child<Sym::codeGen_FormularDataSourceSelectOption_values>(n));
  WovNode args = childTemplate<Sym::codeGen_FormularDataSourceSelectOption_params>(VS1MAP, n);
  VLObjectPointer source = handleOf(n->element->get_values());
  // The options show and send the rows' first column: one that holds a
  // file could be neither shown nor sent.
  if (MEDBColumn* first = firstColumnOf(source.get()); first && holdsFile(first)) {
    StructureObject* select = n->element->getParent();
    while (select && !dynamic_cast<MEFormularSelectElement*>(select)) select = select->getParent();
    if (!select) select = n->element;
    wm::noteFailedElement(select);
    StructureObject* table = first->getParent();
    while (table && !dynamic_cast<MEDataSourceDB*>(table)) table = table->getParent();
    const std::string of = table ? " of " + wm::elementLabel(table) : std::string();
    throw VLString((wm::elementLabel(select) + ": the first column its options show, " +
                    wm::elementLabel(first) + of +
                    ", holds a file: an option can neither show nor send a file")
                       .c_str());
  }
  WovNode definition = GetWovNode(PropQueryFunction, getDefinitionKey(source), _WovNULL);
  const std::string name = functionOf(identifierOf("Data source of select options", source));
  out.put<WovNode>(0, WovDataSourceSelectOptions(WovAsIs(keepText(name.c_str())), sentFormName(),
                                                 selectOf(), definition, orNull(args)));
}

// The group has no row of its own: its radio rows, then a line break.
void _VS1pcodeGen_FormularRadioGroupElement(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_FormularRadioGroupElement> n(node);
  n->groupName = VLString(n->element->get_name()->getValue());
  rt::Provide<VLString> group(radioGroupName, &n->groupName);
  ElementValues c;
  visitElementStart(n, c);
  WovNode rows = childTemplate<Sym::codeGen_FormularRadioGroupElement_elements>(VS1MAP, n);
  Visit(VS1MAP, child<Sym::codeGen_FormularRadioGroupElement_checked>(n));
  putElement(out, WovLine(orNull(rows)), c);
}

void _VS1pcodeGen_FormularRadioElement(NODEPTR node, const rt::Out& out) {
  ElementVisit<_TPpcodeGen_FormularRadioElement> n(node);
  VisitChildren<Sym::codeGen_FormularRadioElement_value, Sym::codeGen_FormularRadioElement_label,
                Sym::codeGen_FormularRadioElement_name>(VS1MAP, n);
  const std::string value = textOf(n->element->get_value());
  out.put<WovNode>(0,
                   WovRadioRow(escapeHtml(radioGroupName->getString()), escapeHtml(value.c_str()),
                               escapeHtml(textOf(n->element->get_label()).c_str()),
                               shownChecked(radioGroupName->getString(), value),
                               fieldId(std::string(radioGroupName->getString()) + "-" + value)));
}

}  // namespace codeGen
