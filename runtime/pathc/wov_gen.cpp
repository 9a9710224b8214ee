// pathc's output templates: the node store, the predefined templates, the
// templates of the generated Tcl text and the output functions.
#include <cstdlib>
#include <cstring>
#include <string>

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

static inline void pr(WovNode n) {
  if (n) n->_print(n);
}
static inline void lit(const char *s) { fputs(s, f); }

// The text that a subtree prints, for the templates that have to look at
// the whole of an insertion before they can quote it.
static std::string rendered(WovNode n) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *mem = open_memstream(&buf, &len);
  if (!mem) {
    fputs("memory exhausted\n", stderr);
    exit(1);
  }
  FILE *saved = f;
  f = mem;
  pr(n);
  f = saved;
  fclose(mem);
  std::string s(buf, len);
  free(buf);
  return s;
}

// An insertion printed as one Tcl word in braces (a procedure name).
static void braced(WovNode n) {
  std::string s = rendered(n);
  TclBracedWordOut(f, s.data(), s.size());
}

// An insertion printed as one Tcl word, quoted only where needed (a
// condition handed to a procedure as data).
static void word(WovNode n) {
  std::string s = rendered(n);
  TclWordOut(f, s.data(), s.size());
}

// ---------------------------------------------------------------- output functions
WovNode WovProcess(FILE *fp, WovNode t) {
  f = fp;
  pr(t);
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
static void _PrWovSeq(WovNode n) {
  pr(n->p1.n);
  pr(n->p2.n);
}
static void _PrWovCommaSeq(WovNode n) {
  pr(n->p1.n);
  if (n->p1.n != _WovNULL && n->p2.n != _WovNULL) lit(", ");
  pr(n->p2.n);
}
static void _PrWovEol(WovNode n) {
  pr(n->p1.n);
  lit("\n");
}

WovNode WovId(int index) {
  WovNode n = newNode(_PrWovId);
  n->p1.i = index;
  return n;
}
WovNode WovAsIs(const char *text) {
  WovNode n = newNode(_PrWovAsIs);
  n->p1.s = text;
  return n;
}
WovNode WovNumb(int v) {
  WovNode n = newNode(_PrWovNumb);
  n->p1.i = v;
  return n;
}
WovNode WovCString(const char *text) {
  WovNode n = newNode(_PrWovCString);
  n->p1.s = text;
  return n;
}
WovNode WovCChar(int c) {
  WovNode n = newNode(_PrWovCChar);
  n->p1.i = c;
  return n;
}
WovNode WovPString(const char *text) {
  WovNode n = newNode(_PrWovPString);
  n->p1.s = text;
  return n;
}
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
// Procedure names always stand in braces; a condition passed to filterType
// or filterSubtree is one Tcl word that reaches the procedure as data.
static const char kLoop[] =
    "  while 1 {\n"
    "    set len [llength $nodeList]\n"
    "    set nodeList [union $nodeList [";
static const char kLoopEnd[] =
    " $nodeList]]\n"
    "    if [llength $nodeList]==$len {\n"
    "      return $nodeList\n"
    "    }\n"
    "  }\n"
    "}";

static void _PrWovFrame(WovNode n) {
  lit("set mainFct ");
  braced(n->p1.n);
  lit("\n\n");
  pr(n->p2.n);
  lit("\n");
}
static void _PrWovDoubleNewlineSeq(WovNode n) {
  pr(n->p1.n);
  if (n->p1.n != _WovNULL && n->p2.n != _WovNULL) lit("\n\n");
  pr(n->p2.n);
}
static void _PrWovEmptyName(WovNode) { lit("EPS"); }
static void _PrWovAltName(WovNode n) {
  lit("(");
  pr(n->p1.n);
  lit("|");
  pr(n->p2.n);
  lit(")");
}
static void _PrWovConcatName(WovNode n) {
  lit("(");
  pr(n->p1.n);
  pr(n->p2.n);
  lit(")");
}
static void _PrWovRepName(WovNode n) {
  lit("(");
  pr(n->p1.n);
  lit(")*");
}
static void _PrWovNonOptRepName(WovNode n) {
  lit("(");
  pr(n->p1.n);
  lit(")+");
}
static void _PrWovFieldSelName(WovNode n) {
  lit(".");
  pr(n->p1.n);
}
static void _PrWovConditionName(WovNode n) {
  lit("[");
  pr(n->p1.n);
  lit("]");
}
static void procHead(WovNode name) {
  lit("proc ");
  braced(name);
  lit(" {nodeList} {\n");
}
static void _PrWovAltFct(WovNode n) {
  procHead(n->p1.n);
  lit("  return [union [");
  braced(n->p2.n);
  lit(" $nodeList] [");
  braced(n->p3.n);
  lit(" $nodeList]]\n}");
}
static void _PrWovConcatFct(WovNode n) {
  procHead(n->p1.n);
  lit("  return [");
  braced(n->p3.n);
  lit(" [");
  braced(n->p2.n);
  lit(" $nodeList]]\n}");
}
static void _PrWovRepFct(WovNode n) {
  procHead(n->p1.n);
  lit(kLoop);
  braced(n->p2.n);
  lit(kLoopEnd);
}
static void _PrWovNonOptRepFct(WovNode n) {
  procHead(n->p1.n);
  lit("  set nodeList [");
  braced(n->p2.n);
  lit(" $nodeList]\n");
  lit(kLoop);
  braced(n->p2.n);
  lit(kLoopEnd);
}
static void _PrWovFieldSelFct(WovNode n) {
  procHead(n->p1.n);
  lit("  return [fieldSel {");
  pr(n->p2.n);
  lit("} $nodeList]\n}");
}
static void _PrWovConditionFct(WovNode n) {
  procHead(n->p1.n);
  lit("  return [filterType ");
  word(n->p2.n);
  lit(" $nodeList]\n}");
}
static void _PrWovSubTreeConditionStringFct(WovNode n) {
  procHead(n->p1.n);
  lit("  return [filterSubtree ");
  word(n->p2.n);
  lit(" $nodeList]\n}");
}
static void _PrWovIncluding(WovNode n) {
  lit("INCLUDING ");
  pr(n->p1.n);
}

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
