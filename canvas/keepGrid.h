// The marks a press looks for among a canvas's items (insertion marks and
// target areas) and the rows of the canvas they are found by
// (::canvasLayer::kept near, keep.h).
#ifndef WM_CANVAS_KEEPGRID_H
#define WM_CANVAS_KEEPGRID_H

#include <tcl.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace canvasKeep {

struct Item;
struct Record;

// The marks a press looks for among the items: insertion marks (tag
// "insertion") and the areas of web targets (tag "insertionRegion").
enum Mark : unsigned char { noMark, insertionMark, regionMark };

// Whether a coordinate is plain enough for the rows.
inline bool placeable(double v) { return std::isfinite(v) && std::fabs(v) < 1e12; }

// The marks by the rows of the canvas their boxes meet (keepGrid.cpp's
// buildGrid), made when first asked for after the marks changed.
struct MarkGrid {
  bool built = false;
  double height = 32;                // of a row
  std::int64_t first = 0;            // the row of the highest mark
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

// A mark's rows, from its box as made.
MarkSpan spanOf(const Item& item);

// As marksNearByWalk answers, through the marks' rows (made when first
// asked after the marks changed): the marks under the rows around the
// point, those apart, and the marks changed, found by their ids.
Tcl_Obj* marksNear(Record& r, Mark kind, double x, double y, double reach);

}  // namespace canvasKeep

#endif
