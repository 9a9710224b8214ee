#include "patterns/placeApart.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

thread_local std::int64_t work = 0;

// A box in 64-bit coordinates, at least one pixel each way.
struct Box {
  std::int64_t x0, y0, x1, y1;
};

Box widened(const PlacementBox& b) {
  Box out{b.x0, b.y0, b.x1, b.y1};
  if (out.x1 <= out.x0) out.x1 = out.x0 + 1;
  if (out.y1 <= out.y0) out.y1 = out.y0 + 1;
  return out;
}

bool overlap(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The boxes kept so far by the cells they touch; a cell is `side` pixels
// square. A box that would touch more than bigCells cells (a huge size a
// model stored) is kept in a list of its own that every query walks.
class Grid {
 public:
  explicit Grid(std::int64_t side) : side_(side) {}

  void add(const Box& b, int index) {
    const long double across = static_cast<long double>(cell(b.x1 - 1) - cell(b.x0) + 1) *
                               static_cast<long double>(cell(b.y1 - 1) - cell(b.y0) + 1);
    if (across > bigCells) {
      big_.push_back(index);
      return;
    }
    for (std::int64_t cx = cell(b.x0); cx <= cell(b.x1 - 1); ++cx)
      for (std::int64_t cy = cell(b.y0); cy <= cell(b.y1 - 1); ++cy)
        cells_[key(cx, cy)].push_back(index);
  }

  // The kept box that overlaps b and reaches down furthest, or -1.
  int lowestOverlapping(const Box& b, const std::vector<Box>& boxes) const {
    int found = -1;
    for (int other : big_) {
      ++work;
      if (overlap(b, boxes[other]) && (found < 0 || boxes[other].y1 > boxes[found].y1))
        found = other;
    }
    const long double across = static_cast<long double>(cell(b.x1 - 1) - cell(b.x0) + 1) *
                               static_cast<long double>(cell(b.y1 - 1) - cell(b.y0) + 1);
    if (across > bigCells) {
      // A huge box tests every box kept.
      for (const auto& entry : cells_)
        for (int other : entry.second) {
          ++work;
          if (overlap(b, boxes[other]) && (found < 0 || boxes[other].y1 > boxes[found].y1))
            found = other;
        }
      return found;
    }
    for (std::int64_t cx = cell(b.x0); cx <= cell(b.x1 - 1); ++cx)
      for (std::int64_t cy = cell(b.y0); cy <= cell(b.y1 - 1); ++cy) {
        auto at = cells_.find(key(cx, cy));
        if (at == cells_.end()) continue;
        for (int other : at->second) {
          ++work;
          if (overlap(b, boxes[other]) && (found < 0 || boxes[other].y1 > boxes[found].y1))
            found = other;
        }
      }
    return found;
  }

  // The cell's index of a coordinate.
  std::int64_t cell(std::int64_t v) const {
    return v >= 0 ? v / side_ : -((-v + side_ - 1) / side_);
  }

 private:
  static std::uint64_t key(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint64_t>(cy & 0xffffffff);
  }
  static constexpr long double bigCells = 256;
  std::int64_t side_;
  std::vector<int> big_;
  std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

// The side of the grid's cells: the boxes' mean longer side, at least 32
// pixels, so that a box touches a few cells and a cell holds a few boxes.
std::int64_t cellSide(const std::vector<Box>& boxes) {
  if (boxes.empty()) return 32;
  long double sum = 0;
  for (const Box& b : boxes) sum += static_cast<long double>(std::max(b.x1 - b.x0, b.y1 - b.y0));
  const long double mean = sum / static_cast<long double>(boxes.size());
  return std::max<std::int64_t>(32, static_cast<std::int64_t>(std::min<long double>(mean, 1e9L)));
}

int clamped(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace

std::vector<int> placeApart(std::vector<PlacementBox>& given, const std::vector<bool>& placed) {
  std::vector<Box> boxes;
  boxes.reserve(given.size());
  for (const PlacementBox& b : given) boxes.push_back(widened(b));
  Grid grid(cellSide(boxes));
  std::vector<int> moving;
  // The boxes at a position of their own that stand apart from those kept
  // before them stay.
  for (size_t i = 0; i < boxes.size(); ++i) {
    const int index = static_cast<int>(i);
    if (i < placed.size() && placed[i] && grid.lowestOverlapping(boxes[i], boxes) < 0) {
      grid.add(boxes[i], index);
    } else {
      moving.push_back(index);
    }
  }
  // The others go down from where they stand, past each box in the way,
  // and below the last one placed from the same column of cells: each box
  // is passed at most once from each column it spans, so the walks are
  // linear in the boxes however densely they stand.
  std::unordered_map<std::int64_t, std::int64_t> columnEnd;
  for (int index : moving) {
    Box& b = boxes[static_cast<size_t>(index)];
    const std::int64_t height = b.y1 - b.y0;
    std::int64_t y = b.y0;
    const std::int64_t column = grid.cell(b.x0);
    if (auto at = columnEnd.find(column); at != columnEnd.end()) y = std::max(y, at->second);
    for (;;) {
      b.y1 = y + height;
      b.y0 = y;
      const int other = grid.lowestOverlapping(b, boxes);
      if (other < 0) break;
      y = std::max(y + 1, boxes[static_cast<size_t>(other)].y1);
    }
    columnEnd[column] = b.y1;
    grid.add(b, index);
    PlacementBox& out = given[static_cast<size_t>(index)];
    const std::int64_t moved = b.y0 - out.y0;
    out.y0 = clamped(out.y0 + moved);
    out.y1 = clamped(static_cast<std::int64_t>(out.y1) + moved);
  }
  return moving;
}

std::int64_t placeApartWork() { return work; }
