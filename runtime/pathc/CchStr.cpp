// Processors for quoted denotations with backslash escapes, and the
// functions that put a character into a message in escaped form.
#include <cstdlib>
#include <cstring>

#include "runtime/pathc/pathc.h"

// Finds where quoted literals end, decodes their text into values, and spells characters readably
// in error messages. The scanning functions return the position at which reading goes on, while
// the decoding ones store a character code or a string index. Both sides use readescape, which
// returns the position after an escape and leaves the character in CharValue, so a caller must
// read that before the next call. Message texts and decoded strings grow on one shared obstack,
// and each object is finished before its function returns.
int CharValue;

namespace {
struct obstack cchObstack;
bool cchReady = false;
}  // namespace

struct obstack* CchMessageObstack() {
  // A second obstack_init would lose track of the chunks that hold the strings finished so far,
  // hence the flag.
  if (!cchReady) {
    obstack_init(&cchObstack);
    cchReady = true;
  }
  return &cchObstack;
}

void obstack_octgrow(struct obstack* obs, int c) {
  // The cast stops a negative char from being sign-extended: byte 233 gives the digits 3, 5 and 1,
  // so \351.
  unsigned v = static_cast<unsigned char>(c);
  obstack_1grow(obs, '\\');
  obstack_1grow(obs, static_cast<char>('0' + ((v >> 6) & 7)));
  obstack_1grow(obs, static_cast<char>('0' + ((v >> 3) & 7)));
  obstack_1grow(obs, static_cast<char>('0' + (v & 7)));
}

void obstack_cchgrow(struct obstack* obs, int c) {
  unsigned char ch = static_cast<unsigned char>(c);
  if (const char* escape = cShortEscape(ch))
    obstack_grow(obs, escape, 2);
  else if (ch >= 32 && ch <= 126)
    obstack_1grow(obs, static_cast<char>(ch));
  else
    obstack_octgrow(obs, ch);
}

void lexerr(const char* start, int length, int* /*code*/, int* /*value*/) {
  struct obstack* obs = CchMessageObstack();
  obstack_1grow(obs, '\'');
  for (int i = 0; i < length; i++) obstack_cchgrow(obs, start[i]);
  // 16 is the length of this text, so new wording needs a new count; obstack_grow0 adds the
  // closing NUL.
  obstack_grow0(obs, "' is not a token", 16);
  message(ERROR, static_cast<char*>(obstack_finish(obs)), 0, &curpos);
}

static int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Expects start just after the backslash. CharValue is set on every path; m decides only whether
// problems are reported.
const char* readescape(const char* start, int m) {
  POSITION here = {LineNum, static_cast<int>(start - 1 - StartLine)};
  const char* p = start;
  char c = *p++;
  // The letters of the control characters' escapes, and their values.
  static const char letters[] = "abfnrtv", controls[] = "\a\b\f\n\r\t\v";
  // strchr would also find the terminating NUL of letters, so a NUL character is kept out and
  // reaches the unknown-escape path.
  if (const char* letter = c != '\0' ? std::strchr(letters, c) : nullptr) {
    CharValue = controls[letter - letters];
    return p;
  }
  switch (c) {
    case '\\':
    case '"':
    case '\'':
    case '?':
    case '\n':
      CharValue = static_cast<unsigned char>(c);
      return p;
    case '\r':
      CharValue = '\r';
      if (*p == '\n') p++;
      return p;
    case 'x': {
      unsigned v = 0;
      bool any = false;
      int d;
      // Takes as many hex digits as follow; high bits drop out of the unsigned value, and the mask
      // below keeps the result non-negative.
      while ((d = hexValue(*p)) >= 0) {
        v = (v << 4) | static_cast<unsigned>(d);
        any = true;
        p++;
      }
      CharValue = static_cast<int>(v & 0x7fffffffu);
      if (!any) {
        CharValue = 0;
        if (m) message(ERROR, "\\x used with no following hex digits", 0, &here);
      }
      return p;
    }
    default:
      break;
  }
  if (c >= '0' && c <= '7') {
    int v = c - '0';
    // At most three octal digits belong to the escape: \1012 yields 65 and leaves the 2 as
    // ordinary text.
    for (int i = 0; i < 2 && *p >= '0' && *p <= '7'; i++) v = v * 8 + (*p++ - '0');
    CharValue = v;
    return p;
  }
  // Columns are pointer minus StartLine, so moving StartLine back widens those computed later;
  // here was taken before this.
  if (c == '\t') StartLine -= TabSize(static_cast<int>(p - StartLine));
  CharValue = static_cast<unsigned char>(c);
  if (m) message(NOTE, "unknown escape sequence", 0, &here);
  return p;
}

// The range from start to length includes both quotes. The seven characters "a\x41" are stored as
// aA with len 2.
void c_mkstr(const char* start, int length, int* /*code*/, int* v) {
  struct obstack* obs = CchMessageObstack();
  const char* p = start + 1;
  const char* end = start + length - 1;
  int len = 0;
  while (p < end) {
    char c = *p++;
    if (c != '\\') {
      obstack_1grow(obs, c);
      len++;
      continue;
    }
    // A backslash before a line end adds nothing to the string. This must precede readescape,
    // which would return the line end as a character.
    if (p < end && *p == '\n') {
      p++;
      continue;
    }
    if (p < end && *p == '\r') {
      p++;
      if (p < end && *p == '\n') p++;
      continue;
    }
    p = readescape(p, 0);
    // The text before the zero is kept and the rest dropped. A \x without digits also ends up
    // here, since it yields 0.
    if (CharValue == 0) {
      message(ERROR, "Denotation truncated due to embedded \\0", 0, &curpos);
      break;
    }
    obstack_1grow(obs, static_cast<char>(CharValue));
    len++;
  }
  obstack_1grow(obs, '\0');
  CsmStrPtr = static_cast<char*>(obstack_finish(obs));
  *v = stostr(CsmStrPtr, len);
}

// Scans the rest of a double-quoted string literal whose first length
// characters (the opening quote among them) lie at start; returns the
// position after the closing quote, or the line end that cut it short.
const char* auxCString(const char* start, int length) {
  POSITION tokenPos = curpos;
  const char* p = start + length;
  for (;;) {
    char c = *p;
    if (c == '"') return p + 1;
    if (c == '\n' || c == '\r' || c == '\0') {
      POSITION here = {LineNum, static_cast<int>(p - StartLine)};
      message(ERROR, "String terminated by newline", 0, &here);
      message(ERROR, "Illegal newline in string literal", 0, &tokenPos);
      return p;
    }
    p++;
    if (c != '\\') {
      if (c == '\t') StartLine -= TabSize(static_cast<int>(p - StartLine));
      continue;
    }
    // Steps over the CR so that a CR LF pair counts as one line end and LineNum rises once.
    if (*p == '\r' && p[1] == '\n') p++;
    if (*p == '\n' || *p == '\r') {
      // A continued line: the text goes on in the next line.
      p++;
      LineNum++;
      // StartLine lies one before the first character, which makes that character column 1.
      StartLine = const_cast<char*>(p) - 1;
      if (*p == '\0') {
        char* q = auxNUL(const_cast<char*>(p), 0);
        if (*q == '\0') {
          POSITION here = {LineNum, 1};
          message(ERROR, "String terminated by end-of-file", 0, &here);
          return q;
        }
        p = q;
      }
      continue;
    }
    // Skipping the escaped character keeps \" from ending the literal; a NUL stays for the check
    // at the loop's top.
    if (*p != '\0') p++;
  }
}

// Scans a single-quoted character constant; start and length as above.
const char* auxCChar(const char* start, int length) {
  const char* p = start + length;
  if (*p == '\n' || *p == '\r' || *p == '\0') {
    message(ERROR, "newline in character constant", 0, &curpos);
    return p;
  }
  if (*p == '\'') {
    message(ERROR, "Character constant may not be empty", 0, &curpos);
    return p + 1;
  }
  // Passing 1 reports bad escapes here; c_mkchar decodes with 0 and does not repeat those reports.
  if (*p == '\\')
    p = readescape(p + 1, 1);
  else
    p++;
  if (*p != '\'') {
    message(ERROR, "Closing quote required", 0, &curpos);
    return p;
  }
  return p + 1;
}

void c_mkchar(const char* start, int length, int* /*code*/, int* v) {
  const char* p = start + 1;
  const char* end = start + length;
  if (p < end && *p == '\\') {
    const char* q = readescape(p + 1, 0);
    // In '\x41' the escape ends at index 5, the closing quote, within length 6. Otherwise the
    // error is reported and the decoded value still stored.
    if (q >= end || *q != '\'') message(ERROR, "malformed character constant", 0, &curpos);
    *v = CharValue;
    return;
  }
  *v = (p < end) ? static_cast<unsigned char>(*p) : 0;
}
