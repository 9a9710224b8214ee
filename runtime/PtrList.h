// The generic module of singly linked pointer lists. One instantiation per
// element type, made with WM_PTRLIST(Base, ElemType): it defines the list
// type Base##List, its cell _##Base##LE, the storage pointer Base##ListSpace
// and the nineteen operations Cons##Base##List ... Sum##Base##List, all
// inline, with the instantiation's name in every operation and message.
//
// Cells live on the instantiation's own obstack, released at once by
// Finl##Base##List. While a processor run is in progress (rt::RunScope of the
// frame) cells are taken from that run's tree store instead, so the lists a
// run makes are released together with its tree and nothing grows from run
// to run. Cells are never freed one by one. All walks are loops.
#ifndef WM_RUNTIME_PTRLIST_H
#define WM_RUNTIME_PTRLIST_H

#include <cstddef>
#include <obstack.h>

#include "runtime/fatal.h"
#include "runtime/treestore.h"

namespace rt {

// Storage record of an instantiation.
struct ListSpace {
  struct obstack space;
  // Address of the empty object finished before the first cell. listFinl frees back to it, so it
  // has to be taken anew after each release.
  void* baseptr;
};

// Reports a DEADLY failure of a list operation (never returns).
[[noreturn]] void listFail(const char* text);
// A new cell of `size` bytes: from the run's tree store during a run, else
// from *sp (created on first use; `nospace` is the report when that fails).
void* listCellAlloc(ListSpace** sp, std::size_t size, const char* nospace);
// Does nothing for a null sp, the state before the first cell is taken from the obstack.
// Afterwards no list may be used that still runs through a cell of this obstack.
void listFinl(ListSpace* sp);

// A null pointer is the empty list. Lists may share their tails, since lCons and lApp link cells
// that already exist, so a change to a shared cell shows in every list that runs through it.
template <class E>
struct LE {
  E head;
  LE* tail;
};

// Puts a new cell in front of l and leaves the cells of l alone, so l stays usable as a list of
// its own. The head is assigned into raw storage and no destructor runs later, which suits plain
// values such as pointers.
template <class E>
LE<E>* lCons(ListSpace** sp, const char* nospace, E e, LE<E>* l) {
  LE<E>* c = static_cast<LE<E>*>(listCellAlloc(sp, sizeof(LE<E>), nospace));
  c->head = e;
  c->tail = l;
  return c;
}

// Walks the whole list on each call, so a loop should not ask for the length in its condition. The
// list must end in null: a cycle would keep the walk going forever.
template <class E>
int lLength(LE<E>* l) {
  int n = 0;
  for (; l; l = l->tail) ++n;
  return n;
}

// Makes a new list of the results of f and leaves l unchanged. f is called once per element, from
// first to last, and its result must again be of type E. Both the Copy and the Map operation end
// here.
template <class E, class F>
LE<E>* lMap(ListSpace** sp, const char* nospace, LE<E>* l, F f) {
  // slot points at the pointer the next cell belongs in, first res and then the tail of the newest
  // cell. The order is thus kept without a reversal or a case for the first cell.
  LE<E>*res = nullptr, **slot = &res;
  for (; l; l = l->tail) {
    *slot = lCons<E>(sp, nospace, f(l->head), nullptr);
    slot = &(*slot)->tail;
  }
  return res;
}

// Copies the cells of l1 and hangs l2 itself behind them: for [1, 2] and [3] two cells are made
// and the cell of 3 is shared. If one list is empty the other is returned uncopied, so a later
// change in place to the result may also change an argument.
template <class E>
LE<E>* lApp(ListSpace** sp, const char* nospace, LE<E>* l1, LE<E>* l2) {
  if (!l1) return l2;
  if (!l2) return l1;
  LE<E>*res = nullptr, **slot = &res;
  for (; l1; l1 = l1->tail) {
    *slot = lCons<E>(sp, nospace, l1->head, nullptr);
    slot = &(*slot)->tail;
  }
  *slot = l2;
  return res;
}

// Changes l in place, unlike lApp: its last cell gets the new tail, so every list that shares that
// cell grows as well. The result has to be kept, because for an empty l the new cell is the whole
// list. Each call walks to the end; the RefEnd operations avoid that.
template <class E>
LE<E>* lAppEl(ListSpace** sp, const char* nospace, LE<E>* l, E e) {
  LE<E>* c = lCons<E>(sp, nospace, e, nullptr);
  if (!l) return c;
  LE<E>* last = l;
  while (last->tail) last = last->tail;
  last->tail = c;
  return l;
}

// Links e into l in place, where l must be ascending by fcmp. The walk passes only elements
// smaller than e, so e lands in front of its equals: a new 2 goes into [1, 2, 3] before the old 2.
template <class E, class C>
LE<E>* lOrderedInsert(ListSpace** sp, const char* nospace, LE<E>* l, E e, C fcmp) {
  // slot starts at the parameter l itself. An insertion at the front or into an empty list
  // therefore changes l, and returning it hands the caller the new first cell.
  LE<E>** slot = &l;
  while (*slot && fcmp(e, (*slot)->head) > 0) slot = &(*slot)->tail;
  *slot = lCons<E>(sp, nospace, e, *slot);
  return l;
}

// Only a result of zero counts as a match, so the list need not be ordered and fcmp need not
// define an order. The searched value is always the first argument of fcmp.
template <class E, class C>
int lElemIn(E e, LE<E>* l, C fcmp) {
  for (; l; l = l->tail)
    if (fcmp(e, l->head) == 0) return 1;
  return 0;
}

// Works like lOrderedInsert but returns l unchanged when an equal element stands at the place
// found. That finds duplicates only in an ascending list: adding 1 to [3, 1] stops at 3 and gives
// [1, 3, 1].
template <class E, class C>
LE<E>* lAddToOrderedSet(ListSpace** sp, const char* nospace, E e, LE<E>* l, C fcmp) {
  LE<E>** slot = &l;
  int r = 1;
  while (*slot && (r = fcmp(e, (*slot)->head)) > 0) slot = &(*slot)->tail;
  // If the walk stopped at a cell, r is the comparison with that very cell. At the end of the list
  // r is left over from an earlier cell or is the initial 1, so *slot must be tested as well.
  if (*slot && r == 0) return l;
  *slot = lCons<E>(sp, nospace, e, *slot);
  return l;
}

// Compares pairwise, moving past each compared pair, while both lists have
// cells and the pairs are equal; then the longer list is the greater, and
// otherwise the last comparison decides ([1, 5] is greater than [2]).
template <class E, class C>
int lComp(LE<E>* l1, LE<E>* l2, C fcmp) {
  int r = 0;
  while (l1 && l2) {
    // Both lists step on before the break, so what counts is whether cells are left behind the
    // differing pair. For [1, 5] and [2], r is negative, but only l1 has a cell left and the
    // result is 1. For [1, 5] and [2, 3] both have one left and r decides.
    r = fcmp(l1->head, l2->head);
    l1 = l1->tail;
    l2 = l2->tail;
    if (r != 0) break;
  }
  if (l1 && !l2) return 1;
  if (l2 && !l1) return -1;
  return r;
}

}  // namespace rt

// Use it at namespace scope; a type with a comma outside parentheses needs a typedef first.
// Positions in IthElem count from 1, and a position outside the list is fatal, as is Head of an
// empty list, while Tail of one gives null. RefEndCons and RefEndApp write to the pointer at addr
// and return the address of the new last tail, so a list is built in order by passing each result
// on to the next call. What *addr pointed to before is overwritten, so addr should be the address
// of a null end.
#define WM_PTRLIST(Base, Elem)                                                                     \
  typedef Elem Base;                                                                               \
  typedef rt::LE<Base> _##Base##LE;                                                                \
  typedef _##Base##LE* Base##List;                                                                 \
  typedef Base##List* Base##ListPtr;                                                               \
  typedef int (*Base##CmpFctType)(Base, Base);                                                     \
  typedef Base (*Base##MapFct)(Base);                                                              \
  inline rt::ListSpace* Base##ListSpace = nullptr;                                                 \
  inline void Finl##Base##List() { rt::listFinl(Base##ListSpace); }                                \
  inline Base##List Cons##Base##List(Base e, Base##List l) {                                       \
    return rt::lCons<Base>(&Base##ListSpace, "no space for " #Base "List", e, l);                  \
  }                                                                                                \
  inline Base Head##Base##List(Base##List l) {                                                     \
    if (!l) rt::listFail("Head" #Base "List: empty list");                                         \
    return l->head;                                                                                \
  }                                                                                                \
  inline Base##List Tail##Base##List(Base##List l) { return l ? l->tail : nullptr; }               \
  inline int Length##Base##List(Base##List l) { return rt::lLength<Base>(l); }                     \
  inline Base IthElem##Base##List(Base##List l, int i) {                                           \
    if (i < 1) rt::listFail("IthElem" #Base "List: no such element");                              \
    while (l && --i > 0) l = l->tail;                                                              \
    if (!l) rt::listFail("IthElem" #Base "List: no such element");                                 \
    return l->head;                                                                                \
  }                                                                                                \
  inline Base##List Copy##Base##List(Base##List l, Base##MapFct cp) {                              \
    return rt::lMap<Base>(&Base##ListSpace, "no space for " #Base "List", l, cp);                  \
  }                                                                                                \
  inline Base##List App##Base##List(Base##List l1, Base##List l2) {                                \
    return rt::lApp<Base>(&Base##ListSpace, "no space for " #Base "List", l1, l2);                 \
  }                                                                                                \
  inline Base##List AppEl##Base##List(Base##List l, Base e) {                                      \
    return rt::lAppEl<Base>(&Base##ListSpace, "no space for " #Base "List", l, e);                 \
  }                                                                                                \
  inline void InsertAfter##Base##List(Base##List l, Base e) {                                      \
    if (!l) rt::listFail("InserAfter" #Base "List: null list");                                    \
    l->tail = Cons##Base##List(e, l->tail);                                                        \
  }                                                                                                \
  inline Base##List OrderedInsert##Base##List(Base##List l, Base e, Base##CmpFctType fcmp) {       \
    return rt::lOrderedInsert<Base>(&Base##ListSpace, "no space for " #Base "List", l, e, fcmp);   \
  }                                                                                                \
  inline Base##ListPtr RefEndCons##Base##List(Base##ListPtr addr, Base e) {                        \
    if (!addr) rt::listFail("RefEndCons" #Base "List: no " #Base "List ref");                      \
    *addr = Cons##Base##List(e, nullptr);                                                          \
    return &(*addr)->tail;                                                                         \
  }                                                                                                \
  inline Base##ListPtr RefEndApp##Base##List(Base##ListPtr addr, Base##List l) {                   \
    if (!addr) rt::listFail("RefEndApp" #Base "List: no " #Base "List ref");                       \
    if (!l) return addr;                                                                           \
    *addr = l;                                                                                     \
    while (l->tail) l = l->tail;                                                                   \
    return &l->tail;                                                                               \
  }                                                                                                \
  inline int ElemIn##Base##List(Base e, Base##List l, Base##CmpFctType fcmp) {                     \
    return rt::lElemIn<Base>(e, l, fcmp);                                                          \
  }                                                                                                \
  inline Base##List AddToSet##Base##List(Base e, Base##List l, Base##CmpFctType fcmp) {            \
    return ElemIn##Base##List(e, l, fcmp) ? l : Cons##Base##List(e, l);                            \
  }                                                                                                \
  inline Base##List AddToOrderedSet##Base##List(Base e, Base##List l, Base##CmpFctType fcmp) {     \
    return rt::lAddToOrderedSet<Base>(&Base##ListSpace, "no space for " #Base "List", e, l, fcmp); \
  }                                                                                                \
  inline Base##List Map##Base##List(Base##List l, Base##MapFct f) {                                \
    return rt::lMap<Base>(&Base##ListSpace, "no space for " #Base "List", l, f);                   \
  }                                                                                                \
  inline int Comp##Base##List(Base##List l1, Base##List l2, Base##CmpFctType fcmp) {               \
    return rt::lComp<Base>(l1, l2, fcmp);                                                          \
  }                                                                                                \
  template <class A>                                                                               \
  inline A Sum##Base##List(Base##List l, A (*f)(A, Base), A a) {                                   \
    for (; l; l = l->tail) a = f(a, l->head);                                                      \
    return a;                                                                                      \
  }

#endif
