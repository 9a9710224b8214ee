// Token processors that store a token's text.
#ifndef WM_RUNTIME_STR_H
#define WM_RUNTIME_STR_H

// Stores the l characters at c in the string table and puts the index in *p.
void mkstr(const char* c, int l, int* t, int* p);
// The default end-of-text processor: does nothing.
void EndOfText(const char* c, int l, int* t, int* p);

#endif
