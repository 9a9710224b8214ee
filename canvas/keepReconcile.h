// The reconciler of ::canvasLayer::kept: a redraw's begin and end, and
// the items of the drawing before it takes over (keep.h says how).
#ifndef WM_CANVAS_KEEPRECONCILE_H
#define WM_CANVAS_KEEPRECONCILE_H

#include <tcl.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace canvasKeep {

struct Keep;
struct Record;

// A redraw begins: the record's items become the ones to take over.
// Answers whether they are kept; when not, the canvas is emptied.
int begin(Keep& keep, Tcl_Obj* canvas, bool& keeping);

// The redraw is done: the items not taken over go, the new ones are stacked
// where a drawing into an empty canvas puts them.
int end(Keep& keep, Tcl_Obj* canvas);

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
                     std::uint64_t& hash, bool& hashed);

// An item of the drawing before touched while a redraw is under way (an
// event handled during the run may touch one): that redraw does not take
// it over either, but makes it anew.
void passOver(Record& r, Tcl_WideInt id);

}  // namespace canvasKeep

#endif
