// Saving and restoring obstacks and memory blocks.
#include "runtime/obsave.h"

#include <cstring>

#include "runtime/obstack_setup.h"

namespace {

// Copies an obstack's chunks and control block, or a plain block of memory, into one private
// obstack and writes them back on request. The save functions return a record that the matching
// restore function takes as its base. A restore only reads its record, and nothing here frees the
// private obstack, so records stay usable.
struct chunkelt {
  chunkelt* chunks;
  struct _obstack_chunk* restoreTo;
  char* thisChunk;
  long howBig;
};

struct SaveElement {
  void* mark;
  chunkelt* chunks;
  struct obstack control;
};

struct dataelt {
  void* restoreTo;
  char* data;
  unsigned howBig;
};

struct obstack saveSpace;
bool saveReady = false;

struct obstack* save() {
  if (!saveReady) {
    obstack_init(&saveSpace);
    saveReady = true;
  }
  return &saveSpace;
}

}  // namespace

void* SaveObstack(struct obstack* data, void* mark) {
  struct obstack* s = save();
  chunkelt *list = nullptr, **slot = &list;
  for (struct _obstack_chunk* c = data->chunk; c != nullptr; c = c->prev) {
    chunkelt* e = static_cast<chunkelt*>(obstack_alloc(s, sizeof(chunkelt)));
    e->chunks = nullptr;
    e->restoreTo = c;
    // Counted from the chunk's header, so the copy also carries its link to the previous chunk.
    e->howBig = c->limit - reinterpret_cast<char*>(c);
    e->thisChunk = static_cast<char*>(obstack_copy(s, c, static_cast<int>(e->howBig)));
    *slot = e;
    slot = &e->chunks;
  }
  SaveElement* se = static_cast<SaveElement*>(obstack_alloc(s, sizeof(SaveElement)));
  se->mark = mark;
  se->chunks = list;
  std::memcpy(&se->control, data, sizeof(struct obstack));
  return se;
}

void RestoreObstack(struct obstack* data, void* base) {
  SaveElement* se = static_cast<SaveElement*>(base);
  if (se->mark != nullptr) {
    // Frees the chunks added since the save while the control block still knows them. The mark
    // must lie in the chunk that was current at the save, since the loop below writes to each
    // saved chunk's old address.
    obstack_free(data, se->mark);
    std::memcpy(data, &se->control, sizeof(struct obstack));
    for (chunkelt* e = se->chunks; e != nullptr; e = e->chunks)
      std::memcpy(e->restoreTo, e->thisChunk, static_cast<std::size_t>(e->howBig));
  } else {
    // The position is kept as a distance, as the current chunk may lie elsewhere now: 40 bytes
    // used then gives chunk + 40.
    long offset = se->control.next_free - reinterpret_cast<char*>(se->control.chunk);
    data->next_free = reinterpret_cast<char*>(data->chunk) + offset;
    if (se->chunks != nullptr)
      std::memcpy(data->chunk, se->chunks->thisChunk, static_cast<std::size_t>(se->chunks->howBig));
  }
}

void* SaveData(void* data, unsigned length) {
  struct obstack* s = save();
  dataelt* e = static_cast<dataelt*>(obstack_alloc(s, sizeof(dataelt)));
  e->restoreTo = data;
  e->howBig = length;
  e->data = static_cast<char*>(obstack_copy(s, data, static_cast<int>(length)));
  return e;
}

void RestoreData(void* base) {
  dataelt* e = static_cast<dataelt*>(base);
  std::memcpy(e->restoreTo, e->data, e->howBig);
}
