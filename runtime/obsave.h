// Copies an obstack's state or a block of memory aside and writes it back
// later.
#ifndef WM_RUNTIME_OBSAVE_H
#define WM_RUNTIME_OBSAVE_H

#include <obstack.h>

void* SaveObstack(struct obstack* data, void* mark);
void RestoreObstack(struct obstack* data, void* base);
void* SaveData(void* data, unsigned length);
void RestoreData(void* base);

#endif
