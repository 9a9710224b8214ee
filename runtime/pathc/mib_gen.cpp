// Typed properties of pathc's definition-table keys: one int property.
#include "runtime/pathc/pathc.h"

namespace {
struct intElt : PropElt {
  int PropVal;
};
}  // namespace

int Getint(int prop, DefTableKey key, int deflt) {
  PropElt *r = nullptr;
  if (key && find(key, prop, &r, 0)) return static_cast<intElt *>(r)->PropVal;
  return deflt;
}

void Setint(int prop, DefTableKey key, int add, int replace) {
  if (!key) return;
  PropElt *r = nullptr;
  if (find(key, prop, &r, sizeof(intElt)))
    static_cast<intElt *>(r)->PropVal = replace;
  else
    static_cast<intElt *>(r)->PropVal = add;
}

void Resetint(int prop, DefTableKey key, int val) {
  if (!key) return;
  PropElt *r = nullptr;
  find(key, prop, &r, sizeof(intElt));
  static_cast<intElt *>(r)->PropVal = val;
}

DefTableKey CloneKey(DefTableKey key) {
  if (!key) return nullptr;
  DefTableKey k = NewKey();
  for (PropElt *e = key->List; e && e->selector != 0; e = e->next)
    if (e->selector == 1) Resetint(1, k, static_cast<intElt *>(e)->PropVal);
  return k;
}

void *SaveModuleMibgen() { return nullptr; }
void RestoreModuleMibgen(void *) {}
