// pathc: the path-expression compiler. Declarations shared by its modules
// (command line, scanner, parser, tree, visits and output templates). The
// generator runtime (error reports, string and definition tables, source
// buffer, tree store, node stack) comes in through rt.h.
#ifndef PATHC_PATHC_H
#define PATHC_PATHC_H

#include <cstdio>
#include <obstack.h>

#include "runtime/pathc/rt.h"

#ifndef obstack_chunk_alloc
#include <cstdlib>
#define obstack_chunk_alloc malloc
#define obstack_chunk_free free
#endif

// ---------------------------------------------------------------- tokens
enum {
  TOK_EOF = 1,
  TOK_INCLUDING = 2,
  TOK_IDENT = 3,
  TOK_THIS = 4,
  TOK_BAR = 5,
  TOK_STAR = 6,
  TOK_PLUS = 7,
  TOK_LPAREN = 8,
  TOK_RPAREN = 9,
  TOK_DOT = 10,
  TOK_COND = 11,
  TOK_SUBTREE = 12
};

// ---------------------------------------------------------------- scanner
int qenlex(int* v);
// Brings the scanner back to its start state (next call starts at the text
// start of the current source buffer). Used by tests and the fuzz target.
void ResetScanner();
extern int ResetScan;
extern const char* TokenStart;
extern const char* TokenEnd;

// ---------------------------------------------------------------- CchStr
void lexerr(const char* start, int length, int* code, int* value);
void obstack_cchgrow(struct obstack* obs, int c);
void obstack_octgrow(struct obstack* obs, int c);
void c_mkstr(const char* start, int length, int* code, int* value);
const char* readescape(const char* start, int m);
extern int CharValue;
const char* auxCString(const char* start, int length);
const char* auxCChar(const char* start, int length);
void c_mkchar(const char* start, int length, int* code, int* value);
// The obstack in which escaped message texts are built.
struct obstack* CchMessageObstack();

// ---------------------------------------------------------------- parser
void Zerteiler();
// Drops the parser's state between runs (tests and fuzzing only).
void ResetParser();
// Prepares a further run in the same process (tests and fuzzing only):
// error counts, line number, scanner, parser and tree store back at their
// start. The caller then sets up the source buffer.
void ResetRun();
extern int (*ReparaturHook)(POSITION* pos, int* code, int* value);

// ---------------------------------------------------------------- properties
int Getint(int prop, DefTableKey key, int deflt);
void Setint(int prop, DefTableKey key, int add, int replace);
void Resetint(int prop, DefTableKey key, int val);
DefTableKey CloneKey(DefTableKey key);
void* SaveModuleMibgen();
void RestoreModuleMibgen(void* base);

// ---------------------------------------------------------------- command line
extern DefTableKey InputFile;
extern DefTableKey DAK_InputFile;
extern int error_count;
void ParseCommandLine(int argc, char* argv[]);
void dak_init(int argc, char* argv[]);
void SetFileErr(const char* fmt, int usage);
[[noreturn]] void dak_usage(const char* prog);
void dak_error(const char* option, const char* text);
int dak_string(const char* text);
int dak_atos(const char* text);

// ---------------------------------------------------------------- output templates
// The nodes, the empty node _WovNULL and the engine that prints them are
// those of runtime/templates/wov.h; f is the stream of the last WovProcess.
#include "runtime/templates/wov.h"
extern FILE* f;

// pathc's own: the printing of one stream as its driver uses it.
WovNode WovProcess(FILE* fp, WovNode t);

WovNode WovFrame(WovNode name, WovNode body);
WovNode WovDoubleNewlineSeq(WovNode a, WovNode b);
WovNode WovEmptyName();
WovNode WovAltName(WovNode a, WovNode b);
WovNode WovConcatName(WovNode a, WovNode b);
WovNode WovRepName(WovNode a);
WovNode WovNonOptRepName(WovNode a);
WovNode WovFieldSelName(WovNode a);
WovNode WovConditionName(WovNode a);
WovNode WovAltFct(WovNode name, WovNode first, WovNode second);
WovNode WovConcatFct(WovNode name, WovNode first, WovNode second);
WovNode WovRepFct(WovNode name, WovNode sel);
WovNode WovNonOptRepFct(WovNode name, WovNode sel);
WovNode WovFieldSelFct(WovNode name, WovNode field);
WovNode WovConditionFct(WovNode name, WovNode type);
WovNode WovSubTreeConditionStringFct(WovNode name, WovNode object);
WovNode WovIncluding(WovNode a);

// The text functions on a stream (CWovOutstr, TclWordOut, ...) are the
// output templates' (runtime/templates/wov.h).

// ---------------------------------------------------------------- tree
// The frame (rt.h) gives the node types _TPrule_<n>, the constructors
// Mkrule_<n>, the coercions MkPathExpr, MkSel, MkField, Sym::, Rule::,
// LHSMAP and the tree store, all from pathc_grammar.def.

// ---------------------------------------------------------------- evaluation
void ATTREVAL();
extern WovNode _AVField_code;

#endif
