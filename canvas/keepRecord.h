// The per-canvas record of ::canvasLayer::kept: the items a canvas was
// drawn with and its state (keep.h says what each holds), the
// interpreter's table of them, and how a canvas's record is found. An
// internal header of the files of the command; its look-ups are inline, as
// every item made asks for its canvas's record.
#ifndef WM_CANVAS_KEEPRECORD_H
#define WM_CANVAS_KEEPRECORD_H

#include "canvas/keep.h"
#include "canvas/keepBytes.h"
#include "canvas/keepGrid.h"
#include "canvas/keepState.h"

#include <tcl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace canvasKeep {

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
  std::uint64_t hash = 0;    // of the signature, when hashed
  bool hashed = false;
  std::size_t at = 0, length = 0;            // the signature in the record's bytes
  std::size_t ownerAt = 0, ownerLength = 0;  // the owner there ("" for none)
  bool fresh = false;                        // made in the drawing under way, not taken over
  Mark mark = noMark;
  bool boxed = false;  // box holds all its points, as made
  double box[4] = {};  // x1 y1 x2 y2, each pair in ascending order
};

// Gives back the id objects the items hold.
inline void releaseIds(std::vector<Item>& items) {
  for (Item& item : items) {
    if (item.idObj) Tcl_DecrRefCount(item.idObj);
    item.idObj = nullptr;
  }
}

struct Record {
  Record() = default;
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  ~Record() {
    releaseIds(items);
    releaseIds(old);
  }
  ClientData widget = nullptr;       // the canvas command's data when recorded
  bool recorded = false;             // the items are recorded (cleared, not forgotten)
  State state;                       // kept however the items are
  std::vector<Item> items;           // stacking order
  Bytes bytes;                       // the items' signatures and owners
  std::uint64_t epoch = 0;           // a new one whenever bytes starts anew
  Index byOwner;                     // chains of items
  std::size_t ownerSlot = none;      // byOwner's slot of the last item's owner
  std::vector<std::size_t> marks;    // the items that are marks, in order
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
  std::size_t cursor = 0;      // the items of old before it are passed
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
inline thread_local Tcl_Interp* lastInterp = nullptr;
inline thread_local Keep* lastKeep = nullptr;

inline Keep* keepOf(Tcl_Interp* interp) {
  if (interp != lastInterp) {
    lastKeep = static_cast<Keep*>(Tcl_GetAssocData(interp, assocName, nullptr));
    lastInterp = interp;
  }
  return lastKeep;
}

// The data of the canvas's widget command; null when there is none.
ClientData widgetOf(Tcl_Interp* interp, const char* canvas);

// The canvas's items are no longer recorded (its state stays).
void forget(Keep& keep, const std::string& canvas);

// The entry of a canvas the layer cleared or kept a state for; null for
// any other.
Record* entryOf(Keep& keep, const char* canvas);

// The same, for the name a Tcl object holds.
inline Record* entryOf(Keep& keep, Tcl_Obj* canvas) {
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
Record& entryFor(Keep& keep, const char* canvas);

// The record of the canvas, made anew (empty, for its widget as it is now).
Record& restartRecord(Keep& keep, const char* canvas);

// Deletes the interpreter's Keep (its assoc data's deleter).
void deleteKeep(ClientData data, Tcl_Interp*);

// Evaluates the words at global level.
int evalWords(Tcl_Interp* interp, std::vector<Tcl_Obj*>& words);

// The words of a list argument; false (with a message) when it is none.
inline bool listWords(Tcl_Interp* interp, Tcl_Obj* list, Tcl_Obj**& words, int& n) {
  return Tcl_ListObjGetElements(interp, list, &n, &words) == TCL_OK;
}

}  // namespace canvasKeep

#endif
