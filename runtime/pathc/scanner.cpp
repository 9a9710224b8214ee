// The scanner of the path language: a table of start classes chooses a
// recogniser for the first character of a token; class bits classify the
// characters that follow. The text comes from the source buffer and ends
// with a NUL sentinel, so no recogniser checks lengths.
#include <cstring>

#include "runtime/pathc/pathc.h"

int ResetScan = 1;
const char* TokenStart;
const char* TokenEnd;

namespace {

// Start classes.
enum {
  C_OTHER = 0,
  C_BLANK = 1,
  C_TAB = 2,
  C_LF = 3,
  C_CR = 4,
  C_IDENT = 5,
  C_BRACKET = 6,
  C_T = 7,
  C_I = 8,
  C_SINGLE = 9
};

// Class bits.
enum : unsigned char {
  B_IDCH = 1,  // letters and "_"
  B_SEP = 2,   // may separate the two words of a condition (not "]")
  B_HEX = 4,   // lower-case hexadecimal digits
};

struct Tables {
  unsigned char CaseTbl[128];
  unsigned char ExtCodeTbl[128];
  unsigned char ScanTbl[128];
};

constexpr Tables makeTables() {
  Tables t{};
  for (int c = 0; c < 128; c++) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    unsigned char cls = C_OTHER;
    if (letter) cls = C_IDENT;
    if (c == 'T') cls = C_T;
    if (c == 'I') cls = C_I;
    if (c == ' ') cls = C_BLANK;
    if (c == '\t') cls = C_TAB;
    if (c == '\n') cls = C_LF;
    if (c == '\r') cls = C_CR;
    if (c == '[') cls = C_BRACKET;
    unsigned char code = 0;
    switch (c) {
      case '|':
        code = TOK_BAR;
        break;
      case '*':
        code = TOK_STAR;
        break;
      case '+':
        code = TOK_PLUS;
        break;
      case '(':
        code = TOK_LPAREN;
        break;
      case ')':
        code = TOK_RPAREN;
        break;
      case '.':
        code = TOK_DOT;
        break;
      default:
        break;
    }
    if (code) cls = C_SINGLE;
    t.CaseTbl[c] = cls;
    t.ExtCodeTbl[c] = code;
    unsigned char bits = 0;
    if (letter) bits |= B_IDCH;
    if (!letter && c != 0 && c != '\n' && c != ']') bits |= B_SEP;
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) bits |= B_HEX;
    t.ScanTbl[c] = bits;
  }
  return t;
}

constexpr Tables tbl = makeTables();

inline unsigned char uc(const char* p) { return static_cast<unsigned char>(*p); }
inline bool isIdch(const char* p) { return uc(p) < 128 && (tbl.ScanTbl[uc(p)] & B_IDCH); }
inline bool isHex(const char* p) { return uc(p) < 128 && (tbl.ScanTbl[uc(p)] & B_HEX); }
// Any character but a letter, "_", NUL and LF may separate the two words of
// a condition; that includes "]" and the bytes from 128 up.
inline bool isSep(const char* p) {
  return uc(p) >= 128 || (tbl.ScanTbl[uc(p)] & B_SEP) || *p == ']';
}

void setPos(const char* p) {
  curpos.line = LineNum;
  curpos.col = static_cast<int>(p - StartLine);
}

void reportChar(const char* p, const char* tail) {
  struct obstack* obs = CchMessageObstack();
  obstack_grow(obs, "char '", 6);
  obstack_cchgrow(obs, *p);
  obstack_grow0(obs, tail, strlen(tail));
  message(ERROR, static_cast<char*>(obstack_finish(obs)), 0, &curpos);
}

// The end of the longest bracket token that starts at p ("["), or null.
const char* bracketEnd(const char* p) {
  const char* best = nullptr;
  const char* w1 = p + 1;
  const char* q = w1;
  while (isIdch(q)) q++;
  if (q == w1) return nullptr;
  if (*q == ']') best = q + 1;
  if (isSep(q)) {
    const char* w2 = q + 1;
    const char* r = w2;
    while (isIdch(r)) r++;
    if (r != w2 && *r == ']') best = r + 1;
  }
  // [SUBTREE 0x<hex digits>]
  if (q - w1 == 7 && memcmp(w1, "SUBTREE", 7) == 0 && q[0] == ' ' && q[1] == '0' && q[2] == 'x') {
    const char* h = q + 3;
    const char* r = h;
    while (isHex(r)) r++;
    if (r != h && *r == ']' && (!best || r + 1 > best)) best = r + 1;
  }
  return best;
}

bool isSubtree(const char* start, const char* end) {
  return end - start > 12 && memcmp(start, "[SUBTREE 0x", 11) == 0;
}

}  // namespace

void ResetScanner() { ResetScan = 1; }

int qenlex(int* v) {
  if (ResetScan) {
    ResetScan = 0;
    TokenEnd = TEXTSTART();
    StartLine = const_cast<char*>(TokenEnd) - 1;
  }
  const char* p = TokenEnd;
  for (;;) {
    setPos(p);
    TokenStart = p;
    unsigned char c = uc(p);
    int cls = c < 128 ? static_cast<int>(tbl.CaseTbl[c]) : static_cast<int>(C_OTHER);
    switch (cls) {
      case C_OTHER:
        if (c == 0) {
          char* q = auxNUL(const_cast<char*>(p), 0);
          if (*q != '\0') {
            p = q;
            continue;
          }
          q = auxEOF(q, 0);
          if (*q != '\0') {
            p = q;
            continue;
          }
          TokenStart = TokenEnd = q;
          int code = TOK_EOF;
          EndOfText(q, 0, &code, v);
          return code;
        }
        reportChar(p, "' is not a token");
        p++;
        continue;
      case C_BLANK:
        while (*p == ' ') p++;
        continue;
      case C_TAB:
        while (*p == '\t') {
          p++;
          StartLine -= TabSize(static_cast<int>(p - StartLine));
        }
        continue;
      case C_LF:
        while (*p == '\n') {
          p++;
          LineNum++;
          StartLine = const_cast<char*>(p) - 1;
        }
        continue;
      case C_CR:
        p++;
        if (*p == '\0') {
          // The line ended with the visible text: look at what follows, so
          // that a CR LF split between two reads counts as one line end.
          char* q = auxNUL(const_cast<char*>(p), 0);
          p = q;
        }
        if (*p == '\n') continue;  // CR LF: the LF counts the line
        LineNum++;
        StartLine = const_cast<char*>(p) - 1;
        continue;
      case C_IDENT:
      case C_T:
      case C_I: {
        const char* q = p;
        while (isIdch(q)) q++;
        int len = static_cast<int>(q - p);
        TokenEnd = q;
        if (len == 4 && memcmp(p, "THIS", 4) == 0) return TOK_THIS;
        if (len == 9 && memcmp(p, "INCLUDING", 9) == 0) return TOK_INCLUDING;
        int code = TOK_IDENT;
        mkstr(p, len, &code, v);
        return code;
      }
      case C_BRACKET: {
        const char* q = bracketEnd(p);
        if (!q) {
          reportChar(p, "' is not a complete token");
          p++;
          continue;
        }
        TokenEnd = q;
        int code = isSubtree(p, q) ? TOK_SUBTREE : TOK_COND;
        c_mkstr(p, static_cast<int>(q - p), &code, v);
        return code;
      }
      case C_SINGLE:
      default:
        TokenEnd = p + 1;
        return tbl.ExtCodeTbl[c];
    }
  }
}
