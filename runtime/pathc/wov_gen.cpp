// pathc's output templates: the node store, the predefined templates, the
// templates of the generated Tcl text and the output functions.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/pathc/pathc.h"


FILE *f = nullptr;

static void _PrWovNULL(WovNode) {}
_WovNodeStruct _WovNULLNode = {_PrWovNULL, {nullptr}, {nullptr}, {nullptr}};

static struct obstack _WovObstack;
static void *_WovFirstObj = nullptr;

static void _WovInit() {
  obstack_init(&_WovObstack);
  _WovFirstObj = obstack_alloc(&_WovObstack, 0);
}

static WovNode newNode(_WovPrinter pr) {
  if (!_WovFirstObj) _WovInit();
  WovNode n = static_cast<WovNode>(obstack_alloc(&_WovObstack, sizeof(_WovNodeStruct)));
  memset(static_cast<void *>(n), 0, sizeof *n);
  n->_print = pr;
  return n;
}

static WovNode node1(_WovPrinter pr, WovNode a) {
  WovNode n = newNode(pr);
  n->p1.n = a;
  return n;
}
static WovNode node2(_WovPrinter pr, WovNode a, WovNode b) {
  WovNode n = node1(pr, a);
  n->p2.n = b;
  return n;
}
static WovNode node3(_WovPrinter pr, WovNode a, WovNode b, WovNode c) {
  WovNode n = node2(pr, a, b);
  n->p3.n = c;
  return n;
}

void WovFree() {
  if (_WovFirstObj) {
    obstack_free(&_WovObstack, _WovFirstObj);
    _WovFirstObj = obstack_alloc(&_WovObstack, 0);
  }
}

// ---------------------------------------------------------------- printing
// A composite template prints as a fixed list of steps: literal pieces and
// insertions. The printer walks a tree of such templates on an explicit
// stack, so a tree as deep as a long expression prints without recursion;
// leaf templates (texts, numbers) print through their own printers.
namespace {

enum StepKind {
  LIT,     // the literal text
  INS,     // insertion i, printed as it is
  SEP,     // the literal text when neither insertion 1 nor 2 is the empty node
  BRACED,  // insertion i as one braced Tcl word (a procedure name)
  WORD     // insertion i as one Tcl word, quoted only where needed (a condition)
};

struct Step {
  StepKind kind;
  int ins;
  const char *text;
};

constexpr Step L(const char *text) { return {LIT, 0, text}; }
constexpr Step I(int i) { return {INS, i, nullptr}; }
constexpr Step B(int i) { return {BRACED, i, nullptr}; }

struct Template {
  _WovPrinter printer;
  const Step *begin, *end;
};
const Template *templateOf(_WovPrinter p);

inline WovNode insertion(WovNode n, int i) { return i == 1 ? n->p1.n : i == 2 ? n->p2.n : n->p3.n; }
inline void lit(const char *s) { fputs(s, f); }

void printTree(WovNode t);

// The text that a subtree prints, for the steps that have to look at the
// whole of an insertion before they can quote it.
std::string rendered(WovNode n) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *mem = open_memstream(&buf, &len);
  if (!mem) {
    fputs("memory exhausted\n", stderr);
    exit(1);
  }
  FILE *saved = f;
  f = mem;
  printTree(n);
  f = saved;
  fclose(mem);
  std::string s(buf, len);
  free(buf);
  return s;
}

void printTree(WovNode t) {
  struct Open {
    WovNode n;
    const Step *next, *end;
  };
  std::vector<Open> open;
  auto enter = [&open](WovNode n) {
    if (!n) return;
    if (const Template *tp = templateOf(n->_print))
      open.push_back({n, tp->begin, tp->end});
    else
      n->_print(n);
  };
  enter(t);
  while (!open.empty()) {
    Open &top = open.back();
    if (top.next == top.end) {
      open.pop_back();
      continue;
    }
    const Step &s = *top.next++;
    WovNode n = top.n;
    switch (s.kind) {
      case LIT: lit(s.text); break;
      case SEP:
        if (n->p1.n != _WovNULL && n->p2.n != _WovNULL) lit(s.text);
        break;
      case INS: enter(insertion(n, s.ins)); break;
      case BRACED: {
        std::string w = rendered(insertion(n, s.ins));
        TclBracedWordOut(f, w.data(), w.size());
        break;
      }
      case WORD: {
        std::string w = rendered(insertion(n, s.ins));
        TclWordOut(f, w.data(), w.size());
        break;
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- output functions
WovNode WovProcess(FILE *fp, WovNode t) {
  f = fp;
  printTree(t);
  return t;
}

WovNode WovOut(WovNode t) { return WovProcess(stdout, t); }

WovNode WovOutFile(const char *name, WovNode t) {
  FILE *fp = fopen(name, "w");
  if (!fp) {
    fprintf(stderr, "ERROR: WovOutFile: output file '%s' can't be opened.\n", name);
    exit(1);
  }
  WovProcess(fp, t);
  fclose(fp);
  return t;
}

WovNode WovOutFPtr(FILE *fp, WovNode t) {
  if (!fp) {
    fputs("ERROR: WovOutFPtr: output file not open.\n", stderr);
    exit(1);
  }
  return WovProcess(fp, t);
}

// ---------------------------------------------------------------- predefined templates
static void _PrWovId(WovNode n) { WovOutId(f, n->p1.i); }
static void _PrWovAsIs(WovNode n) { lit(n->p1.s ? n->p1.s : ""); }
static void _PrWovNumb(WovNode n) { _WovPrintInt(f, n->p1.i); }
static void _PrWovCString(WovNode n) { CWovOutstr(f, n->p1.s); }
static void _PrWovCChar(WovNode n) { CWovOutchar(f, n->p1.i); }
static void _PrWovPString(WovNode n) { PWovOutstr(f, n->p1.s); }
static void _PrWovEmptyName(WovNode) { lit("EPS"); }

// The composite templates: their steps, and a printer of their own for
// each (which prints through the walk above). Procedure names always stand
// in braces; a condition passed to filterType or filterSubtree is one Tcl
// word that reaches the procedure as data.
#define WOV_LOOP(sel)                                                                       \
  L("  while 1 {\n    set len [llength $nodeList]\n    set nodeList [union $nodeList ["), \
      B(sel),                                                                               \
      L(" $nodeList]]\n    if [llength $nodeList]==$len {\n      return $nodeList\n    }\n  }\n}")
#define WOV_PROC_HEAD L("proc "), B(1), L(" {nodeList} {\n")
#define WOV_COMPOSITES(X)                                                                     \
  X(Seq, I(1), I(2))                                                                          \
  X(CommaSeq, I(1), Step{SEP, 0, ", "}, I(2))                                                 \
  X(Eol, I(1), L("\n"))                                                                       \
  X(Frame, L("set mainFct "), B(1), L("\n\n"), I(2), L("\n"))                                 \
  X(DoubleNewlineSeq, I(1), Step{SEP, 0, "\n\n"}, I(2))                                       \
  X(AltName, L("("), I(1), L("|"), I(2), L(")"))                                              \
  X(ConcatName, L("("), I(1), I(2), L(")"))                                                   \
  X(RepName, L("("), I(1), L(")*"))                                                           \
  X(NonOptRepName, L("("), I(1), L(")+"))                                                     \
  X(FieldSelName, L("."), I(1))                                                               \
  X(ConditionName, L("["), I(1), L("]"))                                                      \
  X(AltFct, WOV_PROC_HEAD, L("  return [union ["), B(2), L(" $nodeList] ["), B(3),            \
    L(" $nodeList]]\n}"))                                                                     \
  X(ConcatFct, WOV_PROC_HEAD, L("  return ["), B(3), L(" ["), B(2), L(" $nodeList]]\n}"))    \
  X(RepFct, WOV_PROC_HEAD, WOV_LOOP(2))                                                       \
  X(NonOptRepFct, WOV_PROC_HEAD, L("  set nodeList ["), B(2), L(" $nodeList]\n"), WOV_LOOP(2)) \
  X(FieldSelFct, WOV_PROC_HEAD, L("  return [fieldSel {"), I(2), L("} $nodeList]\n}"))       \
  X(ConditionFct, WOV_PROC_HEAD, L("  return [filterType "), Step{WORD, 2, nullptr},         \
    L(" $nodeList]\n}"))                                                                      \
  X(SubTreeConditionStringFct, WOV_PROC_HEAD, L("  return [filterSubtree "),                 \
    Step{WORD, 2, nullptr}, L(" $nodeList]\n}"))                                              \
  X(Including, L("INCLUDING "), I(1))

#define WOV_DEFINE(Name, ...)                                 \
  static const Step k##Name[] = {__VA_ARGS__};                \
  static void _PrWov##Name(WovNode n) { printTree(n); }
WOV_COMPOSITES(WOV_DEFINE)
#undef WOV_DEFINE

namespace {
const Template kTemplates[] = {
#define WOV_ENTRY(Name, ...) {_PrWov##Name, k##Name, k##Name + sizeof k##Name / sizeof k##Name[0]},
    WOV_COMPOSITES(WOV_ENTRY)
#undef WOV_ENTRY
};

const Template *templateOf(_WovPrinter p) {
  for (const Template &t : kTemplates)
    if (t.printer == p) return &t;
  return nullptr;
}
}  // namespace

static WovNode intLeaf(_WovPrinter printer, int v) {
  WovNode n = newNode(printer);
  n->p1.i = v;
  return n;
}
static WovNode textLeaf(_WovPrinter printer, const char *text) {
  WovNode n = newNode(printer);
  n->p1.s = text;
  return n;
}
WovNode WovId(int index) { return intLeaf(_PrWovId, index); }
WovNode WovAsIs(const char *text) { return textLeaf(_PrWovAsIs, text); }
WovNode WovNumb(int v) { return intLeaf(_PrWovNumb, v); }
WovNode WovCString(const char *text) { return textLeaf(_PrWovCString, text); }
WovNode WovCChar(int c) { return intLeaf(_PrWovCChar, c); }
WovNode WovPString(const char *text) { return textLeaf(_PrWovPString, text); }
WovNode WovSeq(WovNode a, WovNode b) {
  if (a == _WovNULL && b == _WovNULL) return _WovNULL;
  return node2(_PrWovSeq, a, b);
}
WovNode WovCommaSeq(WovNode a, WovNode b) {
  if (a == _WovNULL && b == _WovNULL) return _WovNULL;
  return node2(_PrWovCommaSeq, a, b);
}
WovNode WovEol(WovNode a) { return node1(_PrWovEol, a); }

// ---------------------------------------------------------------- templates of the path compiler
static _WovNodeStruct _swovEmptyName = {_PrWovEmptyName, {nullptr}, {nullptr}, {nullptr}};

WovNode WovFrame(WovNode name, WovNode body) { return node2(_PrWovFrame, name, body); }
WovNode WovDoubleNewlineSeq(WovNode a, WovNode b) {
  if (a == _WovNULL && b == _WovNULL) return _WovNULL;
  return node2(_PrWovDoubleNewlineSeq, a, b);
}
WovNode WovEmptyName() { return &_swovEmptyName; }
WovNode WovAltName(WovNode a, WovNode b) { return node2(_PrWovAltName, a, b); }
WovNode WovConcatName(WovNode a, WovNode b) { return node2(_PrWovConcatName, a, b); }
WovNode WovRepName(WovNode a) { return node1(_PrWovRepName, a); }
WovNode WovNonOptRepName(WovNode a) { return node1(_PrWovNonOptRepName, a); }
WovNode WovFieldSelName(WovNode a) { return node1(_PrWovFieldSelName, a); }
WovNode WovConditionName(WovNode a) { return node1(_PrWovConditionName, a); }
WovNode WovAltFct(WovNode name, WovNode first, WovNode second) {
  return node3(_PrWovAltFct, name, first, second);
}
WovNode WovConcatFct(WovNode name, WovNode first, WovNode second) {
  return node3(_PrWovConcatFct, name, first, second);
}
WovNode WovRepFct(WovNode name, WovNode sel) { return node2(_PrWovRepFct, name, sel); }
WovNode WovNonOptRepFct(WovNode name, WovNode sel) { return node2(_PrWovNonOptRepFct, name, sel); }
WovNode WovFieldSelFct(WovNode name, WovNode field) { return node2(_PrWovFieldSelFct, name, field); }
WovNode WovConditionFct(WovNode name, WovNode type) { return node2(_PrWovConditionFct, name, type); }
WovNode WovSubTreeConditionStringFct(WovNode name, WovNode object) {
  return node2(_PrWovSubTreeConditionStringFct, name, object);
}
WovNode WovIncluding(WovNode a) { return node1(_PrWovIncluding, a); }
