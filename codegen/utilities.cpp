// The code generator's utility functions.
#include "codegen/utilities.h"

#include <string>
#include <vector>

#include "runtime/keyProperties.h"
#include "codegen/templates.h"
#include "tcl/definitionKey.h"

unsigned long codePointAt(const std::string& text, size_t i, size_t& length) {
  const size_t n = text.size();
  const unsigned char c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) {
    length = 1;
    return c;
  }
  // The length of the sequence by its lead byte, a row for each length.
  // clang-format off
  length = c >= 0xC2 && c <= 0xDF   ? 2
           : c >= 0xE0 && c <= 0xEF ? 3
           : c >= 0xF0 && c <= 0xF4 ? 4
                                    : 0;
  // clang-format on
  unsigned long code = length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
  bool good = length != 0 && i + length <= n;
  for (size_t k = 1; good && k < length; ++k) {
    const unsigned char d = static_cast<unsigned char>(text[i + k]);
    good = (d & 0xC0) == 0x80;
    code = (code << 6) | (d & 0x3F);
  }
  good = good && !(length == 3 && code < 0x800) &&
         !(length == 4 && (code < 0x10000 || code > 0x10FFFF));
  if (!good) length = 0;
  return good ? code : 0;
}

namespace {
// The text with every character XML 1.0 does not allow (NUL and the C0
// controls other than tab, line feed and carriage return, U+FFFE, U+FFFF,
// surrogates) and every invalid UTF-8 sequence replaced by U+FFFD, so that
// no model text breaks an XHTML page.
std::string xmlCharacters(const std::string& text) {
  static const char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
        out += kReplacement;
      else
        out += static_cast<char>(c);
      ++i;
      continue;
    }
    size_t length = 0;
    const unsigned long code = codePointAt(text, i, length);
    if (!length) {  // not UTF-8: one replacement per byte
      out += kReplacement;
      ++i;
      continue;
    }
    // A whole sequence of a character XML does not allow: one replacement.
    const bool allowed = !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF;
    if (allowed)
      out.append(text, i, length);
    else
      out += kReplacement;
    i += length;
  }
  return out;
}
}  // namespace

WovNode escapeHtml(const char* text) {
  std::string escaped = wovHtml(xmlCharacters(text ? text : "").c_str());
  return WovAsIs(wovGlobalStore().keep(escaped));
}

std::string phpLiterals(const std::vector<std::string>& texts) {
  std::string items;
  for (const std::string& text : texts)
    items += (items.empty() ? "'" : ", '") + wovPhpSingleQuoted(text) + "'";
  return items;
}

WovNode escapeHtml(WovNode node) {
  if (node == _WovNULL) return _WovNULL;
  return escapeHtml(wovText(node).c_str());
}

int comparePointers(VLObjectPointer* a, VLObjectPointer* b) {
  const void* pa = a ? a->get() : nullptr;
  const void* pb = b ? b->get() : nullptr;
  if (pa == pb) return 0;
  return std::less<const void*>()(pb, pa) ? 1 : -1;
}

WovNode collectConditionDefinitions(VLObjectPointerPtrList definitions) {
  // The set as the list functions build it: each new element goes in
  // front, so the element met first ends up last.
  std::vector<VLObjectPointer*> set;
  for (VLObjectPointerPtrList l = definitions; l; l = l->tail) {
    bool known = false;
    for (VLObjectPointer* e : set) known = known || comparePointers(e, l->head) == 0;
    if (!known) set.insert(set.begin(), l->head);
  }
  WovNode result = _WovNULL;
  for (VLObjectPointer* e : set) {
    WovNode function = GetWovNode(PropCondition, getDefinitionKey(*e), _WovNULL);
    result = WovConcat(result, function);
  }
  return result;
}
