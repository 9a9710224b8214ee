// The store that a processor's tree lives in: an obstack released all at
// once, plus a chain of release actions registered for records whose members
// own something (the editor's Tcl values, objects a visit made). Releasing
// the store runs the actions newest first and then drops all memory back to
// the base mark. The obstack's chunks that a release gives back are kept for
// the next run (up to a bound) instead of going back to malloc.
#ifndef WM_RUNTIME_TREESTORE_H
#define WM_RUNTIME_TREESTORE_H

#include <cstddef>
#include <cstring>
#include <new>
#include <obstack.h>
#include <type_traits>
#include <utility>

namespace rt {

class TreeStore {
 public:
  TreeStore() = default;
  TreeStore(const TreeStore&) = delete;
  TreeStore& operator=(const TreeStore&) = delete;

  // Sets the obstack up (first use) and marks its base.
  void init();
  // Runs the release actions (newest first), frees back to the base and
  // takes a fresh base. Nothing when never set up.
  void release();
  bool ready() const { return ready_; }

  // size bytes, zeroed, suitably aligned for any node member. Defined here:
  // a run makes its nodes, records and release actions by the hundred
  // thousand, most of a size known where they are made.
  void* alloc(std::size_t size) {
    if (!ready_) init();
    void* p = obstack_alloc(&space_, size);
    std::memset(p, 0, size);
    return p;
  }
  // Registers fn(obj) to run when the store is released.
  void atRelease(void (*fn)(void*), void* obj) {
    Action* a = static_cast<Action*>(alloc(sizeof(Action)));
    a->fn = fn;
    a->obj = obj;
    a->prev = last_;
    last_ = a;
    ++actions_;
  }

  // A T made in the store (zeroed first, then constructed); its destructor
  // runs when the store is released, unless T needs none.
  template <class T, class... A>
  T* make(A&&... args) {
    void* p = alloc(sizeof(T));
    T* obj = ::new (p) T(std::forward<A>(args)...);
    if constexpr (!std::is_trivially_destructible_v<T>) {
      atRelease([](void* o) { static_cast<T*>(o)->~T(); }, obj);
    }
    return obj;
  }

  // The first address the next allocation after a release would use; for
  // tests that memory is reused.
  void* base() const { return base_; }
  std::size_t pendingActions() const { return actions_; }
  // The chunks kept for the next run, and the most that are kept.
  std::size_t keptChunks() const { return keptCount_; }
  static constexpr std::size_t kMaxKeptChunks = 1024;
  // The size of an ordinary chunk (larger objects get a larger one).
  static constexpr std::size_t kChunkSize = 16 * 1024 - 64;
  struct obstack* space() {
    return &space_;
  }

  ~TreeStore();

  // Releases every store that is set up: the last run's trees of all
  // processors. The program calls it when it ends, while the values the
  // trees hold can still give back what they hold (the destructors of the
  // static stores come too late for that).
  static void releaseAll();

 private:
  struct Action {
    void (*fn)(void*);
    void* obj;
    Action* prev;
  };
  // The obstack's chunk functions: a chunk of the ordinary size comes from
  // the kept ones while there are any, and goes back to them while fewer
  // than kMaxKeptChunks are kept; every other goes to malloc and free.
  static void* takeChunk(void* store, long size);
  static void giveChunk(void* store, void* chunk);
  // Frees the kept chunks.
  void dropKeptChunks();
  struct KeptChunk {
    KeptChunk* next;
  };
  KeptChunk* kept_ = nullptr;
  std::size_t keptCount_ = 0;
  struct obstack space_;
  void* base_ = nullptr;
  Action* last_ = nullptr;
  std::size_t actions_ = 0;
  bool ready_ = false;
};

// The store of the processor run in progress (set by a processor's
// RunScope), or null outside runs. The generic pointer lists take their
// cells from it, so that lists made during a run are released with the run's
// tree.
TreeStore* currentRunStore();
void setCurrentRunStore(TreeStore* store);

}  // namespace rt

#endif
