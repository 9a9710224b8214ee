// Growable arrays, coordinate helpers and the placement arithmetic.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "patterns/DynamicalArray.h"
#include "patterns/nonOverlappingPlacement.h"

namespace {

IntArray ints(std::initializer_list<int> values) {
  IntArray a;
  for (int v : values) a.add(v);
  return a;
}

std::vector<int> contents(const IntArray& a) {
  return std::vector<int>(a.data, a.data + a.validSize);
}

TEST(DynamicalArray, GrowsByDoubling) {
  IntArray a;
  EXPECT_EQ(a.getSize(), 0);
  EXPECT_EQ(a.capacity, 1);
  for (int i = 0; i < 3; i++) a.add(i);
  EXPECT_EQ(a.capacity, 4);
  a.add(3);
  a.add(4);
  EXPECT_EQ(a.capacity, 8);
  EXPECT_EQ(contents(a), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(a.last(), 4);
}

TEST(DynamicalArray, CopiesAreDeepAndAssignmentIsSelfSafe) {
  IntArray a = ints({1, 2, 3});
  IntArray b(a);
  EXPECT_EQ(b.getSize(), 3);
  EXPECT_EQ(b.capacity, 4);
  EXPECT_NE(b.data, a.data);
  b[0] = 9;
  EXPECT_EQ(a[0], 1);
  IntArray c;
  c = a;
  c[1] = 7;
  EXPECT_EQ(a[1], 2);
  IntArray& same = a;
  a = same;  // assignment to itself keeps the contents
  EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3}));
}

TEST(DynamicalArray, ZeroSizeBlockAndSizeAboveCapacity) {
  IntArray a = ints({1, 2});
  a.setSize(0);
  EXPECT_EQ(a.getSize(), 0);
  EXPECT_EQ(a.capacity, 0);
  a.add(5);  // grows from the empty block instead of writing past it
  a.add(6);
  EXPECT_EQ(contents(a), (std::vector<int>{5, 6}));
  IntArray b(5, 2);  // a size above the capacity gets a block that holds it
  EXPECT_EQ(b.getSize(), 5);
  EXPECT_GE(b.capacity, 5);
  b[4] = 1;
  EXPECT_EQ(b[4], 1);
  IntArray c(0, 0);
  IntArray d(c);
  d.add(3);
  EXPECT_EQ(d[0], 3);
}

TEST(DynamicalArrayDeathTest, IndexOutsideStopsWithAssertion) {
  IntArray a = ints({1});
  EXPECT_DEATH(a[1], "0<=i && i<validSize");
  IntArray e;
  EXPECT_DEATH(e.last(), "DynamicalArray");
}

TEST(CoordinateHelpers, MinMaxScale) {
  IntArray e;
  EXPECT_EQ(minValue(e), INT_MAX);
  EXPECT_EQ(maxValue(e), INT_MIN);
  IntArray a = ints({3, -2, 7});
  EXPECT_EQ(minValue(a), -2);
  EXPECT_EQ(maxValue(a), 7);
  scaleValues(a, -1);
  EXPECT_EQ(contents(a), (std::vector<int>{-3, 2, -7}));
}

TEST(CoordinateHelpers, Stretch) {
  struct Case {
    std::vector<int> in;
    int a, b, amount, step;
    std::vector<int> out;
  } cases[] = {
      {{0, 10, 20, 30, 40}, 10, 30, 10, 1, {0, 10, 25, 40, 50}},
      {{0, 10, 30}, 10, 30, 3, 2, {0, 10, 34}},  // 3 rounds up to 4
      {{0, 10, 20, 30}, 10, 30, 0, 1, {0, 10, 20, 30}},
      {{5, 5, 9}, 5, 5, 4, 1, {5, 5, 13}},       // an empty range: nothing inside
      {{0, 15, 30}, 10, 20, 5, 0, {0, 18, 35}},  // step 0 counts as 1
  };
  for (const Case& c : cases) {
    IntArray arr;
    for (int v : c.in) arr.add(v);
    stretchCoordinates(arr, c.a, c.b, c.amount, c.step);
    EXPECT_EQ(contents(arr), c.out) << c.a << " " << c.b << " " << c.amount;
  }
  IntArray f = ints({0, 20, 25});
  stretchCoordinatesByFactor(f, 0, 20, 1.5, 1);
  EXPECT_EQ(contents(f), (std::vector<int>{0, 30, 35}));
}

// ---------------------------------------------------------------- placement

std::vector<PlacementBox> piled(int n, int w, int h) {
  return std::vector<PlacementBox>(n, PlacementBox{0, 0, w, h});
}

std::vector<PlacementBox> randomBoxes(std::mt19937& rng, int n, int area) {
  std::uniform_int_distribution<int> pos(0, area), size(1, 80);
  std::vector<PlacementBox> boxes;
  for (int i = 0; i < n; i++) {
    int x = pos(rng), y = pos(rng);
    boxes.push_back({x, y, x + size(rng) + 10, y + size(rng) + 10});
  }
  return boxes;
}

void expectSameAsDirect(std::vector<PlacementBox> boxes) {
  std::vector<PlacementBox> direct = boxes;
  std::vector<int> orderFast = placeWithoutOverlap(boxes);
  std::vector<int> orderDirect = placeWithoutOverlapDirect(direct);
  ASSERT_EQ(orderFast, orderDirect);
  for (size_t i = 0; i < boxes.size(); i++) {
    EXPECT_EQ(boxes[i].x0, direct[i].x0) << i;
    EXPECT_EQ(boxes[i].y0, direct[i].y0) << i;
    EXPECT_EQ(boxes[i].x1, direct[i].x1) << i;
    EXPECT_EQ(boxes[i].y1, direct[i].y1) << i;
  }
  for (size_t i = 0; i < boxes.size(); i++)
    for (size_t j = 0; j < boxes.size(); j++)
      if (i != j) {
        EXPECT_FALSE(placementBoxesOverlap(boxes[i], boxes[j]));
      }
}

// As expectSameAsDirect, for boxes whose placement stops at the limit:
// the same positions and order, none past the limit.
void expectSameAsDirectUpToTheLimit(std::vector<PlacementBox> boxes) {
  std::vector<PlacementBox> direct = boxes;
  ASSERT_EQ(placeWithoutOverlap(boxes), placeWithoutOverlapDirect(direct));
  for (size_t i = 0; i < boxes.size(); i++) {
    EXPECT_TRUE(boxes[i].x0 == direct[i].x0 && boxes[i].y0 == direct[i].y0) << i;
    EXPECT_LE(boxes[i].x1, placementCoordinateLimit) << i;
    EXPECT_LE(boxes[i].y1, placementCoordinateLimit) << i;
  }
}

TEST(Placement, FastFormMatchesDirectFormOnRandomCases) {
  std::mt19937 rng(4711);
  for (int round = 0; round < 60; round++) {
    int n = 2 + round % 30;
    int area = round % 3 == 0 ? 0 : (round % 3 == 1 ? 60 : 400);
    std::vector<PlacementBox> boxes = randomBoxes(rng, n, area);
    if (round % 4 == 3)  // negative coordinates too
      for (PlacementBox& b : boxes) {
        b.x0 -= 300, b.x1 -= 300, b.y0 -= 250, b.y1 -= 250;
      }
    expectSameAsDirect(boxes);
  }
  expectSameAsDirect(piled(25, 60, 40));
  expectSameAsDirect(piled(12, 10, 10));
  // Equal sizes on a coarse grid give many ties of x, y and overlap depth.
  std::vector<PlacementBox> grid;
  for (int i = 0; i < 30; i++) {
    int x = (i * 7) % 5 * 20, y = (i * 3) % 4 * 20;
    grid.push_back({x, y, x + 40, y + 40});
  }
  expectSameAsDirect(grid);
  // Piles of boxes of mixed sizes at a few spots: boxes leave and enter
  // crowded cells of the grid, some overlapping, some not.
  std::vector<PlacementBox> piles;
  for (int i = 0; i < 45; i++) {
    int x = (i % 3) * 70, y = (i % 3) * 25, w = 20 + (i * 37) % 90, h = 10 + (i * 13) % 40;
    piles.push_back({x, y, x + w, y + h});
  }
  expectSameAsDirect(piles);
  // Piles of boxes of one size or of two in turn, beside placed boxes of
  // other sizes, one of them far larger (each cell of the grid then holds
  // many spots, and a spot many boxes).
  std::vector<PlacementBox> besidePlaced{
      {60, 20, 220, 60}, {520, 20, 635, 60}, {300, 160, 660, 400}, {290, 20, 420, 105}};
  std::vector<PlacementBox> twoSizes = besidePlaced;
  besidePlaced.insert(besidePlaced.end(), 40, PlacementBox{0, 0, 115, 40});
  expectSameAsDirect(besidePlaced);
  for (int i = 0; i < 40; i++)
    twoSizes.push_back(i % 2 ? PlacementBox{0, 0, 115, 40} : PlacementBox{0, 0, 30, 90});
  expectSameAsDirect(twoSizes);
}

// Boxes that all start at one spot, as an area's elements without positions
// do: of one size, of sizes wide and narrow and square (a tie moves down),
// and at a spot off the origin; the passes are as many as the plain form's.
TEST(Placement, BoxesPiledAtOneSpotAsThePlainForm) {
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> size(1, 60);
  for (int round = 0; round < 30; round++) {
    SCOPED_TRACE(round);
    int n = 2 + round * 2, x = round % 3 == 2 ? -70 : 0, y = round % 3 == 2 ? 35 : 0;
    std::vector<PlacementBox> boxes;
    for (int i = 0; i < n; i++) {
      int w = round % 4 == 0 ? 30 : size(rng), h = round % 4 == 0 ? 20 : size(rng);
      if (round % 5 == 1 && i % 3 == 0) h = w;
      boxes.push_back({x, y, x + w, y + h});
    }
    expectSameAsDirect(boxes);
    std::int64_t passes = placementLastPassCount();
    std::vector<PlacementBox> again = boxes;
    placeWithoutOverlap(again);
    EXPECT_EQ(placementLastPassCount(), passes);
  }
}

// Boxes w x h on a grid of cols columns and rows rows, dx and dy apart.
std::vector<PlacementBox> gridOf(int cols, int rows, int w, int h, int dx, int dy) {
  std::vector<PlacementBox> boxes;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++) boxes.push_back({c * dx, r * dy, c * dx + w, r * dy + h});
  return boxes;
}

TEST(Placement, BoxesApartStayAndOneOverlapIsStillFound) {
  struct Case {
    const char* what;
    std::vector<PlacementBox> boxes;
    bool apart;
  };
  std::vector<PlacementBox> lateOverlap = gridOf(20, 20, 50, 30, 60, 40);
  lateOverlap.back().x0 -= 15;  // reaches into its left neighbour
  std::vector<PlacementBox> rowOverlap = gridOf(300, 1, 50, 30, 50, 0);
  rowOverlap[150].x1 += 1;
  std::vector<PlacementBox> crowdedRows;  // wide rows of tall boxes, apart
  for (int i = 0; i < 200; i++)
    crowdedRows.push_back({i * 10, (i % 2) * 1000, i * 10 + 10, (i % 2) * 1000 + 900});
  const Case cases[] = {
      {"a grid with room between the boxes", gridOf(20, 20, 50, 30, 60, 40), true},
      {"a grid of touching boxes", gridOf(20, 20, 50, 30, 50, 30), true},
      {"one long row", gridOf(300, 1, 50, 30, 60, 0), true},
      {"one long column", gridOf(1, 300, 50, 30, 0, 40), true},
      {"tall boxes side by side in two rows", crowdedRows, true},
      {"a grid whose last box overlaps its neighbour", lateOverlap, false},
      {"a row of touching boxes but one a pixel too wide", rowOverlap, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectSameAsDirect(c.boxes);
    std::vector<PlacementBox> boxes = c.boxes;
    std::vector<int> order = placeWithoutOverlap(boxes);
    EXPECT_EQ(placementLastPassCount() == 0, c.apart);
    if (!c.apart) continue;
    for (size_t i = 0; i < order.size(); i++) EXPECT_EQ(order[i], static_cast<int>(i));
  }
}

TEST(Placement, Scenarios) {
  {  // overlap of 5 on x, 40 on y: the right box moves right by 5
    std::vector<PlacementBox> b = {{0, 0, 60, 40}, {55, 0, 115, 40}};
    placeWithoutOverlap(b);
    EXPECT_EQ(b[1].x0, 60);
    EXPECT_EQ(b[1].y0, 0);
    EXPECT_EQ(b[0].x0, 0);
  }
  {  // equal overlaps: the lower box moves down
    std::vector<PlacementBox> b = {{0, 0, 20, 20}, {10, 10, 30, 30}};
    placeWithoutOverlap(b);
    EXPECT_EQ(b[1].x0, 10);
    EXPECT_EQ(b[1].y0, 20);
  }
  {  // same origin: the box nearer the front stays, the other one moves
    std::vector<PlacementBox> b = {{0, 0, 30, 20}, {0, 0, 30, 20}};
    std::vector<int> order = placeWithoutOverlap(b);
    EXPECT_EQ(b[0].y0, 0);
    EXPECT_EQ(b[1].y0, 20);
    EXPECT_EQ(order, (std::vector<int>{1, 0}));
  }
  {  // touching boxes stay where they are
    std::vector<PlacementBox> b = {{0, 0, 60, 40}, {60, 0, 120, 40}};
    std::vector<int> order = placeWithoutOverlap(b);
    EXPECT_EQ(b[1].x0, 60);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    EXPECT_EQ(placementLastPassCount(), 0);
  }
}

bool sameBox(const PlacementBox& a, const PlacementBox& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

TEST(Placement, BoxesWithoutExtent) {
  // A box of no extent overlaps only as the half-open test says; a run that
  // ends keeps its result, moves of 0 included; a run that would repeat for
  // ever is parted with moves of at least 1.
  struct Case {
    const char* what;
    std::vector<PlacementBox> in, out;
    std::vector<int> order;
  } cases[] = {
      {"two points at one place do not overlap",
       {{3, 3, 3, 3}, {3, 3, 3, 3}},
       {{3, 3, 3, 3}, {3, 3, 3, 3}},
       {0, 1}},
      {"an inverted box overlaps nothing here",
       {{5, 5, 5, 5}, {5, 5, 0, 5}},
       {{5, 5, 5, 5}, {5, 5, 0, 5}},
       {0, 1}},
      {"a point inside a box is pushed out of it",
       {{0, 0, 20, 20}, {5, 5, 5, 5}},
       {{0, 0, 20, 20}, {5, 20, 5, 20}},
       {1, 0}},
      {"a move of 0, then the run ends",
       {{1, 5, 1, 5}, {1, 5, 5, 11}, {2, 4, 2, 6}},
       {{1, 5, 1, 5}, {1, 6, 5, 12}, {2, 4, 2, 6}},
       {1, 0, 2}},
      {"a point on a box's corner would repeat for ever",
       {{0, 0, 0, 0}, {0, 0, 20, 20}},
       {{0, 0, 0, 0}, {0, 1, 20, 21}},
       {1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<PlacementBox> boxes = c.in;
    EXPECT_EQ(placeWithoutOverlap(boxes), c.order) << c.what;
    for (size_t i = 0; i < boxes.size(); i++)
      EXPECT_TRUE(sameBox(boxes[i], c.out[i])) << c.what << i;
  }

  // Random small sets with empty and inverted boxes all end apart.
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> pos(0, 6), extent(-2, 4);
  for (int round = 0; round < 400; round++) {
    std::vector<PlacementBox> boxes;
    for (int i = 0; i < 2 + round % 5; i++) {
      int x = pos(rng), y = pos(rng);
      boxes.push_back({x, y, x + (round % 2 ? extent(rng) : 0), y + extent(rng)});
    }
    placeWithoutOverlap(boxes);
    for (size_t i = 0; i < boxes.size(); i++)
      for (size_t j = 0; j < boxes.size(); j++) {
        if (i != j) {
          EXPECT_FALSE(placementBoxesOverlap(boxes[i], boxes[j])) << round;
        }
      }
  }
}

// Boxes so large that placing them all would carry one past the
// coordinate limit (a hostile model's sizes): both forms stop at that move
// alike, no coordinate passes the limit, and the sum that would overflow
// an int is never made. A pile of them, and a pile beside a placed box.
TEST(Placement, HugeBoxesStopAtTheCoordinateLimit) {
  const int side = 300000000;
  std::vector<PlacementBox> pile(12, PlacementBox{0, 0, side, side});
  std::vector<PlacementBox> beside = pile;
  beside.insert(beside.begin(), PlacementBox{30, 5, 30 + side, 5 + side});
  for (const std::vector<PlacementBox>& boxes : {pile, beside}) {
    expectSameAsDirectUpToTheLimit(boxes);
  }
}

}  // namespace
