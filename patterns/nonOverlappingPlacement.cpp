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
    // The assertion reports its condition as written.
    // clang-format off
    VIS_ASSERT("nonOverlappingSolver", second>=0);
    // clang-format on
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

namespace {

// Whether no two boxes (of positive extent) overlap, by a sweep along one
// axis (y when alongY) over the boxes sorted by their start on it: a box is
// tested against the boxes before it that have not ended where it starts.
// Gives up, answering false, once the tests pass `budget`: boxes that lie
// in few wide rows or columns are then tried along the other axis, and a
// crowded area goes to the full placement.
bool apartAlong(const std::vector<PlacementBox>& boxes, bool alongY, long long budget) {
  const int n = static_cast<int>(boxes.size());
  auto start = [&](int i) { return alongY ? boxes[i].y0 : boxes[i].x0; };
  auto end = [&](int i) { return alongY ? boxes[i].y1 : boxes[i].x1; };
  std::vector<int> sorted(n);
  for (int i = 0; i < n; i++) sorted[i] = i;
  std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return start(a) < start(b); });
  std::vector<int> open;
  for (int i : sorted) {
    std::size_t kept = 0;
    for (int a : open)
      if (end(a) > start(i)) open[kept++] = a;
    open.resize(kept);
    budget -= static_cast<long long>(kept) + 1;
    if (budget < 0) return false;
    for (int a : open)
      if (placementBoxesOverlap(boxes[a], boxes[i])) return false;
    open.push_back(i);
  }
  return true;
}

// Whether no two boxes overlap, found at a cost of a few tests per box, or
// false when that cannot tell.
bool surelyApart(const std::vector<PlacementBox>& boxes) {
  const long long budget = 32LL * static_cast<long long>(boxes.size()) + 256;
  return apartAlong(boxes, true, budget) || apartAlong(boxes, false, budget);
}

// Whether every box starts at the same spot (an area whose elements have
// no positions yet: all of them start at its origin).
bool onePile(const std::vector<PlacementBox>& boxes) {
  for (const PlacementBox& b : boxes)
    if (b.x0 != boxes[0].x0 || b.y0 != boxes[0].y0) return false;
  return true;
}

// The passes on boxes piled at one spot, level by level. The pile at the
// spot is the group; the chosen box of every pass is the group's front box
// p (of the boxes that overlap, those at the spot come first, p nearest the
// front of the list), and its partner the next of the group. All of them
// start where p does, so each pair moves the partner by p's width to the
// right when that is less than p's height, else down by p's height: one
// pass after the other moves the rest of the group to one new spot, each
// to the front of the list, which reverses its order there. p then
// overlaps none of them and never will: the spots go on right and down, and
// each new one lies past p on the axis the group left it by; nor do the
// boxes left behind before p. So p stays there, behind the group in the
// list, and the group goes on from its new spot. The final order is the
// boxes in the reverse of the order they stayed.
std::vector<int> placePile(std::vector<PlacementBox>& boxes) {
  const int n = static_cast<int>(boxes.size());
  // The group, front first, is group[first..last] or, reversed, the other
  // way round.
  std::vector<int> group(n);
  for (int i = 0; i < n; i++) group[i] = i;
  int first = 0, last = n - 1;
  bool reversed = false;
  int x = boxes[0].x0, y = boxes[0].y0;
  std::vector<int> order(n);
  for (int left = n; left > 0; left--) {
    int p = reversed ? group[last--] : group[first++];
    PlacementBox& b = boxes[p];
    int width = b.x1 - b.x0, height = b.y1 - b.y0;
    b = PlacementBox{x, y, x + width, y + height};
    order[left - 1] = p;
    lastPassCount += left - 1;
    if (width < height)
      x += width;
    else
      y += height;
    reversed = !reversed;
  }
  return order;
}

}  // namespace

std::vector<int> placeWithoutOverlap(std::vector<PlacementBox>& boxes) {
  // The grid below relies on the overlap test being symmetric, which holds
  // for boxes of positive extent; any other box goes the plain way, guarded.
  if (!positiveExtents(boxes)) return directPasses(boxes, true);
  const int n = static_cast<int>(boxes.size());
  lastPassCount = 0;
  // Boxes that already lie apart (an area as its elements were left) keep
  // their places and the list order: the passes would drop every box.
  if (surelyApart(boxes)) {
    std::vector<int> order(n);
    for (int i = 0; i < n; i++) order[i] = i;
    return order;
  }
  if (onePile(boxes)) return placePile(boxes);
  // The list order is kept as stamps: a smaller stamp lies nearer the front,
  // and a moved box gets a stamp below every other one.
  std::vector<long long> stamp(n);
  for (int i = 0; i < n; i++) stamp[i] = i;
  long long frontStamp = 0;

  // The boxes are kept in a grid of cells as large as the largest box, by
  // the cell of their origin. A box that overlaps box i has its origin in
  // (i.x0 - maxWidth, i.x1) x (i.y0 - maxHeight, i.y1): at most three cells
  // on each axis. A cell holds copies of its boxes with their stamps, the
  // largest stamp first: a moved box is appended, and a walk from the back
  // meets the boxes in list order. A cell also keeps a box around all boxes
  // that entered it (never shrunk), so that a query passes over a cell none
  // of whose boxes can overlap.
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
  struct Member {
    PlacementBox box;
    long long stamp;
    int index;
  };
  std::vector<char> isCandidate(n, 1);  // see the candidates below
  struct Cell {
    std::vector<Member> members;
    PlacementBox bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int outside = 0;  // members that are no candidates
    void enter(const Member& m, bool candidate) {
      members.push_back(m);
      if (!candidate) outside++;
      bounds.x0 = std::min(bounds.x0, m.box.x0);
      bounds.y0 = std::min(bounds.y0, m.box.y0);
      bounds.x1 = std::max(bounds.x1, m.box.x1);
      bounds.y1 = std::max(bounds.y1, m.box.y1);
    }
  };
  std::unordered_map<long long, Cell> cells;
  auto cellOf = [&](int i) {
    return cellKey(floorDiv(boxes[i].x0, maxWidth), floorDiv(boxes[i].y0, maxHeight));
  };
  // A box that leaves a cell was mostly moved not long ago: it is sought
  // from the back.
  auto leave = [&](int i) {
    Cell& cell = cells[cellOf(i)];
    std::vector<Member>& members = cell.members;
    for (size_t k = members.size(); k-- > 0;)
      if (members[k].index == i) {
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      }
    if (!isCandidate[i]) cell.outside--;
  };
  // Boxes enter at first in list order, so each cell starts sorted.
  for (int i = n - 1; i >= 0; i--) cells[cellOf(i)].enter(Member{boxes[i], stamp[i], i}, true);

  // Calls visit(cell) for every cell that may hold a box overlapping box i.
  auto forCells = [&](int i, auto&& visit) {
    const PlacementBox& bi = boxes[i];
    long long cx0 = floorDiv(bi.x0 - maxWidth + 1, maxWidth), cx1 = floorDiv(bi.x1 - 1LL, maxWidth);
    long long cy0 = floorDiv(bi.y0 - maxHeight + 1, maxHeight),
              cy1 = floorDiv(bi.y1 - 1LL, maxHeight);
    for (long long cx = cx0; cx <= cx1; cx++)
      for (long long cy = cy0; cy <= cy1; cy++) {
        auto found = cells.find(cellKey(cx, cy));
        if (found != cells.end() && placementBoxesOverlap(bi, found->second.bounds))
          visit(found->second);
      }
  };
  // The box nearest the front that overlaps box i, or -1.
  auto firstPartner = [&](int i) {
    const PlacementBox& bi = boxes[i];
    int best = -1;
    long long bestStamp = 0;
    forCells(i, [&](const Cell& cell) {
      for (size_t k = cell.members.size(); k-- > 0;) {
        const Member& e = cell.members[k];
        if (best >= 0 && e.stamp >= bestStamp) break;
        if (e.index != i && placementBoxesOverlap(bi, e.box)) {
          best = e.index;
          bestStamp = e.stamp;
          break;
        }
      }
    });
    return best;
  };

  // Every box that overlaps another one is a candidate, ordered as the
  // choice of p; a candidate may have stopped overlapping (a box moved away
  // from it) and is dropped when it comes first. A box can only start to
  // overlap when it or a box onto it moves, and those become candidates.
  // At first every box is one.
  typedef std::tuple<int, int, long long, int> Key;  // x, y, stamp, index
  auto key = [&](int i) { return Key(boxes[i].x0, boxes[i].y0, stamp[i], i); };
  std::set<Key> candidates;
  for (int i = 0; i < n; i++) candidates.insert(key(i));
  // For a box in the grid.
  auto propose = [&](int i) {
    if (isCandidate[i]) return;
    isCandidate[i] = 1;
    candidates.insert(key(i));
    cells[cellOf(i)].outside--;
  };

  std::vector<PlacementBox> pair(2);
  while (!candidates.empty()) {
    int p = std::get<3>(*candidates.begin());
    int second = firstPartner(p);
    if (second < 0) {
      candidates.erase(candidates.begin());
      isCandidate[p] = 0;
      cells[cellOf(p)].outside++;
      continue;
    }
    // Work out which box moves, then take it out at its old place.
    pair[0] = boxes[p];
    pair[1] = boxes[second];
    int amount = 0;
    int movedInPair = movePair(pair, 0, 1, false, &amount);
    int m = movedInPair == 0 ? p : second;
    leave(m);
    if (isCandidate[m]) {
      candidates.erase(key(m));
      isCandidate[m] = 0;
    }
    boxes[m] = pair[movedInPair];
    stamp[m] = --frontStamp;
    // The boxes m now overlaps become candidates, and m with them; in a cell
    // of candidates only, one overlap is enough to know about m.
    const PlacementBox& bm = boxes[m];
    bool overlaps = false;
    forCells(m, [&](const Cell& cell) {
      if (cell.outside == 0 && overlaps) return;
      for (const Member& e : cell.members)
        if (placementBoxesOverlap(bm, e.box)) {
          overlaps = true;
          if (cell.outside == 0) break;
          propose(e.index);
        }
    });
    if (overlaps) {
      isCandidate[m] = 1;
      candidates.insert(key(m));
    }
    cells[cellOf(m)].enter(Member{boxes[m], stamp[m], m}, isCandidate[m]);
    lastPassCount++;
  }

  std::vector<int> order(n);
  for (int i = 0; i < n; i++) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) { return stamp[a] < stamp[b]; });
  return order;
}
