// Text functions of the output templates: literals in C and Pascal form,
// string-table texts, numbers, and Tcl words.
#include <cstring>

#include "runtime/pathc/pathc.h"

static void cChar(FILE *fp, unsigned char c) {
  switch (c) {
    case '\\': fputs("\\\\", fp); return;
    case '"': fputs("\\\"", fp); return;
    case '\b': fputs("\\b", fp); return;
    case '\t': fputs("\\t", fp); return;
    case '\n': fputs("\\n", fp); return;
    case '\f': fputs("\\f", fp); return;
    case '\r': fputs("\\r", fp); return;
    default: break;
  }
  if (c >= 32 && c <= 126)
    fputc(c, fp);
  else
    fprintf(fp, "\\%03o", c);
}

void CWovOutstr(FILE *fp, const char *s) {
  fputc('"', fp);
  for (const char *p = s ? s : ""; *p; p++) cChar(fp, static_cast<unsigned char>(*p));
  fputc('"', fp);
}

void CWovOutchar(FILE *fp, int c) {
  fputc('\'', fp);
  if ((c & 0xff) != 0) cChar(fp, static_cast<unsigned char>(c));
  fputc('\'', fp);
}

void PWovOutstr(FILE *fp, const char *s) {
  fputc('\'', fp);
  for (const char *p = s ? s : ""; (*p & 0x7f) != 0; p++) {
    char c = static_cast<char>(*p & 0x7f);
    if (c == '\'') fputc('\'', fp);
    fputc(c, fp);
  }
  fputc('\'', fp);
}

void WovOutId(FILE *fp, int index) { fputs(strng[index], fp); }

static char numBuf[40];

void _WovPrintInt(FILE *fp, int v) {
  snprintf(numBuf, sizeof numBuf, "%d", v);
  fputs(numBuf, fp);
}
void _WovPrintLong(FILE *fp, long v) {
  snprintf(numBuf, sizeof numBuf, "%ld", v);
  fputs(numBuf, fp);
}
void _WovPrintDouble(FILE *fp, double v) {
  snprintf(numBuf, sizeof numBuf, "%g", v);
  fputs(numBuf, fp);
}
void _WovPrintChar(FILE *fp, char v) {
  numBuf[0] = v;
  numBuf[1] = '\0';
  fputc(v, fp);
}

// ---------------------------------------------------------------- Tcl words
// A text fits in braces when its braces balance (never closing more than
// were opened) and it holds no backslash (inside braces a backslash still
// escapes a brace or joins lines).
static bool bracesHold(const char *s, size_t len) {
  long depth = 0;
  for (size_t i = 0; i < len; i++) {
    char c = s[i];
    if (c == '\\') return false;
    if (c == '{') depth++;
    if (c == '}' && --depth < 0) return false;
  }
  return depth == 0;
}

static bool special(char c) {
  switch (c) {
    case ' ': case '\t': case '\n': case '\r': case '\f': case '\v':
    case ';': case '$': case '[': case ']': case '{': case '}': case '\\': case '"':
      return true;
    default:
      return false;
  }
}

static void backslashed(FILE *fp, const char *s, size_t len) {
  for (size_t i = 0; i < len; i++) {
    char c = s[i];
    switch (c) {
      case '\t': fputs("\\t", fp); break;
      case '\n': fputs("\\n", fp); break;
      case '\r': fputs("\\r", fp); break;
      case '\f': fputs("\\f", fp); break;
      case '\v': fputs("\\v", fp); break;
      default:
        if (special(c)) fputc('\\', fp);
        fputc(c, fp);
        break;
    }
  }
}

void TclBracedWordOut(FILE *fp, const char *s, size_t len) {
  if (bracesHold(s, len)) {
    fputc('{', fp);
    fwrite(s, 1, len, fp);
    fputc('}', fp);
  } else {
    backslashed(fp, s, len);
  }
}

void TclWordOut(FILE *fp, const char *s, size_t len) {
  bool plain = len > 0;
  for (size_t i = 0; i < len && plain; i++)
    if (special(s[i])) plain = false;
  if (plain) {
    fwrite(s, 1, len, fp);
    return;
  }
  TclBracedWordOut(fp, s, len);
}
