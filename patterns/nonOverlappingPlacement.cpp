#include "patterns/nonOverlappingPlacement.h"

#include <algorithm>
#include <climits>
#include <list>
#include <set>
#include <tuple>
#include <unordered_map>

#include "patterns/VisAssert.h"

namespace {

thread_local std::int64_t lastPassCount = 0;

bool sameBoxes(const std::vector<PlacementBox>& a, const std::vector<PlacementBox>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (a[i].x0 != b[i].x0 || a[i].y0 != b[i].y0 || a[i].x1 != b[i].x1 || a[i].y1 != b[i].y1)
      return false;
  return true;
}

// One pair of a pass: a is the chosen box, b its partner. Moves the box that
// the rule picks and returns its index; *amount is the distance it moved.
// With atLeastOne every distance is taken as 1 or more (see the cycle guard
// below).
int movePair(std::vector<PlacementBox>& boxes, int a, int b, bool atLeastOne, int* amount) {
  PlacementBox& A = boxes[a];
  PlacementBox& B = boxes[b];
  int left = A.x0 <= B.x0 ? a : b;
  int right = left == a ? b : a;
  int dx = boxes[left].x1 - boxes[right].x0;
  int top = A.y0 <= B.y0 ? a : b;
  int bottom = top == a ? b : a;
  int dy = boxes[top].y1 - boxes[bottom].y0;
  if (atLeastOne) {
    dx = std::max(dx, 1);
    dy = std::max(dy, 1);
  }
  if (dx < dy) {
    boxes[right].x0 += dx;
    boxes[right].x1 += dx;
    *amount = dx;
    return right;
  }
  boxes[bottom].y0 += dy;
  boxes[bottom].y1 += dy;
  *amount = dy;
  return bottom;
}

bool positiveExtents(const std::vector<PlacementBox>& boxes) {
  for (const PlacementBox& b : boxes)
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return false;
  return true;
}

// The passes of the plain form over all ordered pairs.
//
// For boxes of positive extent every move is at least 1 to the right or
// down, so the passes end. A box of no extent (or an inverted one) can give
// a pair whose move is 0 or negative: the pair keeps overlapping, and the
// passes may then run through the same states for ever. With guard set, such
// a run is watched from its first move below 1 on: the whole state (every
// box and the list order) is compared with a saved one, saved anew after 1,
// 2, 4, ... passes (Brent's cycle detection). A run that ends on its own is
// left exactly as it is; only when a state comes back, which means the run
// would never end, every further move is taken as at least 1, which parts
// each pair it moves.
std::vector<int> directPasses(std::vector<PlacementBox>& boxes, bool guard) {
  std::list<int> elements;
  for (int i = 0; i < static_cast<int>(boxes.size()); i++) elements.push_back(i);
  std::vector<int> order(elements.begin(), elements.end());
  lastPassCount = 0;
  bool watching = false, atLeastOne = false;
  std::vector<PlacementBox> savedBoxes;
  std::vector<int> savedOrder;
  long long power = 1, length = 0;
  for (;;) {
    int p = placementFirstOverlappingDirect(boxes, order);
    if (p < 0) break;
    int second = -1;
    for (int e : elements)
      if (e != p && placementBoxesOverlap(boxes[p], boxes[e])) {
        second = e;
        break;
      }
    VIS_ASSERT("nonOverlappingSolver", second>=0);
    int amount = 0;
    int moved = movePair(boxes, p, second, atLeastOne, &amount);
    elements.remove(moved);
    elements.push_front(moved);
    order.assign(elements.begin(), elements.end());
    lastPassCount++;
    if (!guard || atLeastOne) continue;
    if (!watching) {
      if (amount >= 1) continue;
      watching = true;
    } else {
      length++;
      if (order == savedOrder && sameBoxes(boxes, savedBoxes)) {
        atLeastOne = true;
        continue;
      }
      if (length < power) continue;
      power *= 2;
    }
    savedBoxes = boxes;
    savedOrder = order;
    length = 0;
  }
  return order;
}

}  // namespace

std::int64_t placementLastPassCount() { return lastPassCount; }

int placementFirstOverlappingDirect(const std::vector<PlacementBox>& boxes,
                                    const std::vector<int>& order) {
  int best = -1;
  for (int i : order) {
    for (int j : order) {
      if (i == j || !placementBoxesOverlap(boxes[i], boxes[j])) continue;
      if (best < 0 || boxes[i].x0 < boxes[best].x0 ||
          (boxes[i].x0 == boxes[best].x0 && boxes[i].y0 < boxes[best].y0))
        best = i;
    }
  }
  return best;
}

std::vector<int> placeWithoutOverlapDirect(std::vector<PlacementBox>& boxes) {
  return directPasses(boxes, false);
}

std::vector<int> placeWithoutOverlap(std::vector<PlacementBox>& boxes) {
  // The grid below relies on the overlap test being symmetric, which holds
  // for boxes of positive extent; any other box goes the plain way, guarded.
  if (!positiveExtents(boxes)) return directPasses(boxes, true);
  const int n = static_cast<int>(boxes.size());
  lastPassCount = 0;
  // The list order is kept as stamps: a smaller stamp lies nearer the front,
  // and a moved box gets a stamp below every other one.
  std::vector<long long> stamp(n);
  for (int i = 0; i < n; i++) stamp[i] = i;
  long long frontStamp = 0;

  typedef std::tuple<int, int, long long, int> Key;  // x, y, stamp, index
  auto key = [&](int i) { return Key(boxes[i].x0, boxes[i].y0, stamp[i], i); };
  std::set<Key> overlapping;  // boxes that overlap at least one other one
  std::vector<int> count(n, 0);

  // The boxes are kept in a grid of cells as large as the largest box, by
  // the cell of their origin. A box that overlaps box i has its origin in
  // (i.x0 - maxWidth, i.x1) x (i.y0 - maxHeight, i.y1): at most three cells
  // on each axis.
  long long maxWidth = 1, maxHeight = 1;
  for (const PlacementBox& b : boxes) {
    maxWidth = std::max<long long>(maxWidth, static_cast<long long>(b.x1) - b.x0);
    maxHeight = std::max<long long>(maxHeight, static_cast<long long>(b.y1) - b.y0);
  }
  auto floorDiv = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  auto cellKey = [](long long cx, long long cy) {
    return static_cast<long long>((static_cast<unsigned long long>(cx) << 32) ^
                                  (static_cast<unsigned long long>(cy) & 0xffffffffULL));
  };
  std::unordered_map<long long, std::vector<int>> cells;
  auto cellOf = [&](int i) {
    return cellKey(floorDiv(boxes[i].x0, maxWidth), floorDiv(boxes[i].y0, maxHeight));
  };
  auto enter = [&](int i) { cells[cellOf(i)].push_back(i); };
  auto leave = [&](int i) {
    std::vector<int>& members = cells[cellOf(i)];
    auto it = std::find(members.begin(), members.end(), i);
    *it = members.back();
    members.pop_back();
  };
  for (int i = 0; i < n; i++) enter(i);

  // Calls visit(e) for every other box e that overlaps box i (with positive
  // extents the overlap test is symmetric).
  auto forNeighbours = [&](int i, auto&& visit) {
    const PlacementBox& bi = boxes[i];
    long long cx0 = floorDiv(bi.x0 - maxWidth + 1, maxWidth), cx1 = floorDiv(bi.x1 - 1LL, maxWidth);
    long long cy0 = floorDiv(bi.y0 - maxHeight + 1, maxHeight),
              cy1 = floorDiv(bi.y1 - 1LL, maxHeight);
    for (long long cx = cx0; cx <= cx1; cx++)
      for (long long cy = cy0; cy <= cy1; cy++) {
        auto found = cells.find(cellKey(cx, cy));
        if (found == cells.end()) continue;
        for (int e : found->second)
          if (e != i && placementBoxesOverlap(bi, boxes[e])) visit(e);
      }
  };

  for (int i = 0; i < n; i++) {
    forNeighbours(i, [&](int) { count[i]++; });
    if (count[i] > 0) overlapping.insert(key(i));
  }

  while (!overlapping.empty()) {
    int p = std::get<3>(*overlapping.begin());
    int second = -1;
    forNeighbours(p, [&](int e) {
      if (second < 0 || stamp[e] < stamp[second]) second = e;
    });
    // Work out which box moves, then take it out of the sets at its old place.
    VIS_ASSERT("nonOverlappingSolver", second>=0);
    std::vector<PlacementBox> pair = {boxes[p], boxes[second]};
    int amount = 0;
    int movedInPair = movePair(pair, 0, 1, false, &amount);
    int m = movedInPair == 0 ? p : second;
    forNeighbours(m, [&](int e) {
      if (--count[e] == 0) overlapping.erase(key(e));
    });
    if (count[m] > 0) overlapping.erase(key(m));
    leave(m);
    boxes[m] = pair[movedInPair];
    stamp[m] = --frontStamp;
    enter(m);
    count[m] = 0;
    forNeighbours(m, [&](int e) {
      if (count[e]++ == 0) overlapping.insert(key(e));
      count[m]++;
    });
    if (count[m] > 0) overlapping.insert(key(m));
    lastPassCount++;
  }

  std::vector<int> order(n);
  for (int i = 0; i < n; i++) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) { return stamp[a] < stamp[b]; });
  return order;
}
