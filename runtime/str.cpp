// Token processors that store a token's text.
#include "runtime/str.h"

#include "runtime/csm.h"

void mkstr(const char* c, int l, int*, int* p) { *p = stostr(c, l); }

void EndOfText(const char*, int, int*, int*) {}
