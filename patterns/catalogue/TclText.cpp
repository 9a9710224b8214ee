/*
 * Writes strings and doubles as Tcl text without an interpreter. tclListText joins its elements
 * with single spaces after tclListElement has chosen for each the plain form, braces or
 * backslashes, so that Tcl splits the list into the same elements again. tclDoubleText is
 * independent of these and looks for the shortest digits that still give the exact number.
 */
#include "patterns/catalogue/TclText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wm {

namespace {

bool isSpaceChar(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

enum class Quoting { None, Braces, Escapes };

// Decides how an element must be written; mirrors the rules of Tcl's
// element scanner.
Quoting chooseQuoting(const std::string& s, bool first) {
  // forbidNone rules out the plain form, preferBrace asks for braces, and requireEscape overrules
  // both. So a b becomes {a b}, a] becomes a\] and a}b{ becomes a\}b\{, since its braces balance
  // in number but not in order.
  bool forbidNone = false;
  bool preferBrace = false;
  bool requireEscape = false;
  int depth = 0;
  const size_t n = s.size();
  if (s[0] == '{' || s[0] == '"') {
    forbidNone = true;
    preferBrace = true;
  } else if (s[0] == '#' && first) {
    // A leading # in the first element would start a comment if the list were run as a command.
    forbidNone = true;
    preferBrace = true;
  }
  for (size_t i = 0; i < n; ++i) {
    const char c = s[i];
    switch (c) {
      case '{':
        ++depth;
        break;
      case '}':
        --depth;
        if (depth < 0) requireEscape = true;
        break;
      case ']':
      case '"':
        forbidNone = true;
        break;
      case '[':
      case '$':
      case ';':
        forbidNone = true;
        preferBrace = true;
        break;
      case '\\':
        if (i + 1 == n) {  // a final backslash cannot stand in braces
          requireEscape = true;
          break;
        }
        // Tcl replaces backslash-newline even inside braces, so braces would not preserve it.
        if (s[i + 1] == '\n') {
          requireEscape = true;
          ++i;
          break;
        }
        // Tcl does not count a backslashed brace when it matches braces, so it is skipped here and
        // leaves depth alone.
        if (s[i + 1] == '{' || s[i + 1] == '}' || s[i + 1] == '\\') ++i;
        forbidNone = true;
        preferBrace = true;
        break;
      default:
        if (isSpaceChar(c)) {
          forbidNone = true;
          preferBrace = true;
        }
        break;
    }
  }
  if (depth != 0) requireEscape = true;
  if (requireEscape) return Quoting::Escapes;
  if (preferBrace) return Quoting::Braces;
  if (forbidNone) return Quoting::Escapes;
  return Quoting::None;
}

std::string escaped(const std::string& s, bool first) {
  std::string out;
  out.reserve(s.size() * 2);
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    switch (c) {
      case ']':
      case '[':
      case '$':
      case ';':
      case ' ':
      case '\\':
      case '"':
      case '{':
      case '}':
        out += '\\';
        out += c;
        break;
      case '#':
        if (i == 0 && first) out += '\\';
        out += c;
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        // Written with the letter n, because Tcl reads a backslash before a real newline as a
        // space.
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

}  // namespace

std::string tclListElement(const std::string& element, bool first) {
  if (element.empty()) return "{}";
  switch (chooseQuoting(element, first)) {
    case Quoting::None:
      return element;
    case Quoting::Braces:
      return "{" + element + "}";
    case Quoting::Escapes:
      return escaped(element, first);
  }
  return element;
}

std::string tclListText(const std::vector<std::string>& elements) {
  std::string out;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i) out += ' ';
    out += tclListElement(elements[i], i == 0);
  }
  return out;
}

std::string tclDoubleText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
  // The shortest correctly rounded digit string that reads back exactly.
  char buf[64];
  // A precision of p gives p + 1 significant digits, and 17 digits identify any double, so a match
  // comes by precision 16 at the latest.
  for (int precision = 0; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  // buf is [-]d[.ddd]e(+|-)xx: split into sign, digits and exponent.
  std::string text(buf);
  std::string out;
  size_t i = 0;
  if (text[0] == '-') {
    out += '-';
    i = 1;
  }
  size_t e = text.find('e');
  std::string digits;
  for (size_t k = i; k < e; ++k)
    if (text[k] != '.') digits += text[k];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exponent = std::atoi(text.c_str() + e + 1);
  // Exponents from -4 to 16 are written out, others in e-form: 0.00012 stays as it is, while
  // 0.00001 gives 1e-5.
  if (exponent < -4 || exponent > 16) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    char ex[16];
    std::snprintf(ex, sizeof ex, "e%+d", exponent);
    out += ex;
    return out;
  }
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  size_t intDigits = static_cast<size_t>(exponent) + 1;
  // 1200 has digits 12 and exponent 3, so intDigits is 4 and two zeros are padded; the added .0
  // keeps Tcl from reading an integer. 1234.5 takes the other branch and gets its point after four
  // digits.
  if (digits.size() <= intDigits) {
    out += digits;
    out.append(intDigits - digits.size(), '0');
    out += ".0";
  } else {
    out.append(digits, 0, intDigits);
    out += '.';
    out.append(digits, intDigits, std::string::npos);
  }
  return out;
}

}  // namespace wm
