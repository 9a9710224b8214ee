// Tree stores.
#include "runtime/treestore.h"

#include "runtime/err.h"
#include "runtime/obstack_setup.h"
#include "runtime/treestack.h"

#include <algorithm>
#include <cstdlib>
#include <sanitizer/asan_interface.h>
#include <vector>

namespace rt {

namespace {
TreeStore* runStore = nullptr;
// Every store that has been set up and not destroyed. Made once and never
// destroyed, so that it outlives the stores whatever their order at exit.
std::vector<TreeStore*>& liveStores() {
  static auto* stores = new std::vector<TreeStore*>();
  return *stores;
}
// Alignment of every allocation: enough for any member a node may hold.
constexpr std::size_t kAlign = alignof(std::max_align_t);

// Every chunk starts with a header that tells its size, so that a chunk
// given back can be told to be of the ordinary size (the obstack hands
// back only the address). The obstack's part follows it.
struct ChunkHeader {
  alignas(std::max_align_t) std::size_t size;
};
}  // namespace

void* TreeStore::takeChunk(void* store, long size) {
  TreeStore* self = static_cast<TreeStore*>(store);
  const std::size_t bytes = static_cast<std::size_t>(size);
  ChunkHeader* header = nullptr;
  if (bytes == kChunkSize && self->kept_) {
    KeptChunk* k = self->kept_;
    ASAN_UNPOISON_MEMORY_REGION(k, sizeof(ChunkHeader) + kChunkSize);
    self->kept_ = k->next;
    --self->keptCount_;
    header = reinterpret_cast<ChunkHeader*>(k);
  } else {
    header = static_cast<ChunkHeader*>(std::malloc(sizeof(ChunkHeader) + bytes));
    if (!header) return nullptr;  // the obstack reports it
  }
  header->size = bytes;
  return header + 1;
}

void TreeStore::giveChunk(void* store, void* chunk) {
  TreeStore* self = static_cast<TreeStore*>(store);
  ChunkHeader* header = static_cast<ChunkHeader*>(chunk) - 1;
  if (header->size != kChunkSize || self->keptCount_ >= kMaxKeptChunks) {
    std::free(header);
    return;
  }
  KeptChunk* k = reinterpret_cast<KeptChunk*>(header);
  k->next = self->kept_;
  self->kept_ = k;
  ++self->keptCount_;
  // A node of the released tree read through a stale pointer is a fault
  // that the sanitizer build must still see.
  ASAN_POISON_MEMORY_REGION(k, sizeof(ChunkHeader) + kChunkSize);
}

void TreeStore::dropKeptChunks() {
  while (kept_) {
    KeptChunk* k = kept_;
    ASAN_UNPOISON_MEMORY_REGION(k, sizeof(ChunkHeader) + kChunkSize);
    kept_ = k->next;
    std::free(k);
  }
  keptCount_ = 0;
}

void nodeStackExhausted() { deadly("out of memory for node stack\n", &curpos); }

TreeStore* currentRunStore() { return runStore; }
void setCurrentRunStore(TreeStore* store) { runStore = store; }

void TreeStore::init() {
  if (!ready_) {
    obstack_specify_allocation_with_arg(&space_, kChunkSize, 0, takeChunk, giveChunk, this);
    obstack_alignment_mask(&space_) = kAlign - 1;
    ready_ = true;
    liveStores().push_back(this);
  }
  base_ = obstack_finish(&space_);
}

void TreeStore::release() {
  if (!ready_) return;
  // Newest first, so that a record's members go before what they were
  // made from.
  while (last_) {
    Action* a = last_;
    last_ = a->prev;
    a->fn(a->obj);
  }
  actions_ = 0;
  obstack_free(&space_, base_);
  base_ = obstack_finish(&space_);
}

TreeStore::~TreeStore() {
  if (ready_) {
    release();
    obstack_free(&space_, nullptr);
    dropKeptChunks();
    auto& stores = liveStores();
    stores.erase(std::remove(stores.begin(), stores.end(), this), stores.end());
  }
}

void TreeStore::releaseAll() {
  for (TreeStore* store : liveStores()) store->release();
}

}  // namespace rt
