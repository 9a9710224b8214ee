// Unit tests of pathc's scanner, parser and output templates.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/pathc/pathc.h"
#include "tests/common/tempFile.h"

namespace {

// Makes text the current source buffer, with the scanner, the counters and
// the parser back at their start.
class Input {
 public:
  // The error counts, scanner and parser state are global, so they are reset before initBuf
  // attaches the new text. The counts outlive the object: tests read ErrorCount after an Input is
  // gone, and the next Input clears it.
  explicit Input(const std::string& text) {
    fd_ = testfiles::tempReader(text);
    ErrorInit(1, 1, 1);
    ResetRun();
    initBuf("input", fd_);
  }
  // finlBuf gives up the buffer and returns the descriptor to close, so it must run before close.
  ~Input() { close(finlBuf()); }

 private:
  int fd_ = -1;
};

// A scanned token with the position the scanner reported for its first character, both line and
// column counted from 1.
struct Tok {
  int code;
  std::string text;  // string-table text for tokens with a value
  int line, col;
};

// Scans up to and including TOK_EOF, so the result is never empty. Reports are captured in any
// case and dropped when errors is null.
std::vector<Tok> scanAll(const std::string& text, std::string* errors = nullptr) {
  testing::internal::CaptureStderr();
  std::vector<Tok> toks;
  {
    Input in(text);
    for (;;) {
      // An index into strng, but only for the three valued codes tested below; for other tokens it
      // is not looked at.
      int v = 0;
      int code = qenlex(&v);
      bool valued = code == TOK_IDENT || code == TOK_COND || code == TOK_SUBTREE;
      // The position is copied at once because curpos is global and moves on with the next qenlex
      // call.
      toks.push_back({code, valued ? strng[v] : "", curpos.line, curpos.col});
      if (code == TOK_EOF) break;
    }
  }
  std::string err = testing::internal::GetCapturedStderr();
  if (errors) *errors = err;
  return toks;
}

// Writes tokens as the tables below spell them: "THIS.a" becomes "4 10 3<a> 1". A valued token
// with empty text would show its code alone.
std::string codes(const std::vector<Tok>& toks) {
  std::string s;
  for (const Tok& t : toks) {
    if (!s.empty()) s += ' ';
    s += std::to_string(t.code);
    if (!t.text.empty()) s += "<" + t.text + ">";
  }
  return s;
}

// The longest match decides. "[ab]cd]" is one condition, its first "]" being the character between
// two words, but in "[ab]cd)" no later "]" closes it, so the scanner falls back to "[ab]". The
// last 1 of each result is the end of input: in "THIS1" the digit is skipped, not returned.
// Literals with \xe9 are split so that the following b is not read as a hex digit.
TEST(PathcScanner, TokenForms) {
  struct Case {
    const char* input;
    const char* tokens;
  } cases[] = {
      {"THIS.a", "4 10 3<a> 1"},
      {"THISa THI INCLUDINGS INCLUDING", "3<THISa> 3<THI> 3<INCLUDINGS> 2 1"},
      {"|*+().", "5 6 7 8 9 10 1"},
      {"[Foo]", "11<Foo> 1"},
      {"[a b]", "11<a b> 1"},
      {"[ab]cd]", "11<ab]cd> 1"},
      {"[ab]cd)", "11<ab> 3<cd> 9 1"},
      {"[SUBTREE 0x1f]", "12<SUBTREE 0x1f> 1"},
      {"[SUBTREE]", "11<SUBTREE> 1"},
      {"[NavigationBarElement.target]", "11<NavigationBarElement.target> 1"},
      {"[a\\tb]", "11<a\tb> 1"},
      {"[a\tb]", "11<a\tb> 1"},  // any one character separates the words
      {"[a]b]", "11<a]b> 1"},    // "]" too, by longest match
      {"[a]b", "11<a> 3<b> 1"},
      {"[a]]", "11<a> 1"},        // the second "]" is no token
      {"[a\nb]", "3<a> 3<b> 1"},  // but not LF: no condition
      {"[a\xe9"
       "b]",
       "11<a\xe9"
       "b> 1"},                     // nor a byte from 128 up (kept)
      {"[a\\qb]", "11<aqb> 1"},     // an unknown escape gives its character
      {"[a\\xab]", "11<a\xab> 1"},  // hex escape from the second word
      {"[SUBTREE x]", "11<SUBTREE x> 1"},
      {"[SUBTREE 0x1f]x", "12<SUBTREE 0x1f> 3<x> 1"},
      {"[SUBTREE 0x]", "3<SUBTREE> 3<x> 1"},  // no hex digit: no token
      {"INCLUDING_ THIS_ _", "3<INCLUDING_> 3<THIS_> 3<_> 1"},
      {"THIS1", "4 1"},
      {"", "1"},
  };
  // Only tokens are compared here; reports such as the one for the second "]" of "[a]]" are
  // dropped by scanAll.
  for (const Case& c : cases) EXPECT_EQ(codes(scanAll(c.input)), c.tokens) << c.input;
}

TEST(PathcScanner, PositionsFollowTabsAndLineEnds) {
  // Tab stops lie 8 columns apart, at 1, 9, 17. After w in column 2 the first tab goes from 3 to 9
  // and the second to 17.
  std::vector<Tok> t = scanAll("\tx\r\ny\rz\n\n w\t\tv");
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0].line, 1);
  EXPECT_EQ(t[0].col, 9);  // a tab at column 1
  EXPECT_EQ(t[1].line, 2);
  EXPECT_EQ(t[1].col, 1);  // CR LF is one line end
  EXPECT_EQ(t[2].line, 3);
  EXPECT_EQ(t[2].col, 1);  // a lone CR is one too
  EXPECT_EQ(t[3].line, 5);
  EXPECT_EQ(t[3].col, 2);
  EXPECT_EQ(t[4].line, 5);
  EXPECT_EQ(t[4].col, 17);  // two tabs from column 3
  EXPECT_EQ(t[5].code, TOK_EOF);
}

TEST(PathcScanner, BadCharactersAreReportedAndSkipped) {
  std::string err;
  // "[" can begin a token and so is called incomplete, while "]" begins none. In both cases one
  // character is skipped and scanning goes on right after it, which is why a, b and c still come
  // out.
  std::vector<Tok> t = scanAll("[a b c]", &err);
  EXPECT_EQ(codes(t), "3<a> 3<b> 3<c> 1");
  EXPECT_EQ(err,
            "\"input\", line 1:1 ERROR: char '[' is not a complete token\n"
            "\"input\", line 1:7 ERROR: char ']' is not a token\n");
  // The bytes 0x7f and 0xe9 appear in the reports as octal 177 and 351.
  t = scanAll("[ab1]\x7f\xe9", &err);
  EXPECT_EQ(codes(t), "3<ab> 1");
  EXPECT_EQ(err,
            "\"input\", line 1:1 ERROR: char '[' is not a complete token\n"
            "\"input\", line 1:4 ERROR: char '1' is not a token\n"
            "\"input\", line 1:5 ERROR: char ']' is not a token\n"
            "\"input\", line 1:6 ERROR: char '\\177' is not a token\n"
            "\"input\", line 1:7 ERROR: char '\\351' is not a token\n");
  // Five, not seven: the two errors of the first scan were cleared when the second scan made its
  // Input.
  EXPECT_EQ(ErrorCount[ERROR], 5);
}

TEST(PathcScanner, LongLinesAcrossReads) {
  // A line longer than one read of the source buffer.
  std::string text = "THIS";
  for (int i = 0; i < 3000; i++) text += ".ab";
  std::vector<Tok> t = scanAll(text);
  // THIS, 3000 pairs of a dot and an identifier, and the end: 1 + 6000 + 1. The last identifier,
  // at index 6000, follows 4 + 3 * 2999 characters and its own dot, so it starts in column 9003.
  ASSERT_EQ(t.size(), 6002u);
  EXPECT_EQ(t[6000].text, "ab");
  EXPECT_EQ(t[6000].col, 4 + 3 * 2999 + 2);
  // A CR LF whose CR ends one read and whose LF begins the next is one line
  // end (the first read is 4096 bytes).
  t = scanAll("THIS" + std::string(4091, ' ') + "\r\nx");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].line, 2);
  EXPECT_EQ(t[1].col, 1);
}

// Parses text; returns the reports.
std::string parse(const std::string& text, Input** keep = nullptr) {
  testing::internal::CaptureStderr();
  // On the heap so that it can outlive this call. With keep set the caller owns it and must delete
  // it after looking at the tree; otherwise it goes before the return.
  Input* in = new Input(text);
  Zerteiler();
  std::string err = testing::internal::GetCapturedStderr();
  if (keep)
    *keep = in;
  else
    delete in;
  return err;
}

// Walks the tree and checks that every child is there; returns the number
// of nodes.
int complete(NODEPTR n) {
  // Large enough to pull the whole sum below zero, since the trees built here have far fewer than
  // a million nodes. One missing child anywhere therefore fails the callers' check for a positive
  // count.
  if (!n) return -1000000;
  switch (n->_prod) {
    case Rule::rule_1:
      return 1 + complete(static_cast<_TPrule_1*>(n)->_desc1);
    case Rule::rule_3:
    case Rule::rule_4: {
      // Serves rule_3 too, which relies on both records keeping their two children in the same
      // places; the one-child rules 5 to 7 are read through _TPrule_5 in the same way.
      auto* r = static_cast<_TPrule_4*>(n);
      return 1 + complete(r->_desc1) + complete(r->_desc2);
    }
    case Rule::rule_5:
    case Rule::rule_6:
    case Rule::rule_7:
      return 1 + complete(static_cast<_TPrule_5*>(n)->_desc1);
    // Rules not listed count as leaves. A new rule with children needs a case of its own, or its
    // missing children go unnoticed.
    default:
      return 1;
  }
}

// Whatever the number of errors, the parser must end with one complete tree. "THIS()" and
// "THIS(|.a)" expect none, because a group or an alternative may be empty.
TEST(PathcParser, RepairAlwaysCompletesTheTree) {
  struct Case {
    const char* input;
    int errors;
  } cases[] = {{"THIS.a.(b|c)*", 3}, {"THIS.a**", 1}, {"x.a", 1},    {"THIS.", 1},    {"", 1},
               {"THIS(.a", 1},       {"THIS|.a", 1},  {"THIS()", 0}, {"THIS(|.a)", 0}};
  for (const Case& c : cases) {
    Input* in = nullptr;
    parse(c.input, &in);
    EXPECT_EQ(ErrorCount[ERROR], c.errors) << c.input;
    // A finished parse leaves just the root on the node stack, at index 1. The ASSERT stops the
    // test before _nst[1] is read from a stack of another height.
    ASSERT_EQ(_nsp, 1) << c.input;
    EXPECT_EQ(_nst[1]->_prod, Rule::rule_1) << c.input;
    EXPECT_GT(complete(_nst[1]), 0) << c.input;
    delete in;
  }
}

TEST(PathcParser, InsertedIdentifierIsTheEmptyText) {
  Input* in = nullptr;
  parse("THIS.", &in);
  auto* root = static_cast<_TPrule_1*>(_nst[1]);
  auto* seq = static_cast<_TPrule_4*>(root->_desc1);
  // static_cast checks nothing, so each rule is confirmed before the next cast depends on it.
  ASSERT_EQ(seq->_prod, Rule::rule_4);
  auto* sel = static_cast<_TPrule_7*>(seq->_desc2);
  ASSERT_EQ(sel->_prod, Rule::rule_7);
  ASSERT_EQ(sel->_desc1->_prod, Rule::rule_10);
  // The identifier put in after the dot has no source text and carries attribute 0.
  EXPECT_EQ(static_cast<_TPrule_10*>(sel->_desc1)->_ATTERM_1, 0);
  delete in;
}

TEST(PathcParser, DeepNestingGrowsTheStacks) {
  // Gives THIS(.a(.a ... )) with 400 open groups, all of which the parser must hold at once before
  // the first one closes.
  std::string text = "THIS";
  for (int i = 0; i < 400; i++) text += "(.a";
  for (int i = 0; i < 400; i++) text += ")";
  Input* in = nullptr;
  EXPECT_EQ(parse(text, &in), "");
  EXPECT_EQ(ErrorCount[ERROR], 0);
  ASSERT_EQ(_nsp, 1);
  // The root and its sequence (empty, first level); each level a sequence
  // (empty, field node with its field, concatenations) and the next level.
  EXPECT_EQ(complete(_nst[1]), 1 + 2 + 5 * 399 + 4);
  delete in;
}

// ---------------------------------------------------------------- templates
// What write puts on a stream.
template <class Write>
std::string capture(Write write) {
  char* buf = nullptr;
  size_t len = 0;
  // The stream allocates buf itself and sets buf and len only on a flush or close, so both are
  // read after fclose, and buf is released with free.
  FILE* mem = open_memstream(&buf, &len);
  write(mem);
  fclose(mem);
  // Copied by length, so a zero byte in the output would not cut the text short.
  std::string s(buf, len);
  free(buf);
  return s;
}

std::string print(WovNode t) {
  return capture([t](FILE* fp) { WovProcess(fp, t); });
}

TEST(PathcTemplates, EmptyNodesAddNothing) {
  // Joining two empty nodes must give _WovNULL itself, not a node that prints nothing. That lets
  // an outer join see its left side as empty and leave out the separator, as the nested case below
  // needs.
  EXPECT_EQ(WovDoubleNewlineSeq(_WovNULL, _WovNULL), _WovNULL);
  EXPECT_EQ(WovSeq(_WovNULL, _WovNULL), _WovNULL);
  EXPECT_EQ(print(WovDoubleNewlineSeq(WovDoubleNewlineSeq(_WovNULL, _WovNULL), WovAsIs("x"))), "x");
  EXPECT_EQ(print(WovDoubleNewlineSeq(WovAsIs("x"), WovAsIs("y"))), "x\n\ny");
  EXPECT_EQ(print(WovCommaSeq(_WovNULL, WovAsIs("x"))), "x");
  EXPECT_EQ(print(WovCommaSeq(WovAsIs("x"), WovNumb(-3))), "x, -3");
  EXPECT_EQ(print(WovEol(WovAsIs("x"))), "x\n");
  // Two calls must return the same node.
  EXPECT_EQ(WovEmptyName(), WovEmptyName());
}

TEST(PathcTemplates, LiteralForms) {
  // Control characters without a short escape and bytes from 128 up become three octal digits:
  // 0x7f is \177 and 0xe9 is \351.
  EXPECT_EQ(print(WovCString("a\tb\"c\\\x7f\xe9")), "\"a\\tb\\\"c\\\\\\177\\351\"");
  EXPECT_EQ(print(WovPString("it's")), "'it''s'");
  EXPECT_EQ(print(WovCChar('\n')), "'\\n'");
  // The zero character prints nothing between the quotes.
  EXPECT_EQ(print(WovCChar(0)), "''");
}

// Braces can hold a text whose own braces nest properly, as in "{a}"; otherwise the special
// characters get backslashes. "}a{" has one brace of each kind but closes before it opens, so it
// is escaped. A text with a backslash is escaped as well, and the empty text needs {} in both
// forms, since a bare empty word would vanish from a command.
TEST(PathcTemplates, TclWords) {
  struct Case {
    const char* text;
    const char* word;    // TclWordOut: bare unless something is special
    const char* braced;  // TclBracedWordOut: braces whenever they can hold it
  } cases[] = {
      {"Foo", "Foo", "{Foo}"},
      {"NavigationBarElement.target", "NavigationBarElement.target",
       "{NavigationBarElement.target}"},
      {"0x1f", "0x1f", "{0x1f}"},
      {"", "{}", "{}"},
      {"a b", "{a b}", "{a b}"},
      {"a;b", "{a;b}", "{a;b}"},
      {"a$b", "{a$b}", "{a$b}"},
      {"a[b", "{a[b}", "{a[b}"},
      {"a\"b", "{a\"b}", "{a\"b}"},
      {"a\nb", "{a\nb}", "{a\nb}"},
      {"{a}", "{{a}}", "{{a}}"},
      {"a{b", "a\\{b", "a\\{b"},
      {"c}d", "c\\}d", "c\\}d"},
      {"}a{", "\\}a\\{", "\\}a\\{"},
      {"{a\tb", "\\{a\\tb", "\\{a\\tb"},
      {"a\\b", "a\\\\b", "a\\\\b"},
  };
  for (const Case& c : cases) {
    size_t n = strlen(c.text);
    EXPECT_EQ(capture([&](FILE* fp) { TclWordOut(fp, c.text, n); }), c.word) << c.text;
    EXPECT_EQ(capture([&](FILE* fp) { TclBracedWordOut(fp, c.text, n); }), c.braced) << c.text;
  }
}

}  // namespace

namespace {

TEST(PathcProperties, IntProperty) {
  EXPECT_EQ(Getint(1, nullptr, 7), 7);
  DefTableKey k = NewKey();
  EXPECT_EQ(Getint(1, k, 7), 7);
  // The first of the two values goes into a key without the property, the second replaces one
  // already there: 5 now, 9 on the repeated call.
  Setint(1, k, 5, 9);
  EXPECT_EQ(Getint(1, k, 0), 5);
  Setint(1, k, 5, 9);
  EXPECT_EQ(Getint(1, k, 0), 9);
  Resetint(1, k, 42);
  DefTableKey c = CloneKey(k);
  EXPECT_NE(c, k);
  EXPECT_EQ(Getint(1, c, 0), 42);
  EXPECT_EQ(CloneKey(nullptr), nullptr);
}

}  // namespace

namespace {

// readescape leaves the character in the global CharValue and returns the position after the
// escape. Octal takes at most three digits: "1234" gives 1 * 64 + 2 * 8 + 3 = 83 and leaves the 4.
// "x4aZ" stops at Z with 0x4a = 74, and CR LF counts as one escape of two characters.
TEST(PathcCchStr, Escapes) {
  struct Case {
    const char* text;  // after the backslash
    int value;
    int length;  // characters the escape takes
  } cases[] = {{"a", 7, 1},     {"b", 8, 1},     {"f", 12, 1},   {"n", 10, 1},  {"r", 13, 1},
               {"t", 9, 1},     {"v", 11, 1},    {"\\", 92, 1},  {"\"", 34, 1}, {"'", 39, 1},
               {"?", 63, 1},    {"\r\n", 13, 2}, {"101", 65, 3}, {"0", 0, 1},   {"1234", 83, 3},
               {"x4aZ", 74, 3}, {"xFf", 255, 3}};
  char buf[65];
  // The text starts one place after StartLine, the same relation the string literal test sets up
  // with TEXTSTART() - 1.
  char* line = buf + 1;
  StartLine = buf;
  for (const Case& c : cases) {
    strcpy(line, c.text);
    const char* end = readescape(line, 1);
    EXPECT_EQ(CharValue, c.value) << c.text;
    EXPECT_EQ(end - line, c.length) << c.text;
  }
  testing::internal::CaptureStderr();
  // Without hex digits the value is 0 and an error is reported; an unknown escape below gives the
  // character itself and only a note.
  strcpy(line, "xg");
  readescape(line, 1);
  EXPECT_EQ(CharValue, 0);
  strcpy(line, "q");
  readescape(line, 1);
  EXPECT_EQ(CharValue, 'q');
  // The same escape with 0 as second argument must stay silent. The last check therefore looks for
  // a second note after the first and expects none.
  readescape(line, 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("ERROR: \\x used with no following hex digits\n"), std::string::npos) << err;
  EXPECT_NE(err.find("NOTE: unknown escape sequence\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("unknown escape sequence", err.find("unknown") + 1), std::string::npos) << err;
}

TEST(PathcCchStr, CharacterConstants) {
  int v = -1, code = 0;
  // The length counts both quotes: 3 for 'a', 4 for the escaped newline.
  c_mkchar("'a'", 3, &code, &v);
  EXPECT_EQ(v, 'a');
  c_mkchar("'\\n'", 4, &code, &v);
  EXPECT_EQ(v, '\n');
  const char ok[] = "'a' ";
  // The scan ends just after the closing quote and leaves the blank.
  EXPECT_EQ(auxCChar(ok, 1), ok + 3);
  testing::internal::CaptureStderr();
  // A second character after the escape makes the constant malformed. The three bad inputs share
  // one capture, and each is recognised by its own message.
  c_mkchar("'\\nx'", 5, &code, &v);
  const char empty[] = "'' ";
  EXPECT_EQ(auxCChar(empty, 1), empty + 2);
  const char open[] = "'ab' ";
  auxCChar(open, 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("malformed character constant"), std::string::npos) << err;
  EXPECT_NE(err.find("Character constant may not be empty"), std::string::npos) << err;
  EXPECT_NE(err.find("Closing quote required"), std::string::npos) << err;
}

TEST(PathcCchStr, StringLiterals) {
  const char ok[] = "\"ab\\\"c\" ";
  // Seven characters with both quotes; the escaped quote in the middle does not end the literal.
  EXPECT_EQ(auxCString(ok, 1), ok + 7);
  struct Case {
    const char* text;
    int line;            // LineNum after the scan
    const char* rest;    // how the text goes on after the returned position
    const char* report;  // the report expected, or ""
  } cases[] = {
      {"\"a\\\nb\" x", 2, " x", ""},    // a continued line
      {"\"a\\\r\nb\" x", 2, " x", ""},  // also with CR LF
      {"\"ab\nc\"", 1, "\n", "String terminated by newline"},
      {"\"ab\nc\"", 1, "\n", "Illegal newline in string literal"},
      {"\"a\\\n", 2, "", "String terminated by end-of-file"},
  };
  // A backslash before the line end continues the literal and moves LineNum to 2. A bare newline
  // ends it: the returned position stays on the newline and LineNum stays 1. That input is listed
  // twice because it gives two reports and a case checks one.
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    std::string rest;
    {
      Input in(c.text);
      StartLine = TEXTSTART() - 1;
      const char* end = auxCString(TEXTSTART(), 1);
      EXPECT_EQ(LineNum, c.line) << c.text;
      // Copied while the Input is alive, because end points into its source buffer.
      rest = end;
    }
    std::string err = testing::internal::GetCapturedStderr();
    // A rest is compared only as a prefix, while an empty one means that the scan must have
    // reached the very end of the text.
    if (*c.rest)
      EXPECT_EQ(rest.compare(0, strlen(c.rest), c.rest), 0) << c.text << ": " << rest;
    else
      EXPECT_EQ(rest, "") << c.text;
    if (*c.report)
      EXPECT_NE(err.find(c.report), std::string::npos) << c.text << ": " << err;
    else
      EXPECT_EQ(err, "") << c.text;
  }
}

TEST(PathcCchStr, EscapedMessageCharacters) {
  struct obstack* obs = CchMessageObstack();
  const char in[] = {'\\', '"', 'a', '\b', '\t', '\n', '\f', '\r', 1, 127, '\xff', 0};
  // Each character is added to the growing object in escaped form, so 1 becomes \001 and 127
  // becomes \177. The zero that ends the array stops the loop, and the result gets its own
  // terminator before obstack_finish closes the object and returns its address.
  for (const char* p = in; *p; p++) obstack_cchgrow(obs, *p);
  obstack_1grow(obs, '\0');
  EXPECT_STREQ(static_cast<char*>(obstack_finish(obs)), "\\\\\\\"a\\b\\t\\n\\f\\r\\001\\177\\377");
}

}  // namespace

namespace {

// Random sentences of the concrete grammar (depth-limited).
struct Sentences {
  // A fixed start value gives the same sentences on every run, so a failure can be repeated.
  unsigned state = 12345;
  // Returns 0 to n - 1; n must not be 0. The upper half of the state is used because the low bits
  // of such a generator repeat after short periods.
  unsigned next(unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  }
  // Zero to three items while depth is left, at most one at depth 0. An empty sequence is a legal
  // sentence.
  std::string seq(int depth) {
    std::string s;
    for (unsigned i = next(depth > 0 ? 4 : 2); i > 0; i--) s += item(depth);
    return s;
  }
  std::string item(int depth) {
    std::string p;
    // At depth 0 the range is 0 to 4, so the default branch with its recursion cannot be chosen
    // and the nesting ends.
    switch (next(depth > 0 ? 6 : 5)) {
      case 0:
        p = ".f";
        break;
      case 1:
        p = ".INCLUDING g";
        break;
      case 2:
        p = "[T]";
        break;
      case 3:
        p = "[SUBTREE 0x1a]";
        break;
      case 4:
        p = "[a.b]";
        break;
      default: {
        // A group of one to three alternatives, each one level shallower.
        p = "(" + seq(depth - 1);
        for (unsigned i = next(3); i > 0; i--) p += "|" + seq(depth - 1);
        p += ")";
      }
    }
    // At most one repetition sign, since a second one, as in "THIS.a**", is a syntax error.
    switch (next(3)) {
      case 0:
        return p + "*";
      case 1:
        return p + "+";
      default:
        return p;
    }
  }
};

TEST(PathcParser, SentencesOfTheGrammarParseWithoutReports) {
  // Made once outside the loop so that its state runs on; a new one in each round would produce
  // the same sentence 300 times.
  Sentences gen;
  for (int i = 0; i < 300; i++) {
    std::string text = "THIS" + gen.seq(4);
    Input* in = nullptr;
    EXPECT_EQ(parse(text, &in), "") << text;
    EXPECT_EQ(ErrorCount[ERROR], 0) << text;
    ASSERT_EQ(_nsp, 1) << text;
    EXPECT_GT(complete(_nst[1]), 0) << text;
    delete in;
  }
}

}  // namespace
