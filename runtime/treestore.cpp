// Tree stores.
#include "runtime/treestore.h"

#include "runtime/err.h"
#include "runtime/obstack_setup.h"
#include "runtime/treestack.h"

#include <algorithm>
#include <vector>

namespace rt {

namespace {
TreeStore *runStore = nullptr;
// Every store that has been set up and not destroyed. Made once and never
// destroyed, so that it outlives the stores whatever their order at exit.
std::vector<TreeStore *> &liveStores() {
  static auto *stores = new std::vector<TreeStore *>();
  return *stores;
}
// Alignment of every allocation: enough for any member a node may hold.
constexpr std::size_t kAlign = alignof(std::max_align_t);
}  // namespace

void nodeStackExhausted() { deadly("out of memory for node stack\n", &curpos); }

TreeStore *currentRunStore() { return runStore; }
void setCurrentRunStore(TreeStore *store) { runStore = store; }

void TreeStore::init() {
  if (!ready_) {
    obstack_init(&space_);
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
    Action *a = last_;
    last_ = a->prev;
    a->fn(a->obj);
  }
  actions_ = 0;
  obstack_free(&space_, base_);
  base_ = obstack_finish(&space_);
}

void *TreeStore::alloc(std::size_t size) {
  if (!ready_) init();
  void *p = obstack_alloc(&space_, size);
  std::memset(p, 0, size);
  return p;
}

void TreeStore::atRelease(void (*fn)(void *), void *obj) {
  Action *a = static_cast<Action *>(alloc(sizeof(Action)));
  a->fn = fn;
  a->obj = obj;
  a->prev = last_;
  last_ = a;
  ++actions_;
}

TreeStore::~TreeStore() {
  if (ready_) {
    release();
    obstack_free(&space_, nullptr);
    auto &stores = liveStores();
    stores.erase(std::remove(stores.begin(), stores.end(), this), stores.end());
  }
}

void TreeStore::releaseAll() {
  for (TreeStore *store : liveStores()) store->release();
}

}  // namespace rt
