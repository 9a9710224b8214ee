// The canvas layer's tags lists of the elements drawn last, {wm elem:<element>},
// kept by the object of the element's handle (items.cpp writes them).
#ifndef WM_CANVAS_TAGS_KEPT_H
#define WM_CANVAS_TAGS_KEPT_H

#include "canvas/keep.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace canvasLayer {

using canvasKeep::Ref;

// The tags lists of the elements drawn last, {wm elem:<element>}, by the
// object an element's handle names: the items of one element follow one
// another, and a handle made anew for each call would write its string
// form each time. A handle that has a string form takes an entry only when
// the tag holds that string (a handle read from a text may write the
// address otherwise); a handle without one only an entry made from a
// handle without one (whose tag holds the string Tcl writes for the
// address). A fixed number of entries, each taken over by the next element
// that falls on it: room for the elements of a big model, so that a redraw
// finds most elements' lists again (made when first used).
struct TagsKept {
  static constexpr int bits = 16;
  static constexpr std::size_t size = std::size_t{1} << bits;
  struct Entry {
    const void* object = nullptr;
    Ref tags, insertionTags;  // {wm elem:<element>}, and "insertion" after them
    bool written = false;     // made from a handle without a string form
  };
  std::unique_ptr<Entry[]> entries;

  Entry& entryOf(const void* object) {
    if (!entries) entries.reset(new Entry[size]);
    auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
    return entries[static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits))];
  }
};

}  // namespace canvasLayer

#endif
