// The string table: texts stored once, handed out by int index. Index 0 is
// always the empty text; the first stored text gets index 1.
#ifndef WM_RUNTIME_CSM_H
#define WM_RUNTIME_CSM_H

#include <cstdio>
#include <obstack.h>

extern struct obstack Csm_obstk;  // the texts (no alignment between them)
extern char** strng;              // the index array; re-read after every stostr
extern int numstr;                // number of texts stored
extern char* CsmStrPtr;           // a text finished in Csm_obstk by a scanner

// Stores the l bytes at c (copied with a NUL, unless c == CsmStrPtr) and
// returns the new index. Equal texts get different indices.
int stostr(const char* c, int l);

// The two-character escape of c in a C literal (\b \t \n \f \r \" \\), or
// null for a character without one: the escapes of prtstcon, of the C
// literals the templates print and of the path translator's messages.
const char* cShortEscape(unsigned char c);
// Prints p with C escapes.
void prtstcon(FILE* d, const char* p);
// Dumps the whole table.
void dmpstr(FILE* d);

void* SaveModuleCsm();
void RestoreModuleCsm(void* base);

#endif
