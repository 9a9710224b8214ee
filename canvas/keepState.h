// A canvas's state, kept in its record of ::canvasLayer::kept: the tables
// the layer's procedures keep by item and by element, and the drag under
// way (keep.h says what each holds).
#ifndef WM_CANVAS_KEEPSTATE_H
#define WM_CANVAS_KEEPSTATE_H

#include "canvas/keep.h"
#include "canvas/keepBytes.h"

#include <tcl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace canvasKeep {

struct Keep;
struct Record;

// A table of the state by item id (keep.h): the entries in the order put,
// indexed by their ids when first asked for (a drawing puts an entry for
// most of its items, and a click asks for those of one element). An
// entry put again, or dropped, leaves a hole, and the table is made anew
// when the holes outnumber the entries; entries put without a question
// are indexed too once they are many (an id put again holds one).
class ItemTable {
 public:
  struct Entry {
    Tcl_WideInt id = 0;
    Ref value;  // null once dropped or put again
  };
  // The entries, but those dropped or put again (their values null).
  const std::vector<Entry>& entries() {
    if (!indexed) index();
    return all;
  }
  void clear() {
    all.clear();
    live = 0;
    indexed = false;
    slots.clear();
    used = 0;
  }
  void put(Tcl_WideInt id, Tcl_Obj* value) {
    if (indexed) {
      std::size_t at = find(id);
      if (at != none) forget(at);
    }
    all.push_back({id, Ref(value)});
    ++live;
    if (!indexed) {
      if (all.size() >= mostUnindexed) index();
      return;
    }
    if (all.size() > 2 * live + 64 || 2 * (used + 1) > slots.size()) {
      index();
    } else {
      place(all.size() - 1);
    }
  }
  // The entry of the id, null for none.
  Tcl_Obj* get(Tcl_WideInt id) {
    if (!indexed) index();
    std::size_t at = find(id);
    return at == none ? nullptr : all[at].value.get();
  }
  // The entry of the id goes; answers it (held by the caller), null for
  // none.
  bool drop(Tcl_WideInt id, Ref& value) {
    if (!indexed) index();
    std::size_t at = find(id);
    if (at == none) return false;
    value = all[at].value;
    forget(at);
    return true;
  }

 private:
  static constexpr std::size_t mostUnindexed = 4096;
  std::vector<Entry> all;
  std::size_t live = 0;
  // While indexed: an open table of positions in all + 1 (0: free) by id,
  // the entry of an id put last holding its slot.
  bool indexed = false;
  std::vector<std::uint32_t> slots;
  std::size_t used = 0;

  void forget(std::size_t at) {
    all[at].value.reset();
    if (--live == 0) clear();
  }
  std::size_t slotOf(Tcl_WideInt id) const {
    auto hash = static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(hash >> 32) & (slots.size() - 1);
  }
  // The position of the live entry of the id; none for none.
  std::size_t find(Tcl_WideInt id) const {
    if (slots.empty()) return none;
    for (std::size_t s = slotOf(id); slots[s]; s = (s + 1) & (slots.size() - 1)) {
      std::size_t at = slots[s] - 1;
      if (all[at].id == id) return all[at].value.get() ? at : none;
    }
    return none;
  }
  void place(std::size_t at) {
    std::size_t s = slotOf(all[at].id);
    for (; slots[s]; s = (s + 1) & (slots.size() - 1)) {
      std::size_t old = slots[s] - 1;
      if (all[old].id != all[at].id) continue;
      if (all[old].value.get()) forget(old);
      slots[s] = static_cast<std::uint32_t>(at + 1);
      return;
    }
    slots[s] = static_cast<std::uint32_t>(at + 1);
    ++used;
  }
  // Indexes the live entries anew (the holes gone), with room for twice as
  // many.
  void index() {
    std::vector<Entry> kept;
    kept.reserve(live);
    for (Entry& entry : all) {
      if (entry.value.get()) kept.push_back(std::move(entry));
    }
    all.swap(kept);
    std::size_t size = 16;
    while (size < 4 * all.size() + 4) size *= 2;
    slots.assign(size, 0);
    used = 0;
    indexed = true;
    // An entry of an id put again drops the one before (live stays above 0).
    live = all.size();
    for (std::size_t at = 0; at < all.size(); ++at) place(at);
  }
};

// The state of a canvas (keep.h): its tables, by their names' order, and
// the drag under way.
#define KEPT_TABLES(X) X(selectionOptions) X(savedOptions) X(targetAreas)
enum StateTable {
#define KEPT_TABLE(name) table_##name,
  KEPT_TABLES(KEPT_TABLE)
#undef KEPT_TABLE
      tableCount
};
const char* const stateTableNames[tableCount + 1] = {
#define KEPT_TABLE(name) #name,
    KEPT_TABLES(KEPT_TABLE)
#undef KEPT_TABLE
        nullptr};
#undef KEPT_TABLES

struct State {
  ItemTable byItem[2];  // selectionOptions, savedOptions
  std::unordered_map<std::string, Ref> areas;
  Ref drag;
  static_assert(table_selectionOptions == 0 && table_savedOptions == 1 && table_targetAreas == 2,
                "the tables by item come first");

  void clear() {
    for (ItemTable& table : byItem) table.clear();
    areas.clear();
    drag.reset();
  }
};

// The entry of a canvas to keep a state in, made when it has none; null,
// with a message, when there is no such canvas (an entry that no command
// takes with it would stay for good).
Record* stateFor(Keep& keep, Tcl_Obj* canvas);

// The subcommand put: the key's value in the table.
int putState(Tcl_Interp* interp, State& state, int table, Tcl_Obj* key, Tcl_Obj* value);

// get and drop: {key value ...} of the keys (null: every key) the table
// holds; with drop the entries go.
int readState(Tcl_Interp* interp, Record* r, int table, Tcl_Obj* keys, bool drop);

}  // namespace canvasKeep

#endif
