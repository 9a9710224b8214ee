// The definition table: keys carrying property lists ordered by descending
// property number, each ended by a sentinel of selector 0.
#ifndef WM_RUNTIME_DEFTBL_H
#define WM_RUNTIME_DEFTBL_H

#include <new>
#include <obstack.h>

struct PropElt {
  PropElt* next;
  int selector;
};
// The head lies where an element's `next` lies, so a key serves as the
// predecessor of its first element.
struct PropList {
  PropElt* List;
};
typedef PropList* DefTableKey;

extern struct obstack DeftblObstack;

DefTableKey NewKey();
// Looks up property p of key; see deftbl.cpp for the exact contract.
int find(DefTableKey key, int p, PropElt** r, unsigned add);

// Gives the element of a property taken off its key back to the table: the
// next property of that size any key gets (find) takes it, so that keys
// emptied and filled again run after run take no more of the table, which
// never frees. bytes is what the element was made with (find's add); an
// element of a size the table keeps no spares of stays unused.
void GiveBackElement(PropElt* e, unsigned bytes);

void* SaveModuleDeftbl();
void RestoreModuleDeftbl(void* base);

namespace rt {

// The typed element of a property of type T (what a property module of a
// processor stores for one property type).
template <class T>
struct TypedElt {
  PropElt* next;
  int selector;
  T PropVal;
};

// Get/Set/Reset for a property type T, the scheme every property module
// follows (Getint = GetProp<int> and so on). Values are constructed in place
// on the definition table's obstack the first time a property is created and
// assigned afterwards; they live as long as the table (the whole process).
template <class T>
T GetProp(int p, DefTableKey key, const T& deflt) {
  PropElt* r;
  if (find(key, p, &r, 0)) return reinterpret_cast<TypedElt<T>*>(r)->PropVal;
  return deflt;
}

template <class T>
void SetProp(int p, DefTableKey key, const T& add, const T& replace) {
  if (key == nullptr) return;
  PropElt* r;
  if (find(key, p, &r, sizeof(TypedElt<T>))) {
    reinterpret_cast<TypedElt<T>*>(r)->PropVal = replace;
  } else {
    ::new (static_cast<void*>(&reinterpret_cast<TypedElt<T>*>(r)->PropVal)) T(add);
  }
}

template <class T>
void ResetProp(int p, DefTableKey key, const T& val) {
  SetProp<T>(p, key, val, val);
}

// Calls f(selector, element) for every property of key, in list order
// (descending number), stopping at the sentinel. For CloneKey.
template <class F>
void forEachProp(DefTableKey key, F f) {
  if (key == nullptr) return;
  for (PropElt* e = key->List; e->selector != 0; e = e->next) f(e->selector, e);
}

}  // namespace rt

#endif
