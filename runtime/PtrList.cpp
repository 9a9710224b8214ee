// Storage of the generic pointer lists.
#include "runtime/PtrList.h"

#include <new>

#include "runtime/obstack_setup.h"

namespace rt {

void listFail(const char* text) { deadly(text, nullptr); }

void* listCellAlloc(ListSpace** sp, std::size_t size, const char* nospace) {
  if (TreeStore* run = currentRunStore()) return run->alloc(size);
  if (*sp == nullptr) {
    ListSpace* s = static_cast<ListSpace*>(std::malloc(sizeof(ListSpace)));
    if (s == nullptr) deadly(nospace, nullptr);
    obstack_init(&s->space);
    // An empty object finished right after the set-up marks where the cells start.
    s->baseptr = obstack_finish(&s->space);
    *sp = s;
  }
  return obstack_alloc(&(*sp)->space, size);
}

void listFinl(ListSpace* sp) {
  if (sp == nullptr) return;
  // Freeing back to the mark drops the cells taken since yet keeps the obstack usable; the empty
  // finish then sets the mark for the next round.
  obstack_free(&sp->space, sp->baseptr);
  sp->baseptr = obstack_finish(&sp->space);
}

}  // namespace rt
