// Output templates: the node store, the output objects, the interpreter that
// prints a template row with its arguments, the literal printers and the
// indentation. Free of Tcl: pathc prints through it as well as the editor.
// How to use it is written down in runtime/templates/TEMPLATES.md.
#ifndef WM_RUNTIME_TEMPLATES_WOV_H
#define WM_RUNTIME_TEMPLATES_WOV_H

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string>

// ---------------------------------------------------------------- rows and nodes
struct _WovNodeStruct;
typedef _WovNodeStruct* WovNode;

// One template: a row of a template table. `types` holds one letter per
// argument ($1, $2, ...):
//   n  a template node            t  a text, printed unchanged
//   i  an int, through the int printer
//   c  a text as a C literal      p  a text as a Pascal literal
//   h  an int as a C character literal
//   d  an int: a string-table index, its text printed unchanged
// `text` is the template's text in the notation of runtime/templates/TEMPLATES.md.
struct WovTemplate {
  const char* name;              // the template's own name, without the leading Wov
  const char* types;             // the argument letters
  unsigned flags;                // WOV_NULLCUT
  const char* text;              // the notation
  mutable const void* compiled;  // the steps, made on first use
};

// The constructor returns _WovNULL when every argument is _WovNULL.
constexpr unsigned WOV_NULLCUT = 1;

union WovArg {
  WovNode n;
  const char* s;
  int i;
  WovArg(WovNode node) : n(node) {}
  WovArg(const char* text) : s(text) {}
  WovArg(int value) : i(value) {}
};

struct _WovNodeStruct {
  const WovTemplate* row;
  WovArg arg[1];  // as many as the row has arguments
};

extern _WovNodeStruct _WovNULLNode;
#define _WovNULL (&_WovNULLNode)

// A failure of the output (a file that cannot be opened or written); the
// editor reports it as the error of the command that started the run.
class WovError : public std::runtime_error {
 public:
  explicit WovError(const std::string& what) : std::runtime_error(what) {}
};

// ---------------------------------------------------------------- node stores
// An arena of template nodes. The global store holds the nodes of the
// constructors; a builder that wants its nodes apart (the tree layout) keeps
// a store of its own and makes its nodes with wovMakeIn.
class WovStore {
 public:
  WovStore();
  ~WovStore();
  WovStore(const WovStore&) = delete;
  WovStore& operator=(const WovStore&) = delete;
  void* alloc(size_t bytes);
  // A copy of the text that lives as long as the store's nodes.
  const char* keep(const char* text, size_t len);
  const char* keep(const std::string& text) { return keep(text.data(), text.size()); }
  // Releases every node and text made since the store began or was freed.
  void free();
  // Bytes the store holds at the moment (chunks included).
  size_t bytesUsed() const;

 private:
  struct Impl;
  Impl* impl_;
};

WovStore& wovGlobalStore();
// Frees the global store: every node made by the constructors is gone.
void WovFree();

// A node of the row with the arguments (checked against the row's letters:
// a wrong count throws std::logic_error). A row without arguments gives its
// one static node; a WOV_NULLCUT row gives _WovNULL for all-empty arguments.
WovNode wovMake(const WovTemplate& row, std::initializer_list<WovArg> args);
WovNode wovMakeIn(WovStore& store, const WovTemplate& row, std::initializer_list<WovArg> args);
// Checks the row's notation and makes its steps; throws std::logic_error
// naming the row on a fault. wovMake calls it on first use.
void wovCompile(const WovTemplate& row);

// The argument letters a C++ argument type can fill.
template <class T>
struct WovArgKind;
template <>
struct WovArgKind<WovNode> {
  static constexpr const char* letters = "n";
};
template <>
struct WovArgKind<const char*> {
  static constexpr const char* letters = "tcp";
};
template <>
struct WovArgKind<char*> {
  static constexpr const char* letters = "tcp";
};
template <>
struct WovArgKind<int> {
  static constexpr const char* letters = "ihd";
};

constexpr bool wovLetterIn(char c, const char* set) {
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}
// True when the argument types fit the row's letters one by one.
template <class... A>
constexpr bool wovSignatureIs(const char* types) {
  const char* sets[] = {WovArgKind<A>::letters..., nullptr};
  int i = 0;
  for (; sets[i]; ++i)
    if (!types[i] || !wovLetterIn(types[i], sets[i])) return false;
  return types[i] == '\0';
}

// The constructor of a table row: WOV_CONSTRUCTOR(WebPage, row, "nnnnnn")
// defines WovWebPage(...) taking the row's arguments in order.
#define WOV_CONSTRUCTOR(Name, rowExpr, types)                              \
  template <class... A>                                                    \
  inline WovNode Wov##Name(A... a) {                                       \
    static_assert(wovSignatureIs<A...>(types),                             \
                  "Wov" #Name ": the arguments do not fit \"" types "\""); \
    return wovMake(rowExpr, {WovArg(a)...});                               \
  }

// ---------------------------------------------------------------- output objects
struct WovOutput;
struct WovOutput {
  void (*printString)(WovOutput*, const char*);
  void (*printInt)(WovOutput*, int);
  void (*printLong)(WovOutput*, long);
  void (*printShort)(WovOutput*, short);
  void (*printChar)(WovOutput*, char);
  void (*printFloat)(WovOutput*, float);
  void (*printDouble)(WovOutput*, double);
  void* state;
};
typedef void (*WovStringPrinter)(WovOutput*, const char*);

// The output every printer writes through; set by WovProcess.
extern WovOutput* WovCurrentOutput;

// A new output object with the string printer and the default printers
// for the other kinds (each formats into a buffer and calls printString).
WovOutput* WovNewOutput(void* state, WovStringPrinter printString);
void WovFreeOutput(WovOutput* out);

// Prints the tree (null: nothing) through the output; returns the root.
WovNode WovProcess(WovOutput* out, WovNode root);
// Into an open stream. A null stream is a fault (pathc: "ERROR: WovOutFPtr:
// output file not open." and exit 1; the editor: WovError).
WovNode WovOutFPtr(FILE* fp, WovNode root);
WovNode WovOut(WovNode root);  // standard output
// Into a file: WovOutFile (runtime/templates/wovOutFile.h), the editor's.

// The fault of an output, named by the function that met it: in the
// editor (rt::FatalMode::Throw) a WovError of the text, in pathc the
// report "ERROR: <function>: <text>." on standard error and exit status 1.
[[noreturn]] void WovOutputFault(const char* function, const std::string& what);
// The printed text, owned by the string arena until WovOutStringReset.
const char* WovOutString(WovNode root);
void WovOutStringReset();
// The printed text as a std::string (no arena involved).
std::string wovText(WovNode root);

// The number printers: format into the module buffer, then printString.
void _WovPrintInt(WovOutput* out, int v);
void _WovPrintLong(WovOutput* out, long v);
void _WovPrintDouble(WovOutput* out, double v);
void _WovPrintChar(WovOutput* out, char v);

// ---------------------------------------------------------------- literal printers
void CWovOutstr(WovOutput* out, const char* s);
void CWovOutchar(WovOutput* out, int c);
void PWovOutstr(WovOutput* out, const char* s);
void WovOutId(WovOutput* out, int index);

// Text filters of the notation (%D, %S, %C, %H, %W, %B): the text as it may
// stand inside a PHP double-quoted literal ( \ " $ escaped), a single-quoted
// one ( \ ' escaped), a PHP line comment (line ends as blanks, "?>" broken),
// in HTML (& < > " ' as entities), and as one Tcl word (bare where nothing is
// special, else in braces where braces hold it, else with backslashes) or
// a braced Tcl word (braces whenever they hold it).
std::string wovPhpDoubleQuoted(const std::string& s);
std::string wovPhpSingleQuoted(const std::string& s);
std::string wovPhpComment(const std::string& s);
std::string wovHtml(const std::string& s);
std::string wovTclWord(const std::string& s);
std::string wovTclBracedWord(const std::string& s);

// ---------------------------------------------------------------- indentation
int IndentSetStep(int step);
void IndentIncr();
void IndentDecr();
void IndentNewLine(WovOutput* out);
int wovIndentation();  // the current indentation (for tests)

// ---------------------------------------------------------------- string-table concatenation
char* CsmConcat(const char* a, const char* b);
int CsmConcatStore(const char* a, const char* b);

// ---------------------------------------------------------------- on a stream
// The literal and number printers above, writing to a stream (pathc's
// generated code).
void CWovOutstr(FILE* fp, const char* s);
void CWovOutchar(FILE* fp, int c);
void PWovOutstr(FILE* fp, const char* s);
void WovOutId(FILE* fp, int index);
void _WovPrintInt(FILE* fp, int v);
void _WovPrintLong(FILE* fp, long v);
void _WovPrintDouble(FILE* fp, double v);
void _WovPrintChar(FILE* fp, char v);

// Writes s to fp as one Tcl word: bare when nothing in it is special to
// Tcl, in braces when braces can hold it, else with backslashes.
void TclWordOut(FILE* fp, const char* s, size_t len);
// Writes s to fp as a braced Tcl word whenever braces can hold it (always
// braces, even for a plain text), else with backslashes.
void TclBracedWordOut(FILE* fp, const char* s, size_t len);

// ---------------------------------------------------------------- predefined templates
// The leaves and sequences that every table builds on: their rows
// (runtime/templates/basicTemplates.def) and their constructors.
#define WOV_BASIC(Name, types, flags, text) extern const WovTemplate kWov##Name;
#include "runtime/templates/basicTemplates.def"
WovNode WovEol(WovNode a);
WovNode WovId(int index);
WovNode WovAsIs(const char* text);
WovNode WovNumb(int n);
WovNode WovCString(const char* text);
WovNode WovCChar(int c);
WovNode WovPString(const char* text);
WovNode WovSeq(WovNode a, WovNode b);
WovNode WovCommaSeq(WovNode a, WovNode b);

#endif
