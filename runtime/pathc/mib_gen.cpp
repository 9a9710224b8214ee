// Typed properties of pathc's definition-table keys: one int property.
#include "runtime/pathc/pathc.h"

// Gives definition-table keys integer properties by forwarding to the rt templates, and copies
// keys.
int Getint(int prop, DefTableKey key, int deflt) { return rt::GetProp<int>(prop, key, deflt); }

void Setint(int prop, DefTableKey key, int add, int replace) {
  rt::SetProp<int>(prop, key, add, replace);
}

void Resetint(int prop, DefTableKey key, int val) { rt::ResetProp<int>(prop, key, val); }

// Copies property 1 alone, the one whose elements the cast may treat as int; a further property
// needs its own branch.
DefTableKey CloneKey(DefTableKey key) {
  if (!key) return nullptr;
  DefTableKey k = NewKey();
  rt::forEachProp(key, [k](int selector, PropElt* e) {
    if (selector == 1) Resetint(1, k, reinterpret_cast<rt::TypedElt<int>*>(e)->PropVal);
  });
  return k;
}

void* SaveModuleMibgen() { return nullptr; }
void RestoreModuleMibgen(void*) {}
