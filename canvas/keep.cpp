// The canvas items a redraw keeps and each canvas's state (canvas/keep.h
// says how).
#include "canvas/keep.h"

#include "tcl/BasicTypes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace canvasKeep {
namespace {

// The marks a press looks for among the items: insertion marks (tag
// "insertion") and the areas of web targets (tag "insertionRegion").
enum Mark : unsigned char { noMark, insertionMark, regionMark };

constexpr std::size_t none = static_cast<std::size_t>(-1);

// An item's signature is its words written one after the other, each as a
// tag and its content: 'S', the length and the text; or, for a number the
// core made that has no text yet, 'D' and the double or 'I' and the
// integer (its text would be the one Tcl writes for that value, so two
// equal signatures still mean equal texts; a number with a text and the
// same number without one differ, which only costs making the item again).
// The options given after the item was made follow an 'A'.
struct Item {
  Tcl_WideInt id = 0;
  Tcl_Obj* idObj = nullptr;  // the id as answered, held by the record's list
  std::uint64_t hash = 0;                  // of the signature, when hashed
  bool hashed = false;
  std::size_t at = 0, length = 0;          // the signature in the record's bytes
  std::size_t ownerAt = 0, ownerLength = 0;  // the owner there ("" for none)
  bool fresh = false;  // made in the drawing under way, not taken over
  Mark mark = noMark;
  bool boxed = false;  // box holds all its points, as made
  double box[4] = {};  // x1 y1 x2 y2, each pair in ascending order
};

// A growing run of bytes written a few at a time (std::string's append
// costs more than the copy at these sizes); its storage is kept when it is
// cleared.
class Bytes {
 public:
  const char* data() const { return store.get(); }
  std::size_t size() const { return used; }
  void clear() { used = 0; }
  void truncate(std::size_t n) {
    if (n < used) used = n;
  }
  // Empty, its storage given back.
  void release() {
    store.reset();
    used = capacity = 0;
  }
  void reserve(std::size_t n) {
    if (n > capacity) regrow(n);
  }
  void push_back(char c) {
    if (used == capacity) regrow(used + 1);
    store[used++] = c;
  }
  void append(const char* s, std::size_t n) {
    if (n > capacity - used) regrow(used + n);
    if (n) std::memcpy(store.get() + used, s, n);
    used += n;
  }
  // Room for n more bytes at the end: write them there, then wrote(n).
  char* room(std::size_t n) {
    if (n > capacity - used) regrow(used + n);
    return store.get() + used;
  }
  void wrote(std::size_t n) { used += n; }
  void swap(Bytes& other) {
    store.swap(other.store);
    std::swap(used, other.used);
    std::swap(capacity, other.capacity);
  }

 private:
  std::unique_ptr<char[]> store;
  std::size_t used = 0, capacity = 0;

  void regrow(std::size_t least) {
    std::size_t size = std::max<std::size_t>({least, 2 * capacity, 4096});
    std::unique_ptr<char[]> more(new char[size]);
    if (used) std::memcpy(more.get(), store.get(), used);
    store.swap(more);
    capacity = size;
  }
};

std::string_view bytesOf(const Bytes& bytes, std::size_t at, std::size_t length) {
  return std::string_view(bytes.data() + at, length);
}

// A hash of bytes, sixteen at a time in two lanes (signatures are mostly
// numbers and short texts; a collision costs only a comparison).
inline std::uint64_t rotated(std::uint64_t v, int by) { return (v << by) | (v >> (64 - by)); }

std::uint64_t hashOf(std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n, g = 0xC2B2AE3D27D4EB4Full;
  for (; n >= 16; p += 16, n -= 16) {
    std::uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    h = rotated(h ^ a, 29) * 0xFF51AFD7ED558CCDull;
    g = rotated(g ^ b, 31) * 0xC4CEB9FE1A85EC53ull;
  }
  if (n >= 8) {
    std::uint64_t a;
    std::memcpy(&a, p, 8);
    h = rotated(h ^ a, 29) * 0xFF51AFD7ED558CCDull;
    p += 8;
    n -= 8;
  }
  if (n) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < n; ++i) word |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
    g = rotated(g ^ word, 31) * 0xC4CEB9FE1A85EC53ull;
  }
  h ^= rotated(g, 17) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 32;
  h *= 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 29);
}

// Chains of items by a key (their signature, their owner), in the order
// added: an open-addressed table of the keys' hashes, each slot naming the
// first item of its key (the one the key is compared with), the next not
// yet passed and the last; `next` links each item to the next of its key.
// Its storage is kept from one redraw to the next.
struct Index {
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t first = none, head = none, tail = none;
  };
  std::vector<Slot> slots;
  std::vector<std::size_t> next;  // by item
  std::size_t used = 0;

  // Empty, with room for about `items` keys.
  void reset(std::size_t items) {
    std::size_t capacity = 16;
    while (capacity < 2 * items) capacity *= 2;
    if (slots.size() > 4 * capacity) std::vector<Slot>().swap(slots);
    slots.assign(capacity, Slot());
    next.clear();
    used = 0;
  }
  // The slot of the key (same(first) tells whether an item has it): its
  // own, else the empty one where it goes.
  template <class Same>
  Slot& find(std::uint64_t hash, Same same) {
    std::size_t mask = slots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
      Slot& s = slots[i];
      if (s.first == none || (s.hash == hash && same(s.first))) return s;
    }
  }
  // Adds the item to the chain of its key (slot as find() answered it).
  void add(Slot& s, std::uint64_t hash, std::size_t item) {
    if (next.size() == item) {
      next.push_back(none);
    } else if (next.size() < item) {
      next.resize(item + 1, none);
    }
    if (s.first == none) {
      s.hash = hash;
      s.first = s.head = s.tail = item;
      ++used;
    } else {
      next[s.tail] = item;
      s.tail = item;
    }
  }
  bool full() const { return 2 * (used + 1) > slots.size(); }
};

// Whether a coordinate is plain enough for the rows.
bool placeable(double v) { return std::isfinite(v) && std::fabs(v) < 1e12; }


// The marks by the rows of the canvas their boxes meet (keep.cpp's
// buildGrid), made when first asked for after the marks changed.
struct MarkGrid {
  bool built = false;
  double height = 32;       // of a row
  std::int64_t first = 0;   // the row of the highest mark
  std::vector<std::size_t> start;    // by row, where its marks start
  std::vector<std::size_t> entries;  // marks (as items) by row
  std::vector<std::size_t> fill;     // (while made)
  std::vector<std::size_t> always;   // marks without a box or with a high one
};

// A mark's rows as its box spans them, when it has a box that fits them.
struct MarkSpan {
  double low = 0, high = 0;
  bool placed = false;
};

MarkSpan spanOf(const Item& item) {
  MarkSpan span;
  span.placed = item.boxed;
  for (double v : item.box) span.placed = span.placed && placeable(v);
  span.low = item.box[1];
  span.high = item.box[3];
  return span;
}

// Gives back the id objects the items hold.
void releaseIds(std::vector<Item>& items) {
  for (Item& item : items) {
    if (item.idObj) Tcl_DecrRefCount(item.idObj);
    item.idObj = nullptr;
  }
}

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
  static_assert(table_selectionOptions == 0 && table_savedOptions == 1 &&
                    table_targetAreas == 2,
                "the tables by item come first");

  void clear() {
    for (ItemTable& table : byItem) table.clear();
    areas.clear();
    drag.reset();
  }
};

struct Record {
  Record() = default;
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  ~Record() {
    releaseIds(items);
    releaseIds(old);
  }
  ClientData widget = nullptr;  // the canvas command's data when recorded
  bool recorded = false;        // the items are recorded (cleared, not forgotten)
  State state;                  // kept however the items are
  std::vector<Item> items;      // stacking order
  Bytes bytes;                  // the items' signatures and owners
  std::uint64_t epoch = 0;      // a new one whenever bytes starts anew
  Index byOwner;                // chains of items
  std::size_t ownerSlot = none;  // byOwner's slot of the last item's owner
  std::vector<std::size_t> marks;  // the items that are marks, in order
  std::vector<Tcl_WideInt> markIds;  // their ids
  std::vector<MarkSpan> markSpans;
  MarkGrid grid;
  std::unordered_set<Tcl_WideInt> touched;
  bool traced = false;
  // A redraw under way:
  bool keeping = false;
  std::vector<Item> old;
  Bytes oldBytes;
  std::vector<char> taken;  // by old item: free, taken or touched
  Index oldByOwner;         // chains of old items by owner (byOwner as it was)
  Index bySignature;        // chains of old items, once asked for
  bool indexed = false;
  std::size_t cursor = 0;  // the items of old before it are passed
  std::size_t ownerSteps = 0;  // taken along the old owners' chains
  std::size_t reused = 0;
  Tcl_WideInt firstNew = 0;  // the items from this id on are made by the redraw
  std::unordered_map<Tcl_WideInt, std::size_t> oldAt;  // old items by id, once asked for

  std::string_view owner(const Item& item) const {
    return bytesOf(bytes, item.ownerAt, item.ownerLength);
  }
  std::string_view oldOwner(std::size_t k) const {
    return bytesOf(oldBytes, old[k].ownerAt, old[k].ownerLength);
  }
  void indexOwner(std::size_t i) {
    const Item& item = items[i];
    if (!item.ownerLength) return;
    std::string_view key = owner(item);
    // The items of an element mostly come one after the other.
    if (ownerSlot != none && i > 0 && owner(items[i - 1]) == key) {
      Index::Slot& s = byOwner.slots[ownerSlot];
      byOwner.add(s, s.hash, i);
      return;
    }
    std::uint64_t hash = hashOf(key);
    auto same = [&](std::size_t k) { return owner(items[k]) == key; };
    Index::Slot& s = byOwner.find(hash, same);
    byOwner.add(s, hash, i);
    ownerSlot = static_cast<std::size_t>(&s - byOwner.slots.data());
  }
  void add(const Item& item) {
    if (item.mark != noMark) {
      marks.push_back(items.size());
      markIds.push_back(item.id);
      markSpans.push_back(spanOf(item));
      grid.built = false;
    }
    items.push_back(item);
    if (item.ownerLength && byOwner.full()) {
      byOwner.reset(byOwner.slots.size());  // twice the room
      ownerSlot = none;
      for (std::size_t i = 0; i + 1 < items.size(); ++i) indexOwner(i);
    }
    indexOwner(items.size() - 1);
  }
  // The items' record starts anew (epoch is the new one).
  void startItems(std::uint64_t newEpoch, std::size_t expected) {
    releaseIds(items);
    items.clear();
    items.reserve(expected);
    bytes.clear();
    marks.clear();
    markIds.clear();
    markSpans.clear();
    grid.built = false;
    byOwner.reset(expected);
    ownerSlot = none;
    epoch = newEpoch;
  }
  void restart(ClientData w, std::uint64_t newEpoch) {
    widget = w;
    recorded = true;
    startItems(newEpoch, 0);
    touched.clear();
    keeping = false;
    releaseIds(old);
    old.clear();
    oldBytes.clear();
    taken.clear();
    oldByOwner.reset(0);
    bySignature.reset(0);
    indexed = false;
    cursor = reused = ownerSteps = 0;
    firstNew = 0;
    oldAt.clear();
  }
};

enum Taken : char { free, taken, touched };

struct Keep {
  Tcl_Interp* interp;
  std::unordered_map<std::string, Record> canvases;
  std::uint64_t epochs = 0;  // the last epoch handed out
  // The record looked up last (every item's making asks), by its name and
  // by the object the name was read from last: held here, so that the same
  // object is the same name (a shared object's value does not change).
  const std::string* lastName = nullptr;
  Record* last = nullptr;
  Tcl_Obj* lastObj = nullptr;
  explicit Keep(Tcl_Interp* i) : interp(i) {}
  ~Keep() { dropLast(); }
  Keep(const Keep&) = delete;
  Keep& operator=(const Keep&) = delete;
  void dropLast() {
    lastName = nullptr;
    last = nullptr;
    if (lastObj) Tcl_DecrRefCount(lastObj);
    lastObj = nullptr;
  }
  void erase(std::unordered_map<std::string, Record>::iterator at) {
    dropLast();
    canvases.erase(at);
  }
};

constexpr const char* assocName = "wm::canvasKeep";
constexpr int commandTraceFlags = TCL_TRACE_DELETE | TCL_TRACE_RENAME;

// The interpreter asked about last and its Keep (an interpreter lives in
// one thread; deleteKeep forgets it).
thread_local Tcl_Interp* lastInterp = nullptr;
thread_local Keep* lastKeep = nullptr;

Keep* keepOf(Tcl_Interp* interp) {
  if (interp != lastInterp) {
    lastKeep = static_cast<Keep*>(Tcl_GetAssocData(interp, assocName, nullptr));
    lastInterp = interp;
  }
  return lastKeep;
}

// The data of the canvas's widget command; null when there is none.
ClientData widgetOf(Tcl_Interp* interp, const char* canvas) {
  Tcl_CmdInfo info;
  if (!Tcl_GetCommandInfo(interp, canvas, &info)) return nullptr;
  return info.objClientData;
}

// A canvas whose command goes (or is renamed) takes its record with it.
// Tcl names the command as it is qualified ("::.w.canvas"); the record is
// under the canvas's path, as the layer names it.
void canvasGone(ClientData data, Tcl_Interp* interp, const char* oldName, const char*, int) {
  Keep* keep = keepOf(interp);
  if (keep && data == keep) {
    if (std::strncmp(oldName, "::", 2) == 0) oldName += 2;
    auto found = keep->canvases.find(oldName);
    if (found != keep->canvases.end()) {
      found->second.traced = false;  // the trace goes with the command
      keep->erase(found);
    }
  }
}

// The canvas's items are no longer recorded (its state stays).
void forget(Keep& keep, const std::string& canvas) {
  auto found = keep.canvases.find(canvas);
  if (found == keep.canvases.end()) return;
  Record& r = found->second;
  r.restart(nullptr, ++keep.epochs);
  r.recorded = false;
  std::vector<Item>().swap(r.items);
  r.bytes.release();
}

// The entry of a canvas the layer cleared or kept a state for; null for
// any other.
Record* entryOf(Keep& keep, const char* canvas) {
  if (keep.last && *keep.lastName == canvas) return keep.last;
  auto found = keep.canvases.find(canvas);
  if (found == keep.canvases.end()) return nullptr;
  keep.dropLast();
  keep.lastName = &found->first;
  keep.last = &found->second;
  return keep.last;
}

// The same, for the name a Tcl object holds.
Record* entryOf(Keep& keep, Tcl_Obj* canvas) {
  if (keep.last && canvas == keep.lastObj) return keep.last;
  Record* r = entryOf(keep, Tcl_GetString(canvas));
  if (r) {
    Tcl_IncrRefCount(canvas);
    if (keep.lastObj) Tcl_DecrRefCount(keep.lastObj);
    keep.lastObj = canvas;
  }
  return r;
}

// The record of a canvas whose items are recorded; null for any other.
template <class Name>
Record* recordOf(Keep& keep, Name canvas) {
  Record* r = entryOf(keep, canvas);
  return r && r->recorded ? r : nullptr;
}

// The entry of the canvas, made when it has none (it goes with the
// canvas's command).
Record& entryFor(Keep& keep, const char* canvas) {
  Record& r = keep.canvases[canvas];
  if (!r.traced) {
    r.traced = Tcl_TraceCommand(keep.interp, canvas, commandTraceFlags, canvasGone, &keep) == TCL_OK;
    Tcl_ResetResult(keep.interp);
  }
  return r;
}

// The record of the canvas, made anew (empty, for its widget as it is now).
Record& restartRecord(Keep& keep, const char* canvas) {
  Record& r = entryFor(keep, canvas);
  r.restart(widgetOf(keep.interp, canvas), ++keep.epochs);
  return r;
}

template <class T>
void putRaw(char* at, const T& value) {
  std::memcpy(at, &value, sizeof value);
}

// Copies n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), as its first and
// its last word (they overlap when n is less than two words).
template <class Word>
inline void copyEnds(char* to, const char* from, std::size_t n) {
  Word head, tail;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}

// Copies a text into a signature: most are a few bytes, which a call to
// memcpy would cost more than.
inline void copyText(char* to, const char* from, std::size_t n) {
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    copyEnds<std::uint64_t>(to, from, n);
  } else if (n >= 4) {
    copyEnds<std::uint32_t>(to, from, n);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

// A word as it went into a signature: its text, or for a number without
// one, the value Tcl_GetDoubleFromObj reads from it (number false when it
// reads none: a NaN).
struct Word {
  const char* text = nullptr;  // null for a number written by value
  std::size_t length = 0;
  bool number = false;
  double value = 0;
};

// Appends a word's text to a signature.
__attribute__((always_inline)) inline void appendText(Bytes& out, const char* s, std::size_t n,
                                                      Word& w) {
  char* at = out.room(5 + n);
  at[0] = 'S';
  putRaw(at + 1, static_cast<std::uint32_t>(n));
  copyText(at + 5, s, n);
  out.wrote(5 + n);
  w.text = s;
  w.length = n;
  w.number = false;
}

// The same for a text written in two parts.
void appendText(Bytes& out, const char* s, std::size_t n, const char* more, std::size_t m) {
  char* at = out.room(5 + n + m);
  at[0] = 'S';
  putRaw(at + 1, static_cast<std::uint32_t>(n + m));
  copyText(at + 5, s, n);
  copyText(at + 5 + n, more, m);
  out.wrote(5 + n + m);
}

// The value of an integer object without a text: Tcl 8.6 keeps it as a
// long where the int type is wide (no "wideInt" type then), else the
// interface reads it.
inline bool integerOf(Tcl_Obj* word, const NumberObjTypes& types, Tcl_WideInt& v) {
#if TCL_MAJOR_VERSION == 8 && TCL_MINOR_VERSION <= 6
  if (!types.wide && sizeof(long) == sizeof(Tcl_WideInt) && word->typePtr == types.integer) {
    v = static_cast<Tcl_WideInt>(word->internalRep.longValue);
    return true;
  }
#endif
  return (word->typePtr == types.integer || (types.wide && word->typePtr == types.wide)) &&
         Tcl_GetWideIntFromObj(nullptr, word, &v) == TCL_OK;
}

// Appends an integer made without a text.
__attribute__((always_inline)) inline void appendInteger(Bytes& out, Tcl_WideInt v, Word& w) {
  char* at = out.room(9);
  at[0] = 'I';
  putRaw(at + 1, v);
  out.wrote(9);
  w.text = nullptr;
  w.number = true;
  w.value = static_cast<double>(v);
}

// Appends a word to a signature (Item says how).
__attribute__((always_inline)) inline void appendWord(Bytes& out, Tcl_Obj* word, Word& w) {
  if (word->bytes) {
    appendText(out, word->bytes, static_cast<std::size_t>(word->length), w);
    return;
  }
  const Tcl_ObjType* type = word->typePtr;
  if (type) {
    const NumberObjTypes& types = numberObjTypes();
    if (type == types.real) {
      double v = word->internalRep.doubleValue;
      char* at = out.room(9);
      at[0] = 'D';
      putRaw(at + 1, v);
      out.wrote(9);
      w.text = nullptr;
      w.number = !std::isnan(v);
      w.value = v;
      return;
    }
    Tcl_WideInt v = 0;
    if (integerOf(word, types, v)) {
      appendInteger(out, v, w);
      return;
    }
  }
  int length = 0;
  const char* s = Tcl_GetStringFromObj(word, &length);
  appendText(out, s, static_cast<std::size_t>(length), w);
}

// Appends the words to a signature.
void appendWords(Bytes& out, Tcl_Obj* const* words, int n) {
  Word w;
  for (int i = 0; i < n; ++i) appendWord(out, words[i], w);
}

// What an item's words say of it besides its signature: whether its
// coordinates are plain numbers, at least two points of them, then the box
// around all their points (a line of several segments included); and by
// the tags of its first -tags option, the mark it is and its owner, the
// element of its tags (elem:<element>) when they hold "wm" too.
struct Traits {
  unsigned char mark = noMark;
  bool boxed = false;
  double box[4] = {};
  const char* owner = nullptr;  // in the tag's text
  std::size_t ownerLength = 0;  // 0 for none
};

bool textIs(const Word& w, std::string_view text) {
  return w.text && std::string_view(w.text, w.length) == text;
}

// Appends the value of an item's -tags option as Tk reads it, the tags one
// by one: 'T', their number and each as a word (a list of tags has no text
// to make, and its text would split into the same tags). False, with
// nothing appended, when the value is no list. With traits, what the tags
// say goes there.
bool appendTags(Bytes& out, Tcl_Obj* value, Traits* traits) {
  Tcl_Obj** tags = nullptr;
  int n = 0;
  if (Tcl_ListObjGetElements(nullptr, value, &n, &tags) != TCL_OK) return false;
  char* at = out.room(5);
  at[0] = 'T';
  putRaw(at + 1, static_cast<std::uint32_t>(n));
  out.wrote(5);
  Word w;
  bool layer = false;
  unsigned char mark = noMark;
  const char* element = nullptr;
  std::size_t length = 0;
  for (int t = 0; t < n; ++t) {
    appendWord(out, tags[t], w);
    if (!traits || !w.text || !w.length) continue;
    switch (w.text[0]) {
      case 'w':
        if (textIs(w, "wm")) layer = true;
        break;
      case 'i':
        if (textIs(w, "insertion")) mark = insertionMark;
        if (textIs(w, "insertionRegion")) mark = regionMark;
        break;
      case 'e':
        if (!element && w.length > 5 && std::memcmp(w.text, "elem:", 5) == 0) {
          element = w.text + 5;
          length = w.length - 5;
        }
        break;
      default:
        break;
    }
  }
  if (traits) {
    traits->mark = mark;
    if (layer && element) {
      traits->owner = element;
      traits->ownerLength = length;
    }
  }
  return true;
}

// Appends an element's tags as appendTags appends the list of them, each
// tag a text: "wm", "elem:" and the handle's text, "insertion" for a mark.
void appendElementTags(Bytes& out, const ElementTags& tags, Traits* traits) {
  char* at = out.room(5);
  at[0] = 'T';
  putRaw(at + 1, std::uint32_t{tags.insertion ? 3u : 2u});
  out.wrote(5);
  Word w;
  appendText(out, "wm", 2, w);
  appendText(out, "elem:", 5, tags.handle, tags.length);
  if (tags.insertion) appendText(out, "insertion", 9, w);
  if (traits) {
    traits->mark = tags.insertion ? insertionMark : noMark;
    traits->owner = tags.handle;
    traits->ownerLength = tags.length;
  }
}

// Whether a word of an item's command is the name of an option as Tk
// reads them: its coordinates end at the first word that starts with '-'
// and a lower case letter, and the words from it go in pairs.
bool optionName(const Word& w) {
  return w.text && w.length >= 2 && w.text[0] == '-' && w.text[1] >= 'a' && w.text[1] <= 'z';
}

// The number a word reads as, as Tcl_GetDoubleFromObj reads it (which
// reads an integer's or a double's value as it is, a NaN as none); false
// when it reads as none.
inline bool doubleOf(Tcl_Obj* word, double& v) {
  const NumberObjTypes& types = numberObjTypes();
  Tcl_WideInt i = 0;
  if (word->typePtr == types.real && !std::isnan(word->internalRep.doubleValue)) {
    v = word->internalRep.doubleValue;
    return true;
  }
  if (word->typePtr && integerOf(word, types, i)) {
    v = static_cast<double>(i);
    return true;
  }
  return Tcl_GetDoubleFromObj(nullptr, word, &v) == TCL_OK;
}

// Appends the words of an item's command (those after "create") to a
// signature and tells its traits. The coordinates are the words from the
// second on that read as numbers; an option name reads as one only when it
// starts "-i" (-inf, -infinity), so only those are read. A null word
// among the coordinates stands for the integer at its place in
// `integers`, as an integer object without a text would (the words of
// the core's coordinates, which are never made then).
void appendItemWords(Bytes& out, Tcl_Obj* const* words, const int* integers,
                     const ElementTags* elementTags, int n, Traits& traits) {
  Word w, value;
  if (n > 0) appendWord(out, words[0], w);  // the kind
  int count = 0;  // the coordinates read as numbers so far
  bool reading = true;
  auto point = [&](double v) {
    int axis = count % 2;
    if (count < 2) {
      traits.box[axis] = traits.box[axis + 2] = v;
    } else {
      traits.box[axis] = std::min(traits.box[axis], v);
      traits.box[axis + 2] = std::max(traits.box[axis + 2], v);
    }
    ++count;
  };
  bool named = false;
  int i = 1;
  while (i < n && !named) {
    Tcl_Obj* word = words[i++];
    if (!word) {
      appendInteger(out, integers[i - 1], w);
      if (reading) point(w.value);
      continue;
    }
    appendWord(out, word, w);
    named = optionName(w);
    if (!reading) continue;
    double v = w.value;
    if (w.text ? (!named || w.text[1] == 'i') && doubleOf(word, v) : w.number) {
      point(v);
    } else {
      reading = false;
    }
  }
  bool tagsRead = false;
  // From the first option name on, words[i] is the value of the word
  // before it.
  while (named && i < n) {
    bool isTags = w.text && w.length == 5 && std::memcmp(w.text, "-tags", 5) == 0;
    if (isTags && !words[i]) {
      appendElementTags(out, *elementTags, tagsRead ? nullptr : &traits);
      tagsRead = true;
    } else if (isTags && appendTags(out, words[i], tagsRead ? nullptr : &traits)) {
      tagsRead = true;
    } else {
      appendWord(out, words[i], value);
    }
    if (++i == n) break;
    appendWord(out, words[i++], w);
  }
  // An option name that read as a number: the numbers go on past it.
  auto numberAt = [&](int k, double& v) {
    if (words[k]) return doubleOf(words[k], v);
    v = static_cast<double>(integers[k]);
    return true;
  };
  for (double v = 0; reading && 1 + count < n && numberAt(1 + count, v);) point(v);
  traits.boxed = count >= 4 && count % 2 == 0;
}

// Evaluates the words at global level.
int evalWords(Tcl_Interp* interp, std::vector<Tcl_Obj*>& words) {
  for (Tcl_Obj* w : words) Tcl_IncrRefCount(w);
  int code = Tcl_EvalObjv(interp, static_cast<int>(words.size()), words.data(), TCL_EVAL_GLOBAL);
  for (Tcl_Obj* w : words) Tcl_DecrRefCount(w);
  return code;
}

// The ids of every item of the canvas, in stacking order; false on an error.
bool allItems(Tcl_Interp* interp, Tcl_Obj* canvas, std::vector<Tcl_WideInt>& ids) {
  std::vector<Tcl_Obj*> words = {canvas, Tcl_NewStringObj("find", -1),
                                 Tcl_NewStringObj("all", -1)};
  if (evalWords(interp, words) != TCL_OK) return false;
  Tcl_Obj** e = nullptr;
  int n = 0;
  if (Tcl_ListObjGetElements(interp, Tcl_GetObjResult(interp), &n, &e) != TCL_OK) return false;
  ids.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (Tcl_GetWideIntFromObj(interp, e[i], &ids[static_cast<std::size_t>(i)]) != TCL_OK) {
      return false;
    }
  }
  return true;
}

// Whether the record holds the canvas's items as they stand: the same
// widget and the same ids. An item raised since it was made (it stands
// above items made after it) is marked touched, so that the items kept
// stand in the order they were made.
bool matches(Keep& keep, Record& r, Tcl_Obj* canvas) {
  if (r.widget == nullptr || r.widget != widgetOf(keep.interp, Tcl_GetString(canvas))) {
    return false;
  }
  std::vector<Tcl_WideInt> ids;
  if (!allItems(keep.interp, canvas, ids)) {
    Tcl_ResetResult(keep.interp);
    return false;
  }
  if (ids.size() != r.items.size()) return false;
  std::size_t i = 0;
  while (i < ids.size() && ids[i] == r.items[i].id) ++i;
  if (i == ids.size()) return true;
  std::unordered_map<Tcl_WideInt, std::size_t> made;
  made.reserve(r.items.size());
  for (std::size_t k = 0; k < r.items.size(); ++k) made.emplace(r.items[k].id, k);
  std::size_t highest = 0;
  bool any = false;
  for (Tcl_WideInt id : ids) {
    auto found = made.find(id);
    if (found == made.end()) return false;
    if (any && found->second < highest) {
      r.touched.insert(id);
    } else {
      highest = found->second;
      any = true;
    }
  }
  return true;
}

// A redraw begins: the record's items become the ones to take over.
// Answers whether they are kept; when not, the canvas is emptied.
int begin(Keep& keep, Tcl_Obj* canvas, bool& keeping) {
  const char* name = Tcl_GetString(canvas);
  Record* r = recordOf(keep, name);
  keeping = r && !r->keeping && matches(keep, *r, canvas);
  if (!keeping) {
    std::vector<Tcl_Obj*> words = {canvas, Tcl_NewStringObj("delete", -1),
                                   Tcl_NewStringObj("all", -1)};
    if (evalWords(keep.interp, words) != TCL_OK) return TCL_ERROR;
    restartRecord(keep, name);
    return TCL_OK;
  }
  r->old.swap(r->items);
  r->oldBytes.swap(r->bytes);
  // The chains by owner become those of the old items; the storage of the
  // ones before serves the new items.
  std::swap(r->oldByOwner, r->byOwner);
  r->startItems(++keep.epochs, r->old.size());
  r->bytes.reserve(r->oldBytes.size());
  r->taken.assign(r->old.size(), Taken::free);
  for (std::size_t i = 0; !r->touched.empty() && i < r->old.size(); ++i) {
    if (r->touched.count(r->old[i].id)) r->taken[i] = Taken::touched;
  }
  r->firstNew = 0;
  for (const Item& item : r->old) r->firstNew = std::max(r->firstNew, item.id + 1);
  r->oldAt.clear();
  r->indexed = false;
  r->touched.clear();
  r->cursor = r->reused = 0;
  r->ownerSteps = 0;
  r->keeping = true;
  return TCL_OK;
}

// The redraw is done: the items not taken over go, the new ones are stacked
// where a drawing into an empty canvas puts them.
int end(Keep& keep, Tcl_Obj* canvas) {
  Tcl_Interp* interp = keep.interp;
  Record* r = recordOf(keep, Tcl_GetString(canvas));
  if (!r || !r->keeping) {
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("0 %d 0", r ? static_cast<int>(r->items.size()) : 0));
    return TCL_OK;
  }
  r->keeping = false;
  std::vector<Tcl_Obj*> words = {canvas, Tcl_NewStringObj("delete", -1)};
  for (std::size_t i = 0; i < r->old.size(); ++i) {
    if (r->taken[i] != Taken::taken) words.push_back(Tcl_NewWideIntObj(r->old[i].id));
  }
  std::size_t deleted = words.size() - 2;
  int code = deleted ? evalWords(interp, words) : TCL_OK;
  // What only a redraw needs is given back until the next one. The items
  // taken over took their ids along: only the others still hold one (the
  // flags are read, not the whole of old).
  for (std::size_t i = 0; i < r->old.size(); ++i) {
    if (r->taken[i] == Taken::taken) continue;
    Tcl_Obj*& idObj = r->old[i].idObj;
    if (idObj) Tcl_DecrRefCount(idObj);
    idObj = nullptr;
  }
  std::vector<Item>().swap(r->old);
  r->oldBytes.release();
  std::vector<char>().swap(r->taken);
  std::unordered_map<Tcl_WideInt, std::size_t>().swap(r->oldAt);
  r->bySignature.reset(0);
  std::vector<std::size_t>().swap(r->bySignature.next);
  r->indexed = false;
  if (code != TCL_OK) return code;
  // The kept items stand in the drawing's order; the new ones are above
  // them all, in the order made. From the last kept item down, each new one
  // goes right below the item after it.
  std::size_t made = 0;
  std::size_t last = r->items.size();
  for (std::size_t i = 0; i < r->items.size(); ++i) {
    if (r->items[i].fresh) {
      ++made;
    } else {
      last = i;
    }
  }
  if (last != r->items.size()) {
    Tcl_Obj* lower = Tcl_NewStringObj("lower", -1);
    Tcl_IncrRefCount(lower);
    for (std::size_t i = last; i-- > 0;) {
      if (!r->items[i].fresh) continue;
      std::vector<Tcl_Obj*> call = {canvas, lower, Tcl_NewWideIntObj(r->items[i].id),
                                    Tcl_NewWideIntObj(r->items[i + 1].id)};
      code = evalWords(interp, call);
      if (code != TCL_OK) break;
    }
    Tcl_DecrRefCount(lower);
    if (code != TCL_OK) return code;
  }
  for (Item& item : r->items) item.fresh = false;
  Tcl_Obj* counts[3] = {Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(r->reused)),
                        Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(made)),
                        Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(deleted))};
  Tcl_SetObjResult(interp, Tcl_NewListObj(3, counts));
  return TCL_OK;
}

// The signature of an old item.
std::string_view signatureOf(const Record& r, std::size_t k) {
  return bytesOf(r.oldBytes, r.old[k].at, r.old[k].length);
}

// Chains the old items but those touched by their signatures.
void indexOld(Record& r) {
  Index& index = r.bySignature;
  index.reset(r.old.size());
  index.next.assign(r.old.size(), none);
  for (std::size_t i = 0; i < r.old.size(); ++i) {
    if (r.taken[i] == Taken::touched) continue;
    Item& item = r.old[i];
    std::string_view signature = signatureOf(r, i);
    if (!item.hashed) {
      item.hash = hashOf(signature);
      item.hashed = true;
    }
    auto same = [&](std::size_t k) { return signatureOf(r, k) == signature; };
    index.add(index.find(item.hash, same), item.hash, i);
  }
  r.indexed = true;
}

// The item of the drawing before with the signature, taken over (the
// first at or after the cursor, so that the items taken over keep their
// order): its place in old, none for none. The items mostly come in the
// order of the drawing before: the one at the cursor is tried first. When
// it differs, an item with an owner looks among the old items of that
// owner from the cursor on (the owner comes from the words, so items of
// the same signature have the same one), as long as the redraw has not
// taken more steps along such chains than four for each old item; past those,
// and for an item without an owner, it looks up the old items chained by
// signature (chained once a redraw, when first asked), its signature
// hashed.
std::size_t takeOver(Record& r, std::string_view signature, std::string_view owner,
                     std::uint64_t& hash, bool& hashed) {
  std::size_t p = r.cursor;
  bool found = p < r.old.size() && r.taken[p] == Taken::free && signatureOf(r, p) == signature;
  if (!found && !owner.empty() && !r.oldByOwner.slots.empty()) {
    Index& index = r.oldByOwner;
    auto same = [&](std::size_t k) { return r.oldOwner(k) == owner; };
    Index::Slot& slot = index.find(hashOf(owner), same);
    if (slot.first == none) return none;
    while (slot.head != none && slot.head < r.cursor) slot.head = index.next[slot.head];
    p = slot.head;
    // The steps along owners' chains a redraw takes are four for each old
    // item; past them the table is asked (an owner of very many items,
    // none of them the same, would cost a walk over them all for each).
    auto mismatch = [&](std::size_t k) {
      return r.taken[k] != Taken::free || signatureOf(r, k) != signature;
    };
    while (p != none && r.ownerSteps <= 4 * r.old.size() && mismatch(p)) {
      p = index.next[p];
      ++r.ownerSteps;
    }
    if (p == none) return none;
    found = !mismatch(p);
  }
  if (!found) {
    if (!r.indexed) indexOld(r);
    if (!hashed) {
      hash = hashOf(signature);
      hashed = true;
    }
    Index& index = r.bySignature;
    auto same = [&](std::size_t k) { return signatureOf(r, k) == signature; };
    Index::Slot& slot = index.find(hash, same);
    if (slot.first == none) return none;
    while (slot.head != none && (slot.head < r.cursor || r.taken[slot.head] != Taken::free)) {
      slot.head = index.next[slot.head];
    }
    if (slot.head == none) return none;
    p = slot.head;
    slot.head = index.next[p];
  }
  r.taken[p] = Taken::taken;
  r.cursor = p + 1;
  ++r.reused;
  return p;
}

// Whether the point lies within reach of the item's box (an item without
// one lies within reach of every point).
bool withinReach(const Item& item, double x, double y, double reach) {
  return !item.boxed || !(x < item.box[0] - reach || x > item.box[2] + reach ||
                          y < item.box[1] - reach || y > item.box[3] + reach);
}

// The marks of the kind that may lie within reach of the point (a box as
// far away in x or in y), in the order made; then the marks changed since
// they were made (raised, moved), wherever they are now. Walks every mark.
Tcl_Obj* marksNearByWalk(const Record& r, Mark kind, double x, double y, double reach) {
  Tcl_Obj* out = Tcl_NewListObj(0, nullptr);
  std::vector<Tcl_WideInt> changed;
  for (std::size_t at : r.marks) {
    const Item& item = r.items[at];
    if (item.mark != kind) continue;
    if (!r.touched.empty() && r.touched.count(item.id)) {
      changed.push_back(item.id);
      continue;
    }
    if (withinReach(item, x, y, reach)) {
      Tcl_ListObjAppendElement(nullptr, out, Tcl_NewWideIntObj(item.id));
    }
  }
  for (Tcl_WideInt id : changed) Tcl_ListObjAppendElement(nullptr, out, Tcl_NewWideIntObj(id));
  return out;
}

constexpr std::int64_t mostRows = 64;  // across one box, or one question

std::int64_t rowOf(const MarkGrid& g, double y) {
  return static_cast<std::int64_t>(std::floor(y / g.height)) - g.first;
}

// The marks' rows, made anew: each boxed mark under every row its box
// meets (rows 32 high, higher when the marks spread over many more rows
// than there are marks); those without a box, or with a high one, apart.
void buildGrid(Record& r) {
  MarkGrid& g = r.grid;
  g.entries.clear();
  g.always.clear();
  const std::vector<MarkSpan>& spans = r.markSpans;
  double low = 0, high = 0;
  bool any = false;
  for (const MarkSpan& m : spans) {
    if (!m.placed) continue;
    low = any ? std::min(low, m.low) : m.low;
    high = any ? std::max(high, m.high) : m.high;
    any = true;
  }
  g.height = 32;
  auto limit = static_cast<double>(4 * spans.size() + 1024);
  while ((high - low) / g.height > limit) g.height *= 2;
  g.first = static_cast<std::int64_t>(std::floor(low / g.height));
  std::size_t rows = any ? static_cast<std::size_t>(rowOf(g, high) + 1) : 0;
  g.start.assign(rows + 1, 0);
  auto span = [&](const MarkSpan& m, std::int64_t& r0, std::int64_t& r1) {
    if (!m.placed) return false;
    r0 = rowOf(g, m.low);
    r1 = rowOf(g, m.high);
    return r1 - r0 < mostRows;
  };
  std::int64_t r0 = 0, r1 = 0;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    if (!span(spans[k], r0, r1)) {
      g.always.push_back(r.marks[k]);
      continue;
    }
    for (std::int64_t row = r0; row <= r1; ++row) ++g.start[static_cast<std::size_t>(row) + 1];
  }
  for (std::size_t row = 0; row < rows; ++row) g.start[row + 1] += g.start[row];
  g.entries.resize(g.start[rows]);
  g.fill.assign(g.start.begin(), g.start.end() - 1);
  for (std::size_t k = 0; k < spans.size(); ++k) {
    if (!span(spans[k], r0, r1)) continue;
    for (std::int64_t row = r0; row <= r1; ++row) {
      g.entries[g.fill[static_cast<std::size_t>(row)]++] = r.marks[k];
    }
  }
  g.built = true;
}

// As marksNearByWalk answers, through the marks' rows (made when first
// asked after the marks changed): the marks under the rows around the
// point, those apart, and the marks changed, found by their ids.
Tcl_Obj* marksNear(Record& r, Mark kind, double x, double y, double reach) {
  double far = std::fabs(reach);
  if (!placeable(x) || !placeable(y) || !placeable(far)) {
    return marksNearByWalk(r, kind, x, y, reach);
  }
  if (!r.grid.built) buildGrid(r);
  const MarkGrid& g = r.grid;
  std::int64_t low = rowOf(g, y - far), high = rowOf(g, y + far);
  if (high - low >= mostRows) return marksNearByWalk(r, kind, x, y, reach);
  bool anyTouched = !r.touched.empty();
  std::vector<std::size_t> found;
  auto consider = [&](std::size_t at) {
    const Item& item = r.items[at];
    if (item.mark != kind || (anyTouched && r.touched.count(item.id))) return;
    if (withinReach(item, x, y, reach)) found.push_back(at);
  };
  auto rows = static_cast<std::int64_t>(g.start.size()) - 1;
  for (std::int64_t row = std::max<std::int64_t>(low, 0); row <= std::min(high, rows - 1); ++row) {
    auto at = static_cast<std::size_t>(row);
    for (std::size_t e = g.start[at]; e < g.start[at + 1]; ++e) consider(g.entries[e]);
  }
  for (std::size_t at : g.always) consider(at);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<std::size_t> changed;
  for (Tcl_WideInt id : r.touched) {
    auto hit = std::find(r.markIds.begin(), r.markIds.end(), id);
    if (hit == r.markIds.end()) continue;
    std::size_t at = r.marks[static_cast<std::size_t>(hit - r.markIds.begin())];
    if (r.items[at].mark == kind) changed.push_back(at);
  }
  std::sort(changed.begin(), changed.end());
  Tcl_Obj* out = Tcl_NewListObj(0, nullptr);
  for (const std::vector<std::size_t>* part : {&found, &changed}) {
    for (std::size_t at : *part) {
      Tcl_ListObjAppendElement(nullptr, out, Tcl_NewWideIntObj(r.items[at].id));
    }
  }
  return out;
}

// An item of the drawing before touched while a redraw is under way (an
// event handled during the run may touch one): that redraw does not take
// it over either, but makes it anew.
void passOver(Record& r, Tcl_WideInt id) {
  if (r.oldAt.empty()) {
    r.oldAt.reserve(r.old.size());
    for (std::size_t k = 0; k < r.old.size(); ++k) r.oldAt.emplace(r.old[k].id, k);
  }
  auto found = r.oldAt.find(id);
  if (found != r.oldAt.end() && r.taken[found->second] == Taken::free) {
    r.taken[found->second] = Taken::touched;
  }
}

// ---------------------------------------------------------------------------
// The command.

// The words of a list argument; false (with a message) when it is none.
bool listWords(Tcl_Interp* interp, Tcl_Obj* list, Tcl_Obj**& words, int& n) {
  return Tcl_ListObjGetElements(interp, list, &n, &words) == TCL_OK;
}

// The entry of a canvas to keep a state in, made when it has none; null,
// with a message, when there is no such canvas (an entry that no command
// takes with it would stay for good).
Record* stateFor(Keep& keep, Tcl_Obj* canvas) {
  if (Record* r = entryOf(keep, canvas)) return r;
  const char* name = Tcl_GetString(canvas);
  if (!widgetOf(keep.interp, name)) {
    Tcl_SetObjResult(keep.interp, Tcl_ObjPrintf("no canvas \"%s\"", name));
    Tcl_SetErrorCode(keep.interp, "WM", "CANVAS", "NONE", nullptr);
    return nullptr;
  }
  return &entryFor(keep, name);
}

// The id an item table's key names; false for a key that is no integer as
// Tcl writes it (no item's).
bool itemKey(Tcl_Obj* key, Tcl_WideInt& id) { return canonicalInteger(key, id); }

int putState(Tcl_Interp* interp, State& state, int table, Tcl_Obj* key, Tcl_Obj* value) {
  if (table == table_targetAreas) {
    state.areas[Tcl_GetString(key)].reset(value);
    return TCL_OK;
  }
  Tcl_WideInt id = 0;
  if (!itemKey(key, id)) {
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("expected an item id but got \"%s\"", Tcl_GetString(key)));
    Tcl_SetErrorCode(interp, "WM", "CANVAS", "ITEM", nullptr);
    return TCL_ERROR;
  }
  state.byItem[table].put(id, value);
  return TCL_OK;
}

// get and drop: {key value ...} of the keys (null: every key) the table
// holds; with drop the entries go.
int readState(Tcl_Interp* interp, Record* r, int table, Tcl_Obj* keys, bool drop) {
  Tcl_Obj** asked = nullptr;
  int n = 0;
  if (keys && !listWords(interp, keys, asked, n)) return TCL_ERROR;
  Ref out(Tcl_NewListObj(0, nullptr));
  auto answer = [&](Tcl_Obj* key, Tcl_Obj* value) {
    Tcl_ListObjAppendElement(nullptr, out.get(), key);
    Tcl_ListObjAppendElement(nullptr, out.get(), value);
  };
  if (r && table == table_targetAreas) {
    auto& areas = r->state.areas;
    if (!keys) {
      for (const auto& entry : areas) {
        answer(Tcl_NewStringObj(entry.first.data(), static_cast<int>(entry.first.size())),
               entry.second.get());
      }
      if (drop) areas.clear();
    }
    for (int i = 0; i < n; ++i) {
      auto found = areas.find(Tcl_GetString(asked[i]));
      if (found == areas.end()) continue;
      answer(asked[i], found->second.get());
      if (drop) areas.erase(found);
    }
  } else if (r) {
    ItemTable& items = r->state.byItem[table];
    if (!keys) {
      for (const ItemTable::Entry& entry : items.entries()) {
        if (entry.value.get()) answer(Tcl_NewWideIntObj(entry.id), entry.value.get());
      }
      if (drop) items.clear();
    }
    for (int i = 0; i < n; ++i) {
      Tcl_WideInt id = 0;
      if (!itemKey(asked[i], id)) continue;
      Ref value;
      if (drop) {
        if (!items.drop(id, value)) continue;
      } else {
        value.reset(items.get(id));
        if (!value.get()) continue;
      }
      answer(asked[i], value.get());
    }
  }
  Tcl_SetObjResult(interp, out.get());
  return TCL_OK;
}

int keptCmd(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  Keep& keep = *static_cast<Keep*>(data);
  // The subcommands, by name (keep.h says what each does).
#define KEPT_SUBCOMMANDS(X)                                                                    \
  X(clear) X(begin) X(end) X(take) X(record) X(made) X(touched) X(knows) X(itemsOf) X(forget) \
  X(count) X(near) X(put) X(get) X(drop) X(forgetState) X(drag)
  enum Subcommand {
#define KEPT_SUBCOMMAND(name) sub_##name,
    KEPT_SUBCOMMANDS(KEPT_SUBCOMMAND)
#undef KEPT_SUBCOMMAND
  };
  static const char* const subcommands[] = {
#define KEPT_SUBCOMMAND(name) #name,
      KEPT_SUBCOMMANDS(KEPT_SUBCOMMAND)
#undef KEPT_SUBCOMMAND
      nullptr};
#undef KEPT_SUBCOMMANDS
  if (objc < 3) {
    Tcl_WrongNumArgs(interp, 1, objv, "subcommand canvas ?arg ...?");
    return TCL_ERROR;
  }
  int which = 0;
  if (Tcl_GetIndexFromObj(interp, objv[1], subcommands, "subcommand", 0, &which) != TCL_OK) {
    return TCL_ERROR;
  }
  Tcl_Obj* canvas = objv[2];
  const char* name = Tcl_GetString(canvas);
  auto usage = [&](int least, int most, const char* words) {
    if (objc >= least && objc <= most) return true;
    Tcl_WrongNumArgs(interp, 3, objv, words);
    return false;
  };
  switch (which) {
    case sub_clear:
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      restartRecord(keep, name);
      return TCL_OK;
    case sub_begin: {
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      bool keeping = false;
      if (begin(keep, canvas, keeping) != TCL_OK) return TCL_ERROR;
      Tcl_SetObjResult(interp, Tcl_NewBooleanObj(keeping));
      return TCL_OK;
    }
    case sub_end:
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      return end(keep, canvas);
    case sub_take:
    case sub_made: {
      if (!usage(4, which == sub_take ? 5 : 4, which == sub_take ? "words ?after?" : "words")) {
        return TCL_ERROR;
      }
      Tcl_Obj** words = nullptr;
      Tcl_Obj** after = nullptr;
      int n = 0, nAfter = 0;
      if (!listWords(interp, objv[3], words, n)) return TCL_ERROR;
      if (objc > 4 && !listWords(interp, objv[4], after, nAfter)) return TCL_ERROR;
      Tcl_Obj* hold = objv[3];
      Tcl_IncrRefCount(hold);
      Making making;
      Tcl_Obj* id = making.reuse(interp, canvas, words, n, after, nAfter);
      int code = TCL_OK;
      if (id) {
        Tcl_SetObjResult(interp, id);
      } else if (which == sub_take) {
        Tcl_ResetResult(interp);
      } else {
        std::vector<Tcl_Obj*> call = {canvas, Tcl_NewStringObj("create", -1)};
        call.insert(call.end(), words, words + n);
        code = evalWords(interp, call);
        if (code == TCL_OK) making.made(interp, Tcl_GetObjResult(interp));
      }
      Tcl_DecrRefCount(hold);
      return code;
    }
    case sub_record: {
      if (!usage(5, 6, "id words ?after?")) return TCL_ERROR;
      Tcl_Obj** words = nullptr;
      Tcl_Obj** after = nullptr;
      int n = 0, nAfter = 0;
      if (!listWords(interp, objv[4], words, n)) return TCL_ERROR;
      if (objc > 5 && !listWords(interp, objv[5], after, nAfter)) return TCL_ERROR;
      Making making;
      if (making.describe(interp, canvas, words, n, after, nAfter)) making.made(interp, objv[3]);
      return TCL_OK;
    }
    case sub_touched: {
      Record* r = recordOf(keep, name);
      for (int i = 3; r && i < objc; ++i) {
        Tcl_WideInt id = 0;
        if (Tcl_GetWideIntFromObj(interp, objv[i], &id) != TCL_OK) return TCL_ERROR;
        r->touched.insert(id);
        // Items made by the redraw have the higher ids.
        if (r->keeping && id < r->firstNew) passOver(*r, id);
      }
      return TCL_OK;
    }
    case sub_knows: {
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      Record* r = recordOf(keep, name);
      bool knows = r && !r->keeping && r->widget && r->widget == widgetOf(interp, name);
      Tcl_SetObjResult(interp, Tcl_NewBooleanObj(knows));
      return TCL_OK;
    }
    case sub_itemsOf: {
      if (!usage(4, 4, "handles")) return TCL_ERROR;
      Tcl_Obj** handles = nullptr;
      int n = 0;
      if (!listWords(interp, objv[3], handles, n)) return TCL_ERROR;
      Record* r = recordOf(keep, name);
      Tcl_Obj* out = Tcl_NewListObj(0, nullptr);
      for (int i = 0; r && !r->byOwner.slots.empty() && i < n; ++i) {
        int length = 0;
        const char* s = Tcl_GetStringFromObj(handles[i], &length);
        std::string_view owner(s, static_cast<std::size_t>(length));
        auto same = [&](std::size_t k) { return r->owner(r->items[k]) == owner; };
        const Index::Slot& slot = r->byOwner.find(hashOf(owner), same);
        for (std::size_t k = slot.first; k != none; k = r->byOwner.next[k]) {
          Tcl_ListObjAppendElement(nullptr, out, Tcl_NewWideIntObj(r->items[k].id));
        }
      }
      Tcl_SetObjResult(interp, out);
      return TCL_OK;
    }
    case sub_forget:
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      forget(keep, name);
      return TCL_OK;
    case sub_near: {
      if (!usage(7, 7, "insertion|insertionRegion x y reach")) return TCL_ERROR;
      static const char* const kinds[] = {"insertion", "insertionRegion", nullptr};
      int kind = 0;
      double x = 0, y = 0, reach = 0;
      if (Tcl_GetIndexFromObj(interp, objv[3], kinds, "mark", 0, &kind) != TCL_OK ||
          Tcl_GetDoubleFromObj(interp, objv[4], &x) != TCL_OK ||
          Tcl_GetDoubleFromObj(interp, objv[5], &y) != TCL_OK ||
          Tcl_GetDoubleFromObj(interp, objv[6], &reach) != TCL_OK) {
        return TCL_ERROR;
      }
      Record* r = recordOf(keep, name);
      Tcl_SetObjResult(interp, r && !r->keeping
                                   ? marksNear(*r, kind ? regionMark : insertionMark, x, y, reach)
                                   : Tcl_NewListObj(0, nullptr));
      return TCL_OK;
    }
    case sub_put:
    case sub_get:
    case sub_drop: {
      if (!usage(which == sub_put ? 6 : 4, which == sub_put ? 6 : 5,
                 which == sub_put ? "table key value" : "table ?keys?")) {
        return TCL_ERROR;
      }
      int table = 0;
      if (Tcl_GetIndexFromObj(interp, objv[3], stateTableNames, "table", 0, &table) != TCL_OK) {
        return TCL_ERROR;
      }
      if (which == sub_put) {
        Record* r = stateFor(keep, canvas);
        if (!r) return TCL_ERROR;
        return putState(interp, r->state, table, objv[4], objv[5]);
      }
      return readState(interp, entryOf(keep, canvas), table, objc > 4 ? objv[4] : nullptr,
                       which == sub_drop);
    }
    case sub_forgetState: {
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      if (Record* r = entryOf(keep, canvas)) r->state.clear();
      return TCL_OK;
    }
    case sub_drag: {
      if (!usage(3, 4, "?value?")) return TCL_ERROR;
      Record* r = objc > 3 ? stateFor(keep, canvas) : entryOf(keep, canvas);
      if (objc > 3) {
        if (!r) return TCL_ERROR;
        r->state.drag.reset(Tcl_GetCharLength(objv[3]) ? objv[3] : nullptr);
      }
      if (r && r->state.drag.get()) Tcl_SetObjResult(interp, r->state.drag.get());
      return TCL_OK;
    }
    default: {
      if (!usage(3, 3, nullptr)) return TCL_ERROR;
      Record* r = recordOf(keep, name);
      Tcl_SetObjResult(interp, Tcl_NewWideIntObj(r ? static_cast<Tcl_WideInt>(r->items.size()) : 0));
      return TCL_OK;
    }
  }
}

void deleteKeep(ClientData data, Tcl_Interp*) {
  Keep* keep = static_cast<Keep*>(data);
  if (lastKeep == keep) {
    lastInterp = nullptr;
    lastKeep = nullptr;
  }
  // The command traces go with their commands, or with the interpreter.
  for (auto& entry : keep->canvases) {
    if (entry.second.traced) {
      Tcl_UntraceCommand(keep->interp, entry.first.c_str(), commandTraceFlags, canvasGone, keep);
    }
  }
  delete keep;
}

}  // namespace

bool Making::describe(Tcl_Interp* interp, Tcl_Obj* canvasObj, Tcl_Obj* const* words, int n,
                      Tcl_Obj* const* after, int nAfter) {
  return describeWith(interp, canvasObj, words, nullptr, nullptr, n, after, nAfter);
}

bool Making::describeWith(Tcl_Interp* interp, Tcl_Obj* canvasObj, Tcl_Obj* const* words,
                          const int* integers, const ElementTags* tags, int n,
                          Tcl_Obj* const* after, int nAfter) {
  recorded = false;
  record = nullptr;
  Keep* keep = keepOf(interp);
  if (!keep) return false;
  Record* r = recordOf(*keep, canvasObj);
  if (!r) return false;
  recorded = true;
  record = r;
  canvas = canvasObj;
  epoch = r->epoch;
  Bytes& out = r->bytes;
  at = out.size();
  Traits traits;
  appendItemWords(out, words, integers, tags, n, traits);
  if (nAfter) {
    *out.room(1) = 'A';
    out.wrote(1);
    appendWords(out, after, nAfter);
  }
  length = out.size() - at;
  hashed = false;
  ownerAt = out.size();
  ownerLength = traits.ownerLength;
  if (ownerLength) out.append(traits.owner, ownerLength);
  mark = traits.mark;
  boxed = traits.boxed;
  std::copy(traits.box, traits.box + 4, box);
  return true;
}

namespace {

// The record's item that a making describes, for the item of the id.
Item itemOf(Tcl_WideInt id, std::uint64_t hash, bool hashed, std::size_t at, std::size_t length,
            std::size_t ownerAt, std::size_t ownerLength, unsigned char mark, bool boxed,
            const double box[4]) {
  Item item;
  item.id = id;
  item.hash = hash;
  item.hashed = hashed;
  item.at = at;
  item.length = length;
  item.ownerAt = ownerAt;
  item.ownerLength = ownerLength;
  item.mark = static_cast<Mark>(mark);
  item.boxed = boxed;
  std::copy(box, box + 4, item.box);
  return item;
}

}  // namespace

bool Making::mayTakeOver(Tcl_Interp* interp, Tcl_Obj* canvasObj) {
  Keep* keep = keepOf(interp);
  Record* r = keep ? recordOf(*keep, canvasObj) : nullptr;
  return r && r->keeping && r->cursor < r->old.size();
}

Tcl_Obj* Making::reuseTyped(Tcl_Interp* interp, Tcl_Obj* canvasObj, Tcl_Obj* const* words,
                            const int* integers, int n, const ElementTags& tags,
                            Tcl_Obj* const* after, int nAfter) {
  if (!describeWith(interp, canvasObj, words, integers, &tags, n, after, nAfter)) return nullptr;
  if (Tcl_Obj* id = takeOverDescribed(interp)) return id;
  // Nothing ran since describeWith() wrote the signature: it goes again.
  static_cast<Record*>(record)->bytes.truncate(at);
  recorded = false;
  return nullptr;
}

Tcl_Obj* Making::reuse(Tcl_Interp* interp, Tcl_Obj* canvasObj, Tcl_Obj* const* words, int n,
                       Tcl_Obj* const* after, int nAfter) {
  if (!describe(interp, canvasObj, words, n, after, nAfter)) return nullptr;
  return takeOverDescribed(interp);
}

Tcl_Obj* Making::takeOverDescribed(Tcl_Interp*) {
  // Nothing ran since describe() found the record.
  Record* r = static_cast<Record*>(record);
  if (!r->keeping) return nullptr;
  std::size_t p = takeOver(*r, bytesOf(r->bytes, at, length), bytesOf(r->bytes, ownerAt, ownerLength),
                           hash, hashed);
  if (p == none) return nullptr;
  Item& old = r->old[p];
  Item item = itemOf(old.id, hash, hashed, at, length, ownerAt, ownerLength, mark, boxed, box);
  // The id object goes over with the item.
  item.idObj = old.idObj;
  old.idObj = nullptr;
  if (!item.idObj) {
    item.idObj = Tcl_NewWideIntObj(item.id);
    Tcl_IncrRefCount(item.idObj);
  }
  r->add(item);
  recorded = false;
  return item.idObj;
}

void Making::made(Tcl_Interp* interp, Tcl_Obj* idObj) {
  if (!recorded) return;
  recorded = false;
  Keep* keep = keepOf(interp);
  Tcl_WideInt id = 0;
  if (!keep || Tcl_GetWideIntFromObj(nullptr, idObj, &id) != TCL_OK) return;
  // The record may have started anew (or gone) while the item was made.
  Record* r = recordOf(*keep, canvas);
  if (!r || r->epoch != epoch) return;
  Item item = itemOf(id, hash, hashed, at, length, ownerAt, ownerLength, mark, boxed, box);
  item.fresh = r->keeping;
  // Held as it is when it is an integer without a text (as Tk answers);
  // else as the text Tcl writes for the id.
  static const NumberObjTypes& types = numberObjTypes();
  bool plain = !idObj->bytes && idObj->typePtr && idObj->typePtr == types.integer;
  item.idObj = plain ? idObj : Tcl_NewWideIntObj(id);
  Tcl_IncrRefCount(item.idObj);
  r->add(item);
}

bool keepSelectionOptions(Tcl_Interp* interp, Tcl_Obj* canvas, Tcl_Obj* id, Tcl_Obj* options) {
  Keep* keep = keepOf(interp);
  if (!keep) return true;
  Record* r = stateFor(*keep, canvas);
  return r && putState(interp, r->state, table_selectionOptions, id, options) == TCL_OK;
}

int registerCommands(Tcl_Interp* interp) {
  if (Tcl_Eval(interp, "namespace eval ::canvasLayer {}") != TCL_OK) return TCL_ERROR;
  auto* keep = new Keep(interp);
  lastInterp = nullptr;  // keepOf() asks again
  Tcl_SetAssocData(interp, assocName, deleteKeep, keep);
  Tcl_CreateObjCommand(interp, "::canvasLayer::kept", keptCmd, keep, nullptr);
  return TCL_OK;
}

}  // namespace canvasKeep
