// The canvas items a redraw keeps, and each canvas's state (at the end of
// the subcommands). The canvas layer records, for each
// canvas it clears, the words each item was made with (its kind,
// coordinates, options and tags: its owner among them) in stacking order.
// A redraw begun with `::canvasLayer::kept begin` takes over each item of
// the drawing before that the same words would make again, in the order
// they come, and makes only the others; its end deletes the items not
// taken over and puts each new one where a drawing into an empty canvas
// would have stacked it. The canvas then holds, item for item, what a
// fresh drawing makes. An item changed after it was made (moved, selected,
// given bindings) is marked touched and never taken over, not even by a
// redraw under way when it is touched. Words are the same when their texts
// are; a number made without a text (as the core makes coordinates) only
// when the other is one of the same value without a text, and a -tags
// value when it holds the same tags.
//
// ::canvasLayer::kept subcommands (c is the canvas's path):
//   clear c              the canvas was emptied: its record starts anew
//   begin c              a redraw starts: 1 when the items are kept for it,
//                        0 when the record does not match the canvas (the
//                        canvas is emptied instead)
//   end c                the redraw is done: answers {kept made deleted}
//   take c words ?after? the item that `$c create {*}words` and then
//                        `$c itemconfigure id {*}after` made in the
//                        drawing before, taken over; "" for none
//   record c id words ?after?  the item just made with those words
//   made c words         take, else `$c create {*}words` and record
//   touched c id ...     the items were changed after they were made
//   knows c              1 while the record holds the canvas's items
//   itemsOf c handles    the items whose owner is one of the handles
//   forget c             drops the canvas's record
//   count c              the number of items recorded
//   near c tag x y reach the insertion marks (tag insertion) or target
//                        areas (tag insertionRegion) recorded whose first
//                        four coordinates, as made, lie within reach of
//                        the point in x and in y, in the order made; then
//                        those changed since (raised, moved), wherever they
//                        are: every one that can be within reach
//
// The record also holds what the layer's procedures keep for the canvas's
// items and drags (its state), from its first use until the canvas goes
// (its command deleted or renamed): `forget` and `clear` leave it alone.
// Its tables, each by key:
//   selectionOptions     by item id: the item's second option list, which
//                        it takes while its element is selected
//   savedOptions         by item id: the options a selected item had
//                        before it took its selection options
//   targetAreas          by element: the command of its draggable area of
//                        web targets
// An item id is an integer as Tcl writes it. The subcommands of the state:
//   put c table key value  the key's value in the table
//   get c table ?keys?   {key value ...} of the keys the table holds, in
//                        the order asked (without keys: every entry, an
//                        item table's in the order put)
//   drop c table ?keys?  the same, and the entries go (without keys: all)
//   drag c ?value?       the drag of a web target under way ("" for none):
//                        set to the value, or answered
//   forgetState c        the tables empty and the drag ends (the canvas is
//                        cleared or drawn anew)
#ifndef WM_CANVAS_KEEP_H
#define WM_CANVAS_KEEP_H

#include <tcl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace canvasKeep {

// A counted reference to a Tcl object.
class Ref {
 public:
  Ref() = default;
  explicit Ref(Tcl_Obj* o) : obj(o) {
    if (obj) Tcl_IncrRefCount(obj);
  }
  Ref(const Ref& other) : Ref(other.obj) {}
  Ref& operator=(const Ref& other) {
    reset(other.obj);
    return *this;
  }
  ~Ref() {
    if (obj) Tcl_DecrRefCount(obj);
  }
  void reset(Tcl_Obj* o = nullptr) {
    if (o) Tcl_IncrRefCount(o);
    if (obj) Tcl_DecrRefCount(obj);
    obj = o;
  }
  Tcl_Obj* get() const { return obj; }

 private:
  Tcl_Obj* obj = nullptr;
};

// Whether the object is an integer written as Tcl writes it (one without
// a text gets that text when asked).
inline bool canonicalInteger(Tcl_Obj* o, Tcl_WideInt& v) {
  if (Tcl_GetWideIntFromObj(nullptr, o, &v) != TCL_OK) return false;
  if (!o->bytes) return true;
  char written[24];
  int n = std::snprintf(written, sizeof written, "%lld", static_cast<long long>(v));
  return n == o->length && std::memcmp(o->bytes, written, static_cast<std::size_t>(n)) == 0;
}

// The tags the layer gives an element's items, {wm elem:<handle>}, and
// {wm elem:<handle> insertion} for its insertion marks: the handle's text.
struct ElementTags {
  const char* handle = nullptr;
  std::size_t length = 0;
  bool insertion = false;
};

// One item being made from C++: reuse() first; when it answers null, make
// the item and hand its id to made().
class Making {
 public:
  // The item of the canvas's drawing before that the words (those after
  // "create") and then the options `after` made, taken over; null when
  // there is none.
  Tcl_Obj* reuse(Tcl_Interp* interp, Tcl_Obj* canvas, Tcl_Obj* const* words, int n,
                 Tcl_Obj* const* after = nullptr, int nAfter = 0);
  // As reuse(), for words of which the null ones stand for the integers
  // at their places among the coordinates (the core's coordinates, numbers
  // without a text: the same words as integer objects made for them) and,
  // as the value of -tags, for the element's tags (the same words as the
  // list of them). When it answers null, nothing is left of the call: the
  // item is still to be made and recorded as reuse() would have it.
  Tcl_Obj* reuseTyped(Tcl_Interp* interp, Tcl_Obj* canvas, Tcl_Obj* const* words,
                      const int* integers, int n, const ElementTags& tags,
                      Tcl_Obj* const* after = nullptr, int nAfter = 0);
  // Whether a redraw of the canvas is under way with items of the drawing
  // before still to take over.
  static bool mayTakeOver(Tcl_Interp* interp, Tcl_Obj* canvas);
  // Records the item made (after reuse() or describe() answered null or
  // false).
  void made(Tcl_Interp* interp, Tcl_Obj* id);
  // Takes the words of an item made without reuse(): false when the
  // canvas records no items.
  bool describe(Tcl_Interp* interp, Tcl_Obj* canvas, Tcl_Obj* const* words, int n,
                Tcl_Obj* const* after = nullptr, int nAfter = 0);

 private:
  bool describeWith(Tcl_Interp* interp, Tcl_Obj* canvas, Tcl_Obj* const* words, const int* integers,
                    const ElementTags* tags, int n, Tcl_Obj* const* after, int nAfter);
  // The old item of the words described, taken over; null for none.
  Tcl_Obj* takeOverDescribed(Tcl_Interp* interp);

  Tcl_Obj* canvas = nullptr;  // held by the caller while the item is made
  void* record = nullptr;     // the canvas's record as describe() found it
  std::uint64_t epoch = 0;    // of the record's bytes the words went into
  std::size_t at = 0, length = 0, ownerAt = 0, ownerLength = 0;
  std::uint64_t hash = 0;
  bool hashed = false, recorded = false;
  unsigned char mark = 0;  // the mark the item is (keepGrid.h)
  bool boxed = false;
  double box[4] = {};
};

// Keeps an item's second option list in the canvas's selectionOptions
// (the state above), as `put c selectionOptions id options` would. False,
// with a message, when the id is no integer as Tcl writes it.
bool keepSelectionOptions(Tcl_Interp* interp, Tcl_Obj* canvas, Tcl_Obj* id, Tcl_Obj* options);

// Registers ::canvasLayer::kept. TCL_OK, or TCL_ERROR when the namespace
// cannot be made.
int registerCommands(Tcl_Interp* interp);

}  // namespace canvasKeep

#endif
