// The template interpreter: compiles a row's notation into steps once and
// prints any node of any row by walking its steps, on an explicit stack, so
// a long sequence or a deep nest prints in constant depth of the C stack.
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/templates/wov.h"
#include "runtime/fatal.h"
#include "runtime/obstack_setup.h"

namespace {

// A closing mark gets no step of its own: the end of an optional piece lives in the skip field of
// its Optional step, which acts as a conditional jump.
enum class StepKind { Lit, NewLine, Incr, Decr, Optional, Arg, Filter };

struct Step {
  StepKind kind;
  int arg;           // Arg, Filter: the argument index (0-based)
  char filter;       // Filter: D S C H W B
  size_t skip;       // Optional: the index of the first step after the piece
  std::string text;  // Lit
};

// Built once per row and then owned by the row's compiled pointer. Frames of printTree point
// straight into steps, so the vector must not change after wovCompile hands it over.
struct Compiled {
  std::vector<Step> steps;
  int nargs = 0;
  WovNode staticNode = nullptr;  // rows without arguments
};

[[noreturn]] void notationFault(const WovTemplate& row, const std::string& what) {
  throw std::logic_error(std::string("template Wov") + row.name + ": " + what);
}

// Compiles on first use, so making a node and printing one can both rely on it in either order.
const Compiled& compiledOf(const WovTemplate& row) {
  if (!row.compiled) wovCompile(row);
  return *static_cast<const Compiled*>(row.compiled);
}

bool isFilter(char c) { return std::strchr("DSCHWB", c) != nullptr && c != '\0'; }

}  // namespace

// Text gathers in lit until a mark forces it out as a step. The notation "a%[ %1%]b" becomes Lit
// "a", Optional with skip 4, Lit " ", Arg 0, Lit "b": steps 0 to 4, where the skip lands on the
// last.
void wovCompile(const WovTemplate& row) {
  if (row.compiled) return;
  // A notation fault throws from the middle of the work; the unique_ptr then frees the half-built
  // steps and row.compiled stays null.
  std::unique_ptr<Compiled> owned(new Compiled);
  Compiled* c = owned.get();
  c->nargs = static_cast<int>(std::strlen(row.types));
  for (const char* t = row.types; *t; ++t)
    if (!std::strchr("ntichpd", *t))
      notationFault(row, std::string("unknown argument letter ") + *t);
  std::string lit;
  std::vector<size_t> open;
  auto flush = [&]() {
    if (!lit.empty()) c->steps.push_back({StepKind::Lit, 0, 0, 0, lit});
    lit.clear();
  };
  // Turns the digit of a mark into a 0-based index. With one argument, '1' gives 0, while '2'
  // gives 1, which is not below nargs and is refused.
  auto argIndex = [&](char d) {
    if (d < '1' || d > '9' || d - '1' >= c->nargs)
      notationFault(row, std::string("no argument $") + d);
    return d - '1';
  };
  for (const char* p = row.text; *p; ++p) {
    if (*p != '%') {
      lit += *p;
      continue;
    }
    // A text that ends in a lone % gives the terminator here, which reaches the unknown-mark
    // fault; the loop thus never steps past the end of the text.
    char d = *++p;
    if (d == '%') {
      lit += '%';
      continue;
    }
    // Pending text must become a step before the mark is handled, since %] takes steps.size() as
    // its jump target and would otherwise leave the piece's last literal outside it.
    flush();
    switch (d) {
      case 'n':
        c->steps.push_back({StepKind::NewLine, 0, 0, 0, {}});
        break;
      case '+':
        c->steps.push_back({StepKind::Incr, 0, 0, 0, {}});
        break;
      case '-':
        c->steps.push_back({StepKind::Decr, 0, 0, 0, {}});
        break;
      case '[':
        if (!open.empty()) notationFault(row, "nested optional piece");
        open.push_back(c->steps.size());
        c->steps.push_back({StepKind::Optional, 0, 0, 0, {}});
        break;
      case ']':
        if (open.empty()) notationFault(row, "%] without %[");
        c->steps[open.back()].skip = c->steps.size();
        open.pop_back();
        break;
      default:
        if (d >= '1' && d <= '9') {
          c->steps.push_back({StepKind::Arg, argIndex(d), 0, 0, {}});
        } else if (d != '\0' && isFilter(d)) {
          // The digit follows the filter letter. If the text ends there, argIndex refuses the
          // terminator, so the ++p below stays inside the text.
          int k = argIndex(p[1]);
          if (row.types[k] != 'n' && row.types[k] != 't')
            notationFault(row, "a filter takes a node or a text");
          ++p;
          c->steps.push_back({StepKind::Filter, k, d, 0, {}});
        } else {
          notationFault(row, std::string("unknown mark %") + (d ? d : '0'));
        }
    }
  }
  flush();
  if (!open.empty()) notationFault(row, "%[ without %]");
  // A row without arguments always prints the same, so one node serves each use. It comes from new
  // and not from a store, so WovFree leaves it valid.
  if (c->nargs == 0) {
    c->staticNode = new _WovNodeStruct{&row, {WovArg(0)}};
  }
  row.compiled = owned.release();
}

// ---------------------------------------------------------------- node store
struct WovStore::Impl {
  struct obstack obs;
  // An empty object at the bottom of the obstack. Freeing back to it drops whatever was allocated
  // later, yet keeps the obstack usable.
  void* first;
};

WovStore::WovStore() : impl_(new Impl) {
  obstack_init(&impl_->obs);
  impl_->first = obstack_alloc(&impl_->obs, 0);
}

WovStore::~WovStore() {
  // Freeing to null gives back the whole obstack and leaves it uninitialised, which is fine only
  // because impl_ goes next.
  obstack_free(&impl_->obs, nullptr);
  delete impl_;
}

void* WovStore::alloc(size_t bytes) { return obstack_alloc(&impl_->obs, bytes); }

const char* WovStore::keep(const char* text, size_t len) {
  char* copy = static_cast<char*>(obstack_alloc(&impl_->obs, len + 1));
  if (len) std::memcpy(copy, text, len);
  copy[len] = '\0';
  return copy;
}

void WovStore::free() {
  obstack_free(&impl_->obs, impl_->first);
  // The mark was itself released by the line above, so a new one is needed for the next free.
  impl_->first = obstack_alloc(&impl_->obs, 0);
}

size_t WovStore::bytesUsed() const { return obstack_memory_used(&impl_->obs); }

WovStore& wovGlobalStore() {
  // Never destroyed: nodes may be read by whatever runs at exit.
  static WovStore* store = new WovStore;
  return *store;
}

void WovFree() { wovGlobalStore().free(); }

_WovNodeStruct _WovNULLNode = {nullptr, {WovArg(0)}};

WovNode wovMakeIn(WovStore& store, const WovTemplate& row, std::initializer_list<WovArg> args) {
  const Compiled& c = compiledOf(row);
  if (static_cast<int>(args.size()) != c.nargs)
    notationFault(
        row, "takes " + std::to_string(c.nargs) + " arguments, not " + std::to_string(args.size()));
  if (c.staticNode) return c.staticNode;
  // Such a row collapses to the empty node when its arguments are all empty, so emptiness travels
  // upward and can switch off an optional piece in an enclosing row.
  if (row.flags & WOV_NULLCUT) {
    bool allEmpty = true;
    for (const WovArg& a : args) allEmpty = allEmpty && a.n == _WovNULL;
    if (allEmpty) return _WovNULL;
  }
  // The struct already holds one WovArg, so three arguments add room for two more. The size can't
  // be zero here: rows without arguments returned their static node above.
  size_t bytes = sizeof(_WovNodeStruct) + (args.size() - 1) * sizeof(WovArg);
  WovNode n = static_cast<WovNode>(store.alloc(bytes));
  n->row = &row;
  WovArg* slot = n->arg;
  for (const WovArg& a : args) *slot++ = a;
  return n;
}

WovNode wovMake(const WovTemplate& row, std::initializer_list<WovArg> args) {
  return wovMakeIn(wovGlobalStore(), row, args);
}

// ---------------------------------------------------------------- printing
WovOutput* WovCurrentOutput = nullptr;

namespace {

void printTree(WovNode root);

// The text a subtree prints, for the filters (which must see the whole of
// an insertion before they can escape it).
std::string rendered(WovNode n) {
  // wovText points WovCurrentOutput at a temporary output that it frees. Without putting the old
  // one back, on a fault as well, later steps would print through a dead object.
  WovOutput* saved = WovCurrentOutput;
  std::string text;
  try {
    text = wovText(n);
  } catch (...) {
    WovCurrentOutput = saved;
    throw;
  }
  WovCurrentOutput = saved;
  return text;
}

std::string filtered(char filter, const std::string& s) {
  switch (filter) {
    case 'D':
      return wovPhpDoubleQuoted(s);
    case 'S':
      return wovPhpSingleQuoted(s);
    case 'C':
      return wovPhpComment(s);
    case 'H':
      return wovHtml(s);
    case 'W':
      return wovTclWord(s);
    default:
      return wovTclBracedWord(s);
  }
}

// Looks at the node arguments of the whole row, not just those inside the piece: an empty $2 also
// hides a piece that mentions only $1.
bool anyNodeEmpty(WovNode n) {
  for (int k = 0; n->row->types[k]; ++k)
    if (n->row->types[k] == 'n' && n->arg[k].n == _WovNULL) return true;
  return false;
}

// Node arguments don't come here, since printTree descends into them itself. A null text prints as
// nothing for 't' and as an empty pair of quotes for 'c' and 'p'.
void printScalar(WovOutput* out, char letter, const WovArg& a) {
  switch (letter) {
    case 't':
      out->printString(out, a.s ? a.s : "");
      break;
    case 'i':
      out->printInt(out, a.i);
      break;
    case 'c':
      CWovOutstr(out, a.s ? a.s : "");
      break;
    case 'p':
      PWovOutstr(out, a.s ? a.s : "");
      break;
    case 'h':
      CWovOutchar(out, a.i);
      break;
    case 'd':
      WovOutId(out, a.i);
      break;
    default:
      break;
  }
}

// Each frame remembers how far its node's steps have run. An Arg step that holds a node pushes the
// child's frame, and the parent resumes at next once the child's frame is gone.
void printTree(WovNode root) {
  struct Frame {
    WovNode node;
    const Step *next, *begin, *end;
  };
  std::vector<Frame> open;
  auto enter = [&open](WovNode n) {
    // Empty nodes and rows without steps get no frame, so the loop may read *top.next without
    // checking for the end.
    if (!n || n == _WovNULL) return;
    const Compiled& c = compiledOf(*n->row);
    if (!c.steps.empty())
      open.push_back({n, c.steps.data(), c.steps.data(), c.steps.data() + c.steps.size()});
  };
  enter(root);
  while (!open.empty()) {
    // The reference dies as soon as open grows or shrinks, so the node and the last flag are
    // copied out before the step runs.
    Frame& top = open.back();
    const Step& s = *top.next++;
    WovNode n = top.node;
    bool last = top.next == top.end;
    WovOutput* out = WovCurrentOutput;
    switch (s.kind) {
      case StepKind::Lit:
        out->printString(out, s.text.c_str());
        break;
      case StepKind::NewLine:
        IndentNewLine(out);
        break;
      case StepKind::Incr:
        IndentIncr();
        break;
      case StepKind::Decr:
        IndentDecr();
        break;
      case StepKind::Optional:
        if (anyNodeEmpty(n)) {
          top.next = top.begin + s.skip;
          // The jump may land on the end. With four steps and skip 4 nothing remains, and the
          // frame must be popped below instead of read again.
          last = top.next == top.end;
        }
        break;
      case StepKind::Arg: {
        char letter = n->row->types[s.arg];
        if (letter == 'n') {
          WovNode child = n->arg[s.arg].n;
          // A last insertion replaces its frame: right-nested sequences
          // print without growing the stack.
          if (last) open.pop_back();
          enter(child);
          // Skips the pop at the bottom of the loop, which would remove the child's new frame or
          // pop a second time.
          continue;
        }
        printScalar(out, letter, n->arg[s.arg]);
        break;
      }
      case StepKind::Filter: {
        char letter = n->row->types[s.arg];
        // Rendering a node calls wovText and so printTree again: filters nested in filters do use
        // the C stack, one round per level. The indentation is shared, so new lines inside the
        // subtree are indented as in the surrounding print.
        std::string text = letter == 'n' ? rendered(n->arg[s.arg].n)
                                         : std::string(n->arg[s.arg].s ? n->arg[s.arg].s : "");
        std::string esc = filtered(s.filter, text);
        out->printString(out, esc.c_str());
        break;
      }
    }
    if (last) open.pop_back();
  }
}

}  // namespace

// Leaves WovCurrentOutput set to out on return, and doesn't reset the indentation, which carries
// over from one print to the next.
WovNode WovProcess(WovOutput* out, WovNode root) {
  WovCurrentOutput = out;
  if (root) printTree(root);
  return root;
}

// ---------------------------------------------------------------- output objects
namespace {
// Shared by the default printers, so a printString that wants to keep the text must copy it before
// the next number is printed.
char numberBuffer[64];

void defaultInt(WovOutput* o, int v) {
  snprintf(numberBuffer, sizeof numberBuffer, "%d", v);
  o->printString(o, numberBuffer);
}
void defaultLong(WovOutput* o, long v) {
  snprintf(numberBuffer, sizeof numberBuffer, "%ld", v);
  o->printString(o, numberBuffer);
}
void defaultShort(WovOutput* o, short v) {
  snprintf(numberBuffer, sizeof numberBuffer, "%d", static_cast<int>(v));
  o->printString(o, numberBuffer);
}
// Goes through a C string, so a zero character prints nothing here, while fileChar writes the
// byte.
void defaultChar(WovOutput* o, char v) {
  numberBuffer[0] = v;
  numberBuffer[1] = '\0';
  o->printString(o, numberBuffer);
}
void defaultFloat(WovOutput* o, float v) {
  snprintf(numberBuffer, sizeof numberBuffer, "%g", static_cast<double>(v));
  o->printString(o, numberBuffer);
}
// %g keeps six significant digits: 1234567.0 prints as 1.23457e+06.
void defaultDouble(WovOutput* o, double v) {
  snprintf(numberBuffer, sizeof numberBuffer, "%g", v);
  o->printString(o, numberBuffer);
}

FILE* fileOf(WovOutput* o) { return static_cast<FILE*>(o->state); }
void fileString(WovOutput* o, const char* s) { fputs(s, fileOf(o)); }
void fileInt(WovOutput* o, int v) { fprintf(fileOf(o), "%d", v); }
void fileLong(WovOutput* o, long v) { fprintf(fileOf(o), "%ld", v); }
void fileShort(WovOutput* o, short v) { fprintf(fileOf(o), "%d", static_cast<int>(v)); }
void fileChar(WovOutput* o, char v) { putc(v, fileOf(o)); }
void fileFloat(WovOutput* o, float v) { fprintf(fileOf(o), "%g", static_cast<double>(v)); }
void fileDouble(WovOutput* o, double v) { fprintf(fileOf(o), "%g", v); }

}  // namespace

void WovOutputFault(const char* function, const std::string& what) {
  if (rt::fatalMode() == rt::FatalMode::Throw) throw WovError(what);
  fprintf(stderr, "ERROR: %s: %s.\n", function, what.c_str());
  exit(1);
}

// A caller need supply just printString, because the default printers format into text and pass it
// there. Members may be replaced afterwards, as wovText does with printChar. The caller frees the
// object with WovFreeOutput, which leaves state alone.
WovOutput* WovNewOutput(void* state, WovStringPrinter printString) {
  WovOutput* o = new WovOutput;
  o->printString = printString;
  o->printInt = defaultInt;
  o->printLong = defaultLong;
  o->printShort = defaultShort;
  o->printChar = defaultChar;
  o->printFloat = defaultFloat;
  o->printDouble = defaultDouble;
  o->state = state;
  return o;
}

void WovFreeOutput(WovOutput* out) { delete out; }

void _WovPrintInt(WovOutput* out, int v) { defaultInt(out, v); }
void _WovPrintLong(WovOutput* out, long v) { defaultLong(out, v); }
void _WovPrintDouble(WovOutput* out, double v) { defaultDouble(out, v); }
void _WovPrintChar(WovOutput* out, char v) { defaultChar(out, v); }

WovNode WovOutFPtr(FILE* fp, WovNode root) {
  if (!fp) WovOutputFault("WovOutFPtr", "output file not open");
  WovOutput o{fileString, fileInt, fileLong, fileShort, fileChar, fileFloat, fileDouble, fp};
  return WovProcess(&o, root);
}

WovNode WovOut(WovNode root) { return WovOutFPtr(stdout, root); }

namespace {
void appendString(WovOutput* o, const char* s) { static_cast<std::string*>(o->state)->append(s); }
void appendChar(WovOutput* o, char c) { static_cast<std::string*>(o->state)->push_back(c); }

struct StringArena {
  struct obstack obs;
  void* first = nullptr;
};
StringArena stringArena;

// Ignores the output object and grows the arena's one open object, so two prints into the arena
// can't be interleaved.
void arenaString(WovOutput*, const char* s) { obstack_grow(&stringArena.obs, s, std::strlen(s)); }
void arenaChar(WovOutput*, char c) { obstack_1grow(&stringArena.obs, c); }
}  // namespace

std::string wovText(WovNode root) {
  std::string text;
  WovOutput* o = WovNewOutput(&text, appendString);
  o->printChar = appendChar;
  try {
    WovProcess(o, root);
  } catch (...) {
    WovFreeOutput(o);
    throw;
  }
  WovFreeOutput(o);
  return text;
}

// The text belongs to the arena and stays valid until WovOutStringReset, which releases the
// strings of earlier calls together.
const char* WovOutString(WovNode root) {
  if (!stringArena.first) {
    obstack_init(&stringArena.obs);
    stringArena.first = obstack_alloc(&stringArena.obs, 0);
  }
  WovOutput* o = WovNewOutput(nullptr, arenaString);
  o->printChar = arenaChar;
  WovProcess(o, root);
  obstack_1grow(&stringArena.obs, '\0');
  const char* text = static_cast<const char*>(obstack_finish(&stringArena.obs));
  WovFreeOutput(o);
  return text;
}

void WovOutStringReset() {
  if (!stringArena.first) return;
  obstack_free(&stringArena.obs, stringArena.first);
  stringArena.first = obstack_alloc(&stringArena.obs, 0);
}

// ---------------------------------------------------------------- indentation
namespace {
int indentStep = 3;
int indentation = 0;
}  // namespace

int IndentSetStep(int step) { return indentStep = step; }
void IndentIncr() { indentation += indentStep; }
// Takes off the step in force now. After an increase by 3 and IndentSetStep(2), a decrease leaves
// 1, so the step should change only at the outermost level.
void IndentDecr() { indentation -= indentStep; }
int wovIndentation() { return indentation; }
// The indentation is read when the line starts, so a change affects the next new line and not the
// current one. A negative value prints no spaces.
void IndentNewLine(WovOutput* out) {
  out->printChar(out, '\n');
  for (int k = 0; k < indentation; ++k) out->printChar(out, ' ');
}
