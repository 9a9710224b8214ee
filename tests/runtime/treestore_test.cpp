// The tree store's chunks: what a release gives back is kept for the next
// run, up to the bound, and the next run takes it again; nothing grows over
// runs, and a stale read of a released tree is still seen by the sanitizer.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/treestore.h"

namespace {

using rt::TreeStore;

// One run's worth of small records: `records` allocations of `size` bytes.
std::vector<char*> fill(TreeStore& store, int records, std::size_t size) {
  std::vector<char*> made;
  for (int i = 0; i < records; ++i) made.push_back(static_cast<char*>(store.alloc(size)));
  return made;
}

TEST(TreeStoreChunks, ReleasedChunksServeTheNextRun) {
  TreeStore store;
  store.init();
  fill(store, 400, 1000);  // some 25 chunks
  EXPECT_EQ(store.keptChunks(), 0u);
  store.release();
  const std::size_t kept = store.keptChunks();
  EXPECT_GT(kept, 20u);
  for (int run = 0; run < 5; ++run) {
    std::vector<char*> made = fill(store, 400, 1000);
    EXPECT_EQ(store.keptChunks(), 0u);                 // all taken again
    for (char* p : made) EXPECT_EQ(p[0] | p[999], 0);  // zeroed as ever
    store.release();
    EXPECT_EQ(store.keptChunks(), kept);  // the same chunks, no more
  }
}

TEST(TreeStoreChunks, KeepsNoMoreThanTheBoundNorLargeChunks) {
  TreeStore store;
  store.init();
  fill(store, 2 * static_cast<int>(TreeStore::kMaxKeptChunks), TreeStore::kChunkSize / 2);
  store.release();
  EXPECT_EQ(store.keptChunks(), TreeStore::kMaxKeptChunks);

  TreeStore large;
  large.init();
  fill(large, 3, 3 * TreeStore::kChunkSize);  // each in a chunk of its own size
  large.release();
  EXPECT_EQ(large.keptChunks(), 0u);
}

TEST(TreeStoreChunks, ReleaseActionsRunBeforeTheChunksAreKept) {
  TreeStore store;
  std::vector<int> order;
  struct Note {
    std::vector<int>* order;
    int id;
  };
  fill(store, 100, 1000);
  for (int i = 0; i < 3; ++i) {
    Note* n = static_cast<Note*>(store.alloc(sizeof(Note)));
    *n = Note{&order, i};
    store.atRelease(
        [](void* o) {
          Note* note = static_cast<Note*>(o);
          note->order->push_back(note->id);
        },
        n);
  }
  store.release();
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(store.pendingActions(), 0u);
}

#ifdef __SANITIZE_ADDRESS__
TEST(TreeStoreChunksDeathTest, StaleReadOfAKeptChunkIsReported) {
  TreeStore store;
  store.init();
  std::vector<char*> made = fill(store, 100, 1000);
  char* late = made.back();  // well past the first chunk
  store.release();
  ASSERT_GT(store.keptChunks(), 0u);
  EXPECT_DEATH(
      {
        volatile char c = *late;
        (void)c;
      },
      "use-after-poison");
}
#endif

}  // namespace
