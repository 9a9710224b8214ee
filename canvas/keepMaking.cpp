// The Making API of keep.h: an item made from C++ takes over the item of
// the drawing before that its words made, or is recorded once made.
#include "canvas/keep.h"

#include "canvas/keepReconcile.h"
#include "canvas/keepRecord.h"
#include "canvas/keepSignature.h"
#include "tcl/BasicTypes.h"

#include <algorithm>

namespace canvasKeep {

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
  std::size_t p = takeOver(*r, bytesOf(r->bytes, at, length),
                           bytesOf(r->bytes, ownerAt, ownerLength), hash, hashed);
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

}  // namespace canvasKeep
