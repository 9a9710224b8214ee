// The definition table.
#include "runtime/deftbl.h"

#include "runtime/err.h"
#include "runtime/obsave.h"
#include "runtime/obstack_setup.h"

struct obstack DeftblObstack;
namespace {
bool ready = false;
void setUp() {
  if (ready) return;
  obstack_init(&DeftblObstack);
  ready = true;
}

// The elements given back (GiveBackElement), a list per size in words up
// to kSpareWords words, linked through their `next`.
constexpr unsigned kSpareWords = 8;
PropElt* spares[kSpareWords + 1] = {};

// The list of spares of elements of the bytes, null when none is kept.
PropElt** sparesOf(unsigned bytes) {
  if (bytes == 0 || bytes % sizeof(void*) != 0 || bytes / sizeof(void*) > kSpareWords)
    return nullptr;
  return &spares[bytes / sizeof(void*)];
}
}  // namespace

void GiveBackElement(PropElt* e, unsigned bytes) {
  PropElt** list = sparesOf(bytes);
  if (!e || !list) return;
  e->next = *list;
  e->selector = 0;
  *list = e;
}

DefTableKey NewKey() {
  setUp();
  DefTableKey key = static_cast<DefTableKey>(obstack_alloc(&DeftblObstack, sizeof(PropList)));
  if (key == nullptr) rt::deadly("NewKey: memory exhausted", nullptr);
  PropElt* sentinel = static_cast<PropElt*>(obstack_alloc(&DeftblObstack, sizeof(PropElt)));
  if (sentinel == nullptr) rt::deadly("NewKey: memory exhausted", nullptr);
  sentinel->next = nullptr;
  sentinel->selector = 0;
  key->List = sentinel;
  return key;
}

// Walks key's list (descending selectors) while p is below the element's
// selector. Found: *r is the element, result 1. Not found: with add == 0, *r
// is the first element of smaller selector, result 0; with add != 0, a new
// element of add bytes and selector p is linked in before it, *r is the new
// element (the caller fills its value), result 0. The null key gives 0 and
// leaves *r alone.
int find(DefTableKey key, int p, PropElt** r, unsigned add) {
  if (key == nullptr) return 0;
  // The head's List lies where an element's next lies.
  PropElt* pred = reinterpret_cast<PropElt*>(key);
  PropElt* e = key->List;
  while (p < e->selector) {
    pred = e;
    e = e->next;
  }
  *r = e;
  if (e->selector == p) return 1;
  if (add == 0) return 0;
  setUp();
  PropElt* n = nullptr;
  if (PropElt** list = sparesOf(add); list && *list) {
    n = *list;
    *list = n->next;
  } else {
    n = static_cast<PropElt*>(obstack_alloc(&DeftblObstack, add));
  }
  if (n == nullptr) rt::deadly("find: malloc failure", nullptr);
  n->next = e;
  n->selector = p;
  if (pred == reinterpret_cast<PropElt*>(key))
    key->List = n;
  else
    pred->next = n;
  *r = n;
  return 0;
}

void* SaveModuleDeftbl() {
  setUp();
  void* mark = obstack_alloc(&DeftblObstack, 1);
  return SaveObstack(&DeftblObstack, mark);
}

void RestoreModuleDeftbl(void* base) {
  // A spare may lie in what the restore gives back to the obstack.
  for (PropElt*& list : spares) list = nullptr;
  RestoreObstack(&DeftblObstack, base);
}
