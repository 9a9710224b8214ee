// The non-overlapping placement over model position roles, with the
// scripts' edit::setValue recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "model/Framework.h"
#include "patterns/nonOverlappingSolver.h"
#include "patterns/placeApart.h"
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

TEST(Placement, OverlapMovesTheLaterBoxDown) {
  TwoBoxes boxes("0 0", "55 0", VLPoint(50, 30));
  EXPECT_EQ(origin(boxes.ra), "0 0");
  EXPECT_EQ(origin(boxes.rb), "55 40");
  EXPECT_EQ(std::string(boxes.rb->corner().getString()), "115 80");
  EXPECT_EQ(boxes.writes, (std::vector<std::string>{setValue(boxes.b, "55 40")}));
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
  // Every role was unset, so every one is written, in the order added,
  // each with its region's origin.
  std::vector<std::string> expected;
  for (NonOverlappingItem* item : solver.elements)
    expected.push_back("edit::setValue " + std::string(item->position.getString()) + " {" +
                       origin(&item->box) + "}");
  EXPECT_EQ(ScriptRecorder::recorded(), expected);
  EXPECT_EQ(origin(regions[0]), "0 0");  // the first one finds its place free
  for (size_t i = 0; i < regions.size(); i++)
    for (size_t j = 0; j < regions.size(); j++)
      if (i != j) {
        EXPECT_FALSE(regions[i]->intersects(*regions[j])) << i << " " << j;
      }
}

// The boxes at a position of their own that stand apart stay, whatever
// their order; the later of two that overlap and those without a position
// move; boxes of no extent and a huge one end apart too.
TEST(Placement, ApartStayLaterAndUnplacedMove) {
  std::vector<PlacementBox> boxes = {{0, 0, 50, 30},     {100, 0, 150, 30}, {10, 10, 60, 40},
                                     {200, 0, 250, 30},  {0, 0, 0, 0},      {5, 5, 5, 5},
                                     {-50, -50, 2000000000, 60}};
  std::vector<bool> placed = {true, true, true, false, true, true, true};
  std::vector<PlacementBox> before = boxes;
  std::vector<int> moved = placeApart(boxes, placed);
  EXPECT_EQ(moved, (std::vector<int>{2, 3, 4, 5, 6}));
  for (int stays : {0, 1}) EXPECT_EQ(boxes[stays].y0, before[stays].y0);
  for (size_t i = 0; i < boxes.size(); i++) {
    EXPECT_EQ(boxes[i].x0, before[i].x0) << i;  // boxes move down only
    for (size_t j = i + 1; j < boxes.size(); j++) {
      PlacementBox a = boxes[i], b = boxes[j];
      a.x1 = std::max(a.x1, a.x0 + 1), a.y1 = std::max(a.y1, a.y0 + 1);
      b.x1 = std::max(b.x1, b.x0 + 1), b.y1 = std::max(b.y1, b.y0 + 1);
      EXPECT_FALSE(placementBoxesOverlap(a, b)) << i << " " << j;
    }
  }
}

}  // namespace
