#include "patterns/nonOverlappingPlacement.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <functional>
#include <list>

#include "patterns/VisAssert.h"

namespace {

thread_local std::int64_t lastPassCount = 0;
thread_local PlacementTally tally{0, 0};

// Counts the work of the placement, and calls its watch each time another
// placementWatchWork of it is done (once at most for one pass).
class Paced {
 public:
  explicit Paced(PlacementWatch watch) : watch_(watch) {}
  void pass(std::int64_t work) {
    tally.work += work;
    tally.passes++;
    sinceWatch_ += work;
    if (!watch_ || sinceWatch_ < placementWatchWork) return;
    sinceWatch_ = 0;
    watch_();
  }

 private:
  PlacementWatch watch_;
  std::int64_t sinceWatch_ = 0;
};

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
// below). A move that would carry the box's far edge past
// placementCoordinateLimit is not made: answers -1.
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
  const bool across = dx < dy;
  const long long far = across ? static_cast<long long>(boxes[right].x1) + dx
                               : static_cast<long long>(boxes[bottom].y1) + dy;
  if (far > placementCoordinateLimit) return -1;
  if (across) {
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
std::vector<int> directPasses(std::vector<PlacementBox>& boxes, bool guard,
                              PlacementWatch watch = nullptr) {
  Paced paced(watch);
  const std::int64_t pairs =
      static_cast<std::int64_t>(boxes.size()) * static_cast<std::int64_t>(boxes.size());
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
    if (moved < 0) break;
    elements.remove(moved);
    elements.push_front(moved);
    order.assign(elements.begin(), elements.end());
    lastPassCount++;
    paced.pass(pairs);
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

PlacementTally placementTally() { return tally; }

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
// no positions yet: all of them start at its origin), and the walk over
// them stays within placementCoordinateLimit (each spot lies one box's
// width or height past the one before).
bool onePile(const std::vector<PlacementBox>& boxes) {
  long long reach = std::max(boxes[0].x0, boxes[0].y0);
  for (const PlacementBox& b : boxes) {
    if (b.x0 != boxes[0].x0 || b.y0 != boxes[0].y0) return false;
    reach += std::max(static_cast<long long>(b.x1) - b.x0, static_cast<long long>(b.y1) - b.y0);
  }
  return reach <= placementCoordinateLimit;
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
  tally.work += n;
  tally.passes += static_cast<std::int64_t>(n) * (n - 1) / 2;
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

namespace {

// A member of a stack: a box's stamp and index.
struct Member {
  long long stamp;
  int index;
};

bool sameBox(const PlacementBox& a, const PlacementBox& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// The boxes of a cell that cover one rectangle (the boxes a pile leaves at
// one spot): one overlap test answers for all of them. Its members have the
// largest stamp first: a moved box is appended, so the back is the member
// nearest the front of the list. Counts its members that are no candidates.
struct Stack {
  PlacementBox box;
  std::vector<Member> members;
  int outside = 0;
};

// A cell of the grid: its boxes as stacks (in no order), a box around all
// boxes that entered it (never shrunk), so that a query passes over a cell
// none of whose boxes can overlap, and the count of its boxes that are no
// candidates.
struct Cell {
  std::vector<Stack> stacks;
  PlacementBox bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  int outside = 0;
  // The stack of the rectangle, or null; counts the stacks it looks at.
  Stack* find(const PlacementBox& box, std::int64_t& work) {
    for (Stack& s : stacks) {
      work++;
      if (sameBox(s.box, box)) return &s;
    }
    return nullptr;
  }
  // The box enters with a stamp below that of every box of its rectangle
  // here.
  void enter(const PlacementBox& box, const Member& m, bool candidate, std::int64_t& work) {
    Stack* s = find(box, work);
    if (!s) {
      stacks.push_back(Stack{box, {}, 0});
      s = &stacks.back();
    }
    s->members.push_back(m);
    if (!candidate) {
      s->outside++;
      outside++;
    }
    bounds.x0 = std::min(bounds.x0, box.x0);
    bounds.y0 = std::min(bounds.y0, box.y0);
    bounds.x1 = std::max(bounds.x1, box.x1);
    bounds.y1 = std::max(bounds.y1, box.y1);
  }
};

// The cells by their coordinates, in one open-addressed table (a pass
// looks into a dozen cells, most of them empty: a probe is a multiply and
// a compare or two). Cells are never removed.
class CellTable {
 public:
  CellTable() : keys_(64), slots_(64, -1) {}

  // The cell at the coordinates, or null.
  Cell* find(long long cx, long long cy) {
    const std::uint64_t key = keyOf(cx, cy);
    for (std::size_t at = start(key);; at = (at + 1) & (slots_.size() - 1)) {
      if (slots_[at] < 0) return nullptr;
      if (keys_[at] == key) return &cells_[static_cast<std::size_t>(slots_[at])];
    }
  }

  // The cell at the coordinates, made when there is none. The reference
  // holds until the next cell is made.
  Cell& at(long long cx, long long cy) {
    if (Cell* found = find(cx, cy)) return *found;
    if (2 * (cells_.size() + 1) > slots_.size()) grow();
    const std::uint64_t key = keyOf(cx, cy);
    std::size_t at = start(key);
    while (slots_[at] >= 0) at = (at + 1) & (slots_.size() - 1);
    keys_[at] = key;
    slots_[at] = static_cast<int>(cells_.size());
    cells_.emplace_back();
    return cells_.back();
  }

 private:
  static std::uint64_t keyOf(long long cx, long long cy) {
    return (static_cast<std::uint64_t>(cx) << 32) ^
           (static_cast<std::uint64_t>(cy) & 0xffffffffULL);
  }
  std::size_t start(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 20) & (slots_.size() - 1);
  }
  void grow() {
    std::vector<std::uint64_t> keys(keys_.size() * 2);
    std::vector<int> slots(slots_.size() * 2, -1);
    keys_.swap(keys);
    slots_.swap(slots);
    for (std::size_t k = 0; k < slots.size(); k++) {
      if (slots[k] < 0) continue;
      std::size_t at = start(keys[k]);
      while (slots_[at] >= 0) at = (at + 1) & (slots_.size() - 1);
      keys_[at] = keys[k];
      slots_[at] = slots[k];
    }
  }
  std::vector<std::uint64_t> keys_;
  std::vector<int> slots_;
  std::deque<Cell> cells_;
};

}  // namespace

std::vector<int> placeWithoutOverlap(std::vector<PlacementBox>& boxes, PlacementWatch watch) {
  // The grid below relies on the overlap test being symmetric, which holds
  // for boxes of positive extent; any other box goes the plain way, guarded.
  if (!positiveExtents(boxes)) return directPasses(boxes, true, watch);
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
  Paced paced(watch);
  std::int64_t work = 0;
  // The list order is kept as stamps: a smaller stamp lies nearer the front,
  // and a moved box gets a stamp below every other one.
  std::vector<long long> stamp(n);
  for (int i = 0; i < n; i++) stamp[i] = i;
  long long frontStamp = 0;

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
  std::vector<char> isCandidate(n, 1);  // see the candidates below
  CellTable cells;
  auto cellX = [&](int i) { return floorDiv(boxes[i].x0, maxWidth); };
  auto cellY = [&](int i) { return floorDiv(boxes[i].y0, maxHeight); };
  auto cellOf = [&](int i) -> Cell& { return *cells.find(cellX(i), cellY(i)); };
  // A box that leaves a cell was mostly moved not long ago: it is sought
  // from the back.
  auto leave = [&](int i) {
    Cell& cell = cellOf(i);
    Stack& s = *cell.find(boxes[i], work);
    std::vector<Member>& members = s.members;
    for (size_t k = members.size(); k-- > 0;) {
      work++;
      if (members[k].index == i) {
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      }
    }
    if (!isCandidate[i]) {
      s.outside--;
      cell.outside--;
    }
    if (members.empty()) {
      if (&s != &cell.stacks.back()) s = std::move(cell.stacks.back());
      cell.stacks.pop_back();
    }
  };
  // Boxes enter at first in list order, so each stack starts sorted.
  for (int i = n - 1; i >= 0; i--)
    cells.at(cellX(i), cellY(i)).enter(boxes[i], Member{stamp[i], i}, true, work);

  // Calls visit(cell) for every cell that may hold a box overlapping box i.
  auto forCells = [&](int i, auto&& visit) {
    const PlacementBox& bi = boxes[i];
    long long cx0 = floorDiv(bi.x0 - maxWidth + 1, maxWidth), cx1 = floorDiv(bi.x1 - 1LL, maxWidth);
    long long cy0 = floorDiv(bi.y0 - maxHeight + 1, maxHeight),
              cy1 = floorDiv(bi.y1 - 1LL, maxHeight);
    for (long long cx = cx0; cx <= cx1; cx++)
      for (long long cy = cy0; cy <= cy1; cy++) {
        work++;
        Cell* found = cells.find(cx, cy);
        if (found && placementBoxesOverlap(bi, found->bounds)) visit(*found);
      }
  };
  // The box nearest the front that overlaps box i, or -1.
  auto firstPartner = [&](int i) {
    const PlacementBox& bi = boxes[i];
    int best = -1;
    long long bestStamp = 0;
    forCells(i, [&](const Cell& cell) {
      for (const Stack& s : cell.stacks) {
        work++;
        if (!placementBoxesOverlap(bi, s.box)) continue;
        // The member nearest the front other than i itself.
        const std::vector<Member>& members = s.members;
        const Member* e = &members.back();
        if (e->index == i) {
          if (members.size() < 2) continue;
          e = &members[members.size() - 2];
        }
        if (best < 0 || e->stamp < bestStamp) {
          best = e->index;
          bestStamp = e->stamp;
        }
      }
    });
    return best;
  };

  // Every box that overlaps another one is a candidate, ordered as the
  // choice of p; a candidate may have stopped overlapping (a box moved away
  // from it) and is dropped when it comes first. A box can only start to
  // overlap when it or a box onto it moves, and those become candidates.
  // At first every box is one. The candidates are a heap of their keys; a
  // key whose box has since moved (its stamp is another) or was dropped is
  // passed over when it comes first.
  // A key orders by x, then y (both in one word), then stamp.
  struct Key {
    std::uint64_t at;
    long long stamp;
    int index;
  };
  auto key = [&](int i) {
    const std::uint64_t x = static_cast<std::uint32_t>(boxes[i].x0) ^ 0x80000000u,
                        y = static_cast<std::uint32_t>(boxes[i].y0) ^ 0x80000000u;
    return Key{x << 32 | y, stamp[i], i};
  };
  // The heap's order: the least key on top.
  auto later = [](const Key& a, const Key& b) {
    return a.at != b.at ? a.at > b.at : a.stamp > b.stamp;
  };
  std::vector<Key> heap;
  heap.reserve(static_cast<size_t>(n) * 2);
  for (int i = 0; i < n; i++) heap.push_back(key(i));
  std::make_heap(heap.begin(), heap.end(), later);
  auto push = [&](int i) {
    work++;
    heap.push_back(key(i));
    std::push_heap(heap.begin(), heap.end(), later);
  };
  auto pop = [&] {
    work++;
    std::pop_heap(heap.begin(), heap.end(), later);
    heap.pop_back();
  };
  // The first candidate, passing over stale keys; -1 when none is left.
  auto first = [&] {
    while (!heap.empty()) {
      const int i = heap.front().index;
      if (isCandidate[i] && stamp[i] == heap.front().stamp) return i;
      pop();
    }
    return -1;
  };
  // For a box of the stack in the cell.
  auto propose = [&](int i, Stack& s, Cell& cell) {
    if (isCandidate[i]) return;
    isCandidate[i] = 1;
    push(i);
    s.outside--;
    cell.outside--;
  };

  std::vector<PlacementBox> pair(2);
  for (;;) {
    int p = first();
    if (p < 0) break;
    int second = firstPartner(p);
    if (second < 0) {
      pop();
      isCandidate[p] = 0;
      Cell& cell = cellOf(p);
      cell.find(boxes[p], work)->outside++;
      cell.outside++;
      continue;
    }
    // Work out which box moves, then take it out at its old place.
    pair[0] = boxes[p];
    pair[1] = boxes[second];
    int amount = 0;
    int movedInPair = movePair(pair, 0, 1, false, &amount);
    if (movedInPair < 0) break;
    int m = movedInPair == 0 ? p : second;
    leave(m);
    // Its key, if it has one, goes stale with its new stamp.
    isCandidate[m] = 0;
    boxes[m] = pair[movedInPair];
    stamp[m] = --frontStamp;
    // The boxes m now overlaps become candidates, and m with them; in a cell
    // (or a stack) of candidates only, one overlap is enough to know about m.
    const PlacementBox& bm = boxes[m];
    bool overlaps = false;
    forCells(m, [&](Cell& cell) {
      if (cell.outside == 0 && overlaps) return;
      for (Stack& s : cell.stacks) {
        work++;
        if (!placementBoxesOverlap(bm, s.box)) continue;
        overlaps = true;
        if (cell.outside == 0) break;
        if (s.outside == 0) continue;
        for (const Member& e : s.members) {
          work++;
          propose(e.index, s, cell);
        }
      }
    });
    if (overlaps) {
      isCandidate[m] = 1;
      push(m);
    }
    cells.at(cellX(m), cellY(m)).enter(boxes[m], Member{stamp[m], m}, isCandidate[m], work);
    lastPassCount++;
    paced.pass(work);
    work = 0;
  }
  tally.work += work;

  std::vector<int> order(n);
  for (int i = 0; i < n; i++) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) { return stamp[a] < stamp[b]; });
  return order;
}
