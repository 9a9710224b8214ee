// The reconciler: a redraw begins with the items of the drawing before as
// the ones to take over, takes over each that the same words make again,
// and at its end deletes the others and stacks the new items as a fresh
// drawing would (keep.h).
#include "canvas/keepReconcile.h"

#include "canvas/keepRecord.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace canvasKeep {
namespace {

// The rule every change to an item the layer made keeps: whatever a redraw
// would not apply again marks the item touched (::canvasLayer::kept
// touched). A redraw compares only the words an item was made with, so a
// change they do not hold (a binding, a move, a raise, a selected look, a
// state or coordinates set after the making) would stay on an item taken
// over, and the canvas would no longer be a fresh drawing's. A touched item
// is never taken over, by the next redraw or by one under way (passOver);
// an item raised above items made after it is found by begin (matches) and
// marked even unasked. Options applied after the making are recorded with
// its words (`after`) and applied again by it: they need no mark.
enum Taken : char { free, taken, touched };

// The ids of every item of the canvas, in stacking order; false on an error.
bool allItems(Tcl_Interp* interp, Tcl_Obj* canvas, std::vector<Tcl_WideInt>& ids) {
  std::vector<Tcl_Obj*> words = {canvas, Tcl_NewStringObj("find", -1), Tcl_NewStringObj("all", -1)};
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

}  // namespace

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

namespace {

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

}  // namespace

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

}  // namespace canvasKeep
