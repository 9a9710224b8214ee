// The marks near a point of a canvas (::canvasLayer::kept near, keep.h):
// found through the rows of the canvas the marks' boxes meet, or by a walk
// over every mark.
#include "canvas/keepGrid.h"

#include "canvas/keepRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace canvasKeep {

MarkSpan spanOf(const Item& item) {
  MarkSpan span;
  span.placed = item.boxed;
  for (double v : item.box) span.placed = span.placed && placeable(v);
  span.low = item.box[1];
  span.high = item.box[3];
  return span;
}

namespace {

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

}  // namespace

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

}  // namespace canvasKeep
