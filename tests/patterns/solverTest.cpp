// The non-overlapping placement over model position roles, with the
// scripts' edit::setValue recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "model/Framework.h"
#include "runtime/frame.h"
#include "patterns/nonOverlappingSolver.h"
#include "patterns/nonOverlappingPlacement.h"
#include "views/common/placement.h"
#include "tests/common/scriptRecorder.h"

namespace {

::testing::Environment* const recorder = ::testing::AddGlobalTestEnvironment(new ScriptRecorder);

// A position role holding a point, or nothing; the role owns its value object.
class PositionRole : public ObservedType {
 public:
  explicit PositionRole(const char* text)
      : ObservedType(nullptr, "position", '?', text ? new VLPoint(VLValue(text)) : new VLPoint()) {}
};

std::unique_ptr<ObservedType> role(const char* text) {
  return std::unique_ptr<ObservedType>(new PositionRole(text));
}

VLObjectPointer handle(const std::unique_ptr<ObservedType>& r) { return VLObjectPointer(r.get()); }

std::string setValue(const std::unique_ptr<ObservedType>& r, const char* point) {
  return std::string("edit::setValue ") + handle(r).getString() + " {" + point + "}";
}

std::string origin(VLRegion* region) { return region->origin().getString(); }

TEST(Placement, NoElementsAndUnmovedElementsWriteNothing) {
  ScriptRecorder::recorded();
  {
    NonOverlappingSolver solver(VLObjectPointer(), 10);
    solveAndWriteBack(solver);
  }
  auto a = role("30 40");
  NonOverlappingSolver solver(VLObjectPointer(), 10);
  VLRegion* r = placeFromModel(solver, handle(a), VLPoint(50, 30));
  EXPECT_EQ(std::string(r->getString()), "30 40 90 80");
  solveAndWriteBack(solver);
  EXPECT_EQ(origin(r), "30 40");
  EXPECT_TRUE(ScriptRecorder::recorded().empty());
}

// Two boxes of one size placed from their position roles, 10 apart at the
// least, and solved: their regions, and the model writes the solve made.
struct TwoBoxes {
  std::unique_ptr<ObservedType> a, b;
  NonOverlappingSolver solver{VLObjectPointer(), 10};
  VLRegion *ra, *rb;
  std::vector<std::string> writes;
  TwoBoxes(const char* aAt, const char* bAt, VLPoint size)
      : a(role(aAt)),
        b(role(bAt)),
        ra(placeFromModel(solver, handle(a), size)),
        rb(placeFromModel(solver, handle(b), size)) {
    ScriptRecorder::recorded();
    solveAndWriteBack(solver);
    writes = ScriptRecorder::recorded();
  }
};

// The box further right moves right by the overlap when that is less
// than the overlap down: by 5, and by one pixel for a box one pixel in.
TEST(Placement, OverlapMovesTheRightBoxByTheSmallerOverlap) {
  struct Case {
    const char *b, *bAfter, *corner;
  } cases[] = {{"55 0", "60 0", "120 40"}, {"59 3", "60 3", "120 43"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b);
    TwoBoxes boxes("0 0", c.b, VLPoint(50, 30));
    EXPECT_EQ(origin(boxes.ra), "0 0");
    EXPECT_EQ(origin(boxes.rb), c.bAfter);
    EXPECT_EQ(std::string(boxes.rb->corner().getString()), c.corner);
    EXPECT_EQ(boxes.writes, (std::vector<std::string>{setValue(boxes.b, c.bAfter)}));
    // The moved element is at the front of the list.
    EXPECT_EQ(&boxes.solver.elements[0]->box, boxes.rb);
  }
}

TEST(Placement, TiesMoveDownAndTheFrontElementStays) {
  struct Case {
    const char* what;
    const char *a, *b;
    VLPoint size;
    const char* bAfter;  // a stays
    bool bWritten;
  } cases[] = {
      {"equal overlaps on both axes: the lower element moves down", "0 0", "5 5", VLPoint(10, 10),
       "5 20", true},
      {"same origin: the one nearer the front stays", "7 7", "7 7", VLPoint(40, 10), "7 27", true},
      {"exactly the spacing apart: nothing moves", "0 0", "60 0", VLPoint(50, 30), "60 0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoBoxes boxes(c.a, c.b, c.size);
    EXPECT_EQ(origin(boxes.ra), c.a);
    EXPECT_EQ(origin(boxes.rb), c.bAfter);
    EXPECT_EQ(boxes.writes, c.bWritten ? std::vector<std::string>{setValue(boxes.b, c.bAfter)}
                                       : std::vector<std::string>());
  }
}

TEST(Placement, UnsetAndNullPositions) {
  auto unset = role(nullptr), fractional = role("200.7 -3.9");
  NonOverlappingSolver solver(VLObjectPointer(), 10);
  VLRegion* ru = placeFromModel(solver, handle(unset), VLPoint(20, 20));
  VLRegion* rn = placeFromModel(solver, VLObjectPointer(), VLPoint(20, 20));  // no role: (0, 0)
  VLRegion* rf = placeFromModel(solver, handle(fractional), VLPoint(5, 5));
  EXPECT_EQ(origin(rf), "200 -3");
  ScriptRecorder::recorded();
  solveAndWriteBack(solver);
  EXPECT_EQ(origin(ru), "0 0");
  EXPECT_EQ(origin(rn), "0 30");
  // The unset role gets its point; the role-less element is not written,
  // and the unmoved fractional position keeps its text.
  std::vector<std::string> calls = ScriptRecorder::recorded();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], setValue(unset, "0 0"));
  EXPECT_STREQ(fractional->getValue().getString(), "200.7 -3.9");
}

TEST(Placement, FailingWriteStopsAndOtherObjectsAreRefused) {
  auto a = role("0 0"), b = role("0 0"), c = role("0 0");
  NonOverlappingSolver solver(VLObjectPointer(), 10);
  for (auto* r : {&a, &b, &c}) placeFromModel(solver, handle(*r), VLPoint(10, 10));
  ScriptRecorder::recorded();
  ScriptRecorder::failOn("edit::setValue");
  EXPECT_THROW(solveAndWriteBack(solver), VLString);
  ScriptRecorder::failOn("");
  EXPECT_EQ(ScriptRecorder::recorded().size(), 1u);

  Tclinter_Object notARole;
  NonOverlappingSolver other(VLObjectPointer(), 10);
  EXPECT_THROW(placeFromModel(other, VLObjectPointer(&notARole), VLPoint(1, 1)), std::bad_cast);
}

TEST(Placement, PiledElementsEndApart) {
  std::vector<std::unique_ptr<ObservedType>> roles;
  NonOverlappingSolver solver(VLObjectPointer(), 10);
  std::vector<VLRegion*> regions;
  for (int i = 0; i < 12; i++) {
    roles.push_back(role(nullptr));
    regions.push_back(placeFromModel(solver, handle(roles.back()), VLPoint(40, 20)));
  }
  ScriptRecorder::recorded();
  solveAndWriteBack(solver);
  // Every role was unset, so every one is written, in the list's final
  // order, each with its region's origin.
  std::vector<std::string> expected;
  for (NonOverlappingItem* item : solver.elements)
    expected.push_back("edit::setValue " + std::string(item->position.getString()) + " {" +
                       origin(&item->box) + "}");
  EXPECT_EQ(ScriptRecorder::recorded(), expected);
  EXPECT_EQ(origin(regions[0]), "0 0");  // the first one never moves
  EXPECT_EQ(&solver.elements.back()->box, regions[0]);
  for (size_t i = 0; i < regions.size(); i++)
    for (size_t j = 0; j < regions.size(); j++)
      if (i != j) {
        EXPECT_FALSE(regions[i]->intersects(*regions[j])) << i << " " << j;
      }
}

// The solver places as the plain pass-by-pass transcription does: the same
// positions, and the elements in the same final order, on a table of
// diagrams and on 10,000 random ones of a fixed seed.
void expectSolverAsPlainForm(const std::vector<PlacementBox>& diagram, const std::string& what) {
  SCOPED_TRACE(what);
  NonOverlappingSolver solver(VLObjectPointer(), 0);
  std::vector<VLRegion*> regions;
  for (const PlacementBox& b : diagram)
    regions.push_back(solver.addElement(VLObjectPointer(), VLPoint(b.x0, b.y0), true,
                                        VLPoint(b.x1 - b.x0, b.y1 - b.y0)));
  std::vector<NonOverlappingItem*> added = solver.elements;
  solver.solve();
  std::vector<PlacementBox> plain = diagram;
  std::vector<int> order = placeWithoutOverlapDirect(plain);
  ASSERT_EQ(solver.elements.size(), order.size());
  for (size_t k = 0; k < order.size(); k++)
    ASSERT_EQ(solver.elements[k], added[order[k]]) << "place " << k << " of the list";
  for (size_t i = 0; i < diagram.size(); i++) {
    ASSERT_EQ(regions[i]->origin().x(), plain[i].x0) << i;
    ASSERT_EQ(regions[i]->origin().y(), plain[i].y0) << i;
    ASSERT_EQ(regions[i]->corner().x(), plain[i].x1) << i;
    ASSERT_EQ(regions[i]->corner().y(), plain[i].y1) << i;
  }
}

TEST(Placement, SolverPlacesAsThePlainForm) {
  std::vector<PlacementBox> pile(40, PlacementBox{0, 0, 130, 50});
  std::vector<PlacementBox> beside = pile;
  beside.insert(beside.begin(), PlacementBox{30, 5, 160, 55});
  std::vector<PlacementBox> besideApart = pile;
  besideApart.insert(besideApart.begin(), PlacementBox{300, 0, 430, 50});
  std::vector<PlacementBox> mixedPile;
  for (int i = 0; i < 30; i++)
    mixedPile.push_back({-40, 25, -40 + 10 + i * 7 % 50, 25 + 10 + i * 11 % 30});
  const struct {
    const char* what;
    std::vector<PlacementBox> diagram;
  } table[] = {
      {"one pixel in from the left: right by one", {{0, 0, 60, 40}, {59, 0, 119, 40}}},
      {"one pixel in from above: down by one", {{0, 0, 60, 40}, {0, 39, 60, 79}}},
      {"equal overlaps: the lower box moves down", {{0, 0, 20, 20}, {10, 10, 30, 30}}},
      {"one spot: the one nearer the front stays", {{7, 7, 57, 27}, {7, 7, 57, 27}}},
      {"a pile at one spot", pile},
      {"a pile of mixed sizes at a spot off the origin", mixedPile},
      {"a pile beside a placed box overlapping its spot", beside},
      {"a pile beside a placed box apart from it", besideApart},
      {"a chain that moves back to the front",
       {{0, 0, 50, 50}, {40, 0, 90, 50}, {80, 0, 130, 50}, {45, 45, 95, 95}}},
      {"negative coordinates",
       {{-100, -100, -40, -60}, {-45, -95, 15, -55}, {-100, -70, -40, -30}}},
  };
  for (const auto& row : table) expectSolverAsPlainForm(row.diagram, row.what);

  std::mt19937 rng(20261224);
  std::uniform_int_distribution<int> count(2, 14), pos(-60, 200), size(1, 90), spot(0, 3);
  for (int round = 0; round < 10000; round++) {
    std::vector<PlacementBox> diagram;
    const int n = count(rng);
    for (int i = 0; i < n; i++) {
      // A quarter of the boxes at one of two spots, as unplaced elements.
      int x = pos(rng), y = pos(rng);
      if (spot(rng) == 0) x = y = (i % 2) * 20;
      diagram.push_back({x, y, x + size(rng), y + size(rng)});
    }
    expectSolverAsPlainForm(diagram, "random diagram " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
}

// The placement calls its watch as it goes, and a watch that throws ends it
// with the solver's boxes and list where they were, at whichever call.
int watched = 0, stopAt = 1;
void countingWatch() { watched++; }
void stoppingWatch() {
  if (++watched == stopAt) throw VLString("stopped");
}

TEST(Placement, WatchIsCalledAndStopsThePlacement) {
  std::vector<PlacementBox> boxes(1500, PlacementBox{0, 0, 130, 50});
  boxes.insert(boxes.begin(), PlacementBox{30, 5, 160, 55});
  std::vector<PlacementBox> copy = boxes;
  watched = 0;
  placeWithoutOverlap(copy, countingWatch);
  EXPECT_GT(watched, 2);

  const int calls = watched;
  // Stopped at the first call, at one inside, at the last.
  for (int at : {1, calls / 2, calls}) {
    SCOPED_TRACE(at);
    NonOverlappingSolver solver(VLObjectPointer(), 0);
    std::vector<VLRegion*> regions;
    for (const PlacementBox& b : boxes)
      regions.push_back(solver.addElement(VLObjectPointer(), VLPoint(b.x0, b.y0), true,
                                          VLPoint(b.x1 - b.x0, b.y1 - b.y0)));
    std::vector<NonOverlappingItem*> added = solver.elements;
    watched = 0;
    stopAt = at;
    rt::setRunWatch(stoppingWatch);
    EXPECT_THROW(solver.solve(), VLString);
    rt::setRunWatch(nullptr);
    EXPECT_EQ(solver.elements, added);
    for (size_t i = 0; i < boxes.size(); i++) {
      EXPECT_EQ(regions[i]->origin().x(), boxes[i].x0) << i;
      EXPECT_EQ(regions[i]->origin().y(), boxes[i].y0) << i;
    }
  }
}

}  // namespace
