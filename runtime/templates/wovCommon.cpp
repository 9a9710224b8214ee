// The literal printers of the output templates (C and Pascal literals,
// string-table texts), the text filters of the notation (PHP literals and
// comments, HTML, Tcl words), the string-table concatenation, and the
// printers and Tcl words on a stream (pathc's generated code writes to one).
#include <cstring>
#include <string>

#include "runtime/templates/wov.h"
#include "runtime/csm.h"
#include "runtime/obstack_setup.h"

namespace {

void cEscaped(WovOutput* out, unsigned char c) {
  if (const char* escape = cShortEscape(c)) {
    out->printString(out, escape);
    return;
  }
  if (c >= 32 && c <= 126) {
    out->printChar(out, static_cast<char>(c));
    return;
  }
  char buf[8];
  snprintf(buf, sizeof buf, "\\%03o", c);
  out->printString(out, buf);
}

}  // namespace

void CWovOutstr(WovOutput* out, const char* s) {
  out->printChar(out, '"');
  for (const char* p = s ? s : ""; *p; ++p) cEscaped(out, static_cast<unsigned char>(*p));
  out->printChar(out, '"');
}

void CWovOutchar(WovOutput* out, int c) {
  out->printChar(out, '\'');
  if ((c & 0xff) != 0) cEscaped(out, static_cast<unsigned char>(c & 0xff));
  out->printChar(out, '\'');
}

void PWovOutstr(WovOutput* out, const char* s) {
  out->printChar(out, '\'');
  for (const char* p = s ? s : ""; (*p & 0x7f) != 0; ++p) {
    char c = static_cast<char>(*p & 0x7f);
    if (c == '\'')
      out->printString(out, "''");
    else
      out->printChar(out, c);
  }
  out->printChar(out, '\'');
}

void WovOutId(WovOutput* out, int index) { out->printString(out, strng[index]); }

// ---------------------------------------------------------------- filters
namespace {
// A character and the text that stands for it in a filter's output.
struct Replacement {
  char c;
  const char* text;
};

// The text of c in the table, or null when c stands for itself.
template <std::size_t N>
const char* replacementOf(const Replacement (&table)[N], char c) {
  for (const Replacement& r : table)
    if (r.c == c) return r.text;
  return nullptr;
}

// The text with a backslash before every character of `special`.
std::string backslashBefore(const std::string& s, const char* special) {
  std::string r;
  for (char c : s) {
    if (c != '\0' && std::strchr(special, c)) r += '\\';
    r += c;
  }
  return r;
}
}  // namespace

std::string wovPhpDoubleQuoted(const std::string& s) { return backslashBefore(s, "\\\"$"); }

std::string wovPhpSingleQuoted(const std::string& s) { return backslashBefore(s, "\\'"); }

std::string wovPhpComment(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\n' || c == '\r') c = ' ';
    if (c == '>' && !r.empty() && r.back() == '?') r += ' ';
    r += c;
  }
  return r;
}

std::string wovHtml(const std::string& s) {
  static const Replacement entities[] = {
      {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};
  std::string r;
  for (char c : s) {
    if (const char* entity = replacementOf(entities, c))
      r += entity;
    else
      r += c;
  }
  return r;
}

namespace {
// A text fits in braces when its braces balance (never closing more than
// were opened) and it holds no backslash (inside braces a backslash still
// escapes a brace or joins lines).
bool bracesHold(const std::string& s) {
  long depth = 0;
  for (char c : s) {
    if (c == '\\') return false;
    if (c == '{') depth++;
    if (c == '}' && --depth < 0) return false;
  }
  return depth == 0;
}

// White space and the characters Tcl gives a meaning in a word.
bool tclSpecial(char c) { return c != '\0' && std::strchr(" \t\n\r\f\v;$[]{}\\\"", c); }

std::string backslashed(const std::string& s) {
  static const Replacement controls[] = {
      {'\t', "\\t"}, {'\n', "\\n"}, {'\r', "\\r"}, {'\f', "\\f"}, {'\v', "\\v"}};
  std::string r;
  for (char c : s) {
    if (const char* escape = replacementOf(controls, c)) {
      r += escape;
      continue;
    }
    if (tclSpecial(c)) r += '\\';
    r += c;
  }
  return r;
}
}  // namespace

std::string wovTclBracedWord(const std::string& s) {
  return bracesHold(s) ? "{" + s + "}" : backslashed(s);
}

std::string wovTclWord(const std::string& s) {
  bool plain = !s.empty();
  for (char c : s) plain = plain && !tclSpecial(c);
  return plain ? s : wovTclBracedWord(s);
}

// ---------------------------------------------------------------- string table
char* CsmConcat(const char* a, const char* b) {
  obstack_grow(&Csm_obstk, a, std::strlen(a));
  obstack_grow(&Csm_obstk, b, std::strlen(b));
  obstack_1grow(&Csm_obstk, '\0');
  CsmStrPtr = static_cast<char*>(obstack_finish(&Csm_obstk));
  return CsmStrPtr;
}

int CsmConcatStore(const char* a, const char* b) {
  char* s = CsmConcat(a, b);
  return stostr(s, static_cast<int>(std::strlen(s)));
}

// ---------------------------------------------------------------- on a stream
namespace {
// Runs print with an output object that writes to the stream.
template <class F>
void onStream(FILE* fp, F print) {
  WovOutput* o = WovNewOutput(
      fp, [](WovOutput* out, const char* s) { fputs(s, static_cast<FILE*>(out->state)); });
  print(o);
  WovFreeOutput(o);
}
}  // namespace

void CWovOutstr(FILE* fp, const char* s) {
  onStream(fp, [s](WovOutput* o) { CWovOutstr(o, s); });
}
void CWovOutchar(FILE* fp, int c) {
  onStream(fp, [c](WovOutput* o) { CWovOutchar(o, c); });
}
void PWovOutstr(FILE* fp, const char* s) {
  onStream(fp, [s](WovOutput* o) { PWovOutstr(o, s); });
}
void WovOutId(FILE* fp, int index) {
  onStream(fp, [index](WovOutput* o) { WovOutId(o, index); });
}
void _WovPrintInt(FILE* fp, int v) {
  onStream(fp, [v](WovOutput* o) { _WovPrintInt(o, v); });
}
void _WovPrintLong(FILE* fp, long v) {
  onStream(fp, [v](WovOutput* o) { _WovPrintLong(o, v); });
}
void _WovPrintDouble(FILE* fp, double v) {
  onStream(fp, [v](WovOutput* o) { _WovPrintDouble(o, v); });
}
void _WovPrintChar(FILE* fp, char v) {
  onStream(fp, [v](WovOutput* o) { _WovPrintChar(o, v); });
}

void TclWordOut(FILE* fp, const char* s, size_t len) {
  fputs(wovTclWord(std::string(s, len)).c_str(), fp);
}
void TclBracedWordOut(FILE* fp, const char* s, size_t len) {
  fputs(wovTclBracedWord(std::string(s, len)).c_str(), fp);
}
