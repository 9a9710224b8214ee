// The canvas layer's item forms: what a kind and an option list come to
// (::canvasLayer::itemForm), and the forms found last by the very objects
// of the kind and the options (items.cpp finds and makes them).
#ifndef WM_CANVAS_ITEM_FORMS_H
#define WM_CANVAS_ITEM_FORMS_H

#include <tcl.h>

#include "canvas/keep.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace canvasLayer {

using canvasKeep::Ref;

// What a kind and an option list come to, as ::canvasLayer::itemForm
// answers it: {Tk kind, corner radius, options, whether they are pairs,
// options of the smoothed polygon, number of coordinates needed}.
struct Form {
  Ref kind, radius, options, smooth;
  bool pairs = false;
  bool polygon = false;  // the Tk kind is a polygon
  bool rounded = false;  // the kind asked for is roundedRectangle
  int need = 0;
};

// The forms found last, by the very object of the options and the kind
// (the core hands over the same option objects for the items of a shape,
// and the same kind object or one of the same text): held here, so that
// the same objects are the same values. An entry answers only while the
// table of forms has not been emptied since it was made.
struct FormsSeen {
  static constexpr int bits = 6;
  struct Entry {
    Ref type, options;
    const Form* form = nullptr;
  };
  Entry entries[std::size_t{1} << bits];

  static std::size_t slotOf(Tcl_Obj*, Tcl_Obj* options) {
    auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(options));
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
  }
  static bool sameText(Tcl_Obj* a, Tcl_Obj* b) {
    return a == b || (a && b && a->bytes && b->bytes && a->length == b->length &&
                      std::memcmp(a->bytes, b->bytes, static_cast<std::size_t>(a->length)) == 0);
  }
  const Form* find(Tcl_Obj* type, Tcl_Obj* options) const {
    const Entry& e = entries[slotOf(type, options)];
    return e.form && e.options.get() == options && sameText(e.type.get(), type) ? e.form : nullptr;
  }
  void keep(Tcl_Obj* type, Tcl_Obj* options, const Form* form) {
    Entry& e = entries[slotOf(type, options)];
    e.type.reset(type);
    e.options.reset(options);
    e.form = form;
  }
  void clear() {
    for (Entry& e : entries) e = Entry();
  }
};

}  // namespace canvasLayer

#endif
