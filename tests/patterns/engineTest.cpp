// Pattern definitions, container interfaces, instance layout and drawing,
// and the table helpers, with the scripts' procedures recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "patterns/VisAutoPatternCode.h"
#include "patterns/VisPatternTable.h"
#include "patterns/tableColumns.h"
#include "tests/common/scriptRecorder.h"
#include "tcl/VLHashTable.h"

namespace {

::testing::Environment* const recorder = ::testing::AddGlobalTestEnvironment(new ScriptRecorder);

// The same texts serve as a shape's definition and as the expected option word of the recorded
// call, so editing them keeps both sides of the comparison in step. Each holds blanks and braces,
// which makes it a list element that must come back unsplit.
const char* kLine = "-fill #000000 -width 1 -dash {} -smooth 0 -arrow none";
const char* kRect = "-outline {} -width 1 -fill #194299 -dash {} -cornerradius 0 -stipple {}";

// Gives the tests both ways of making a pattern: empty, to be filled through the add methods, or
// built from a declaration. Neither way prepares the coordinates; that waits for prepare or for
// the first createTrafo.
class TestPattern : public VisVectorDrawing {
 public:
  TestPattern() {}
  explicit TestPattern(const VisPatternDecl& decl) { buildFrom(decl); }
};

// A pattern of the one container with one stretch interval on each axis,
// and the shapes and optional container names given.
VisPatternDecl oneContainer(const VisContainerDecl& container, const VisStretchDecl& x,
                            const VisStretchDecl& y, std::vector<VisShapeDecl> shapes = {},
                            std::vector<const char*> optional = {}) {
  return VisPatternDecl{std::move(shapes), {container}, std::move(optional), {x}, {y}};
}

// The values in use of a pattern's array or of an instance's slice.
template <class Array>
std::vector<int> contents(const Array& a) {
  // Copies only the first validSize values. The copy stays as it was when the array is stretched
  // later, so a result can serve as a snapshot for a later comparison.
  return std::vector<int>(a.data, a.data + a.validSize);
}

// Splits by Tcl's list rules, so a braced option text such as kLine comes back as one word without
// its outer braces. A text that is no valid list gives an empty vector, and callers that index the
// result need a well-formed call.
std::vector<std::string> words(const std::string& list) {
  std::vector<std::string> out;
  int n = 0;
  const char** argv = nullptr;
  if (Tcl_SplitList(nullptr, list.c_str(), &n, &argv) == TCL_OK) {
    for (int i = 0; i < n; i++) out.push_back(argv[i]);
    // Tcl_SplitList puts the pointer array and the strings into one block. One Tcl_Free releases
    // both, and only after the words have been copied.
    Tcl_Free(reinterpret_cast<char*>(argv));
  }
  return out;
}

std::string handleText(const VLObjectPointer& p) { return p.getString(); }

// An instance of the pattern, deleted with its holder.
using Instance = std::unique_ptr<VisVectorDrawingTrafo>;
// The cast is unchecked and relies on createTrafo making a VisVectorDrawingTrafo. The instance
// refers back to its pattern through its drawing member, so the pattern must be declared first and
// outlive the holder.
Instance instanceOf(VisVectorDrawing& pattern) {
  return Instance(static_cast<VisVectorDrawingTrafo*>(pattern.createTrafo()));
}

// A sub-element of the size, set into the instance's container "c".
struct SubElement : VisContainerInterface2 {
  // Registers its own address with the instance, which keeps the bare pointer in its interface
  // array. It must therefore stay alive and unmoved until the last layout or draw of that
  // instance, and the pattern needs a container named "c".
  SubElement(const Instance& t, int w, int h) : VisContainerInterface2(w, h, VLObjectPointer()) {
    t->setSubElement(this, "c");
  }
};

// Lays the instance out and draws it into the box (x, y, w, h) with the
// alignment kinds (ax, ay), as a view's draw visit does.
void drawAt(const Instance& t, int x, int y, int w, int h, int ax = 2, int ay = 2) {
  // The draw reads its target from ownInterface, so position, size and alignment must be set
  // before the call. The default kind 2 fills the box, while other kinds may leave the drawing at
  // its natural size. The callers run layout first.
  t->ownInterface.position = IntPair(x, y);
  t->ownInterface.size = IntPair(w, h);
  t->ownInterface.alignment = IntPair(ax, ay);
  t->draw(0, VLObjectPointer());
}

// ------------------------------------------------------------ preparation

TEST(PatternPreparation, BoundsFromPointsAloneAndAwayFromOrigin) {
  // With no containers or intervals, the bounds come from the two points alone: 50 to 545 and 80
  // to 400, not stretched to include the origin. The instance is made and dropped only because
  // making the first one prepares the pattern.
  TestPattern p(VisPatternDecl{{{"line", kLine, {50, 80, 545, 400}}}, {}, {}, {}, {}});
  delete p.createTrafo();
  EXPECT_EQ(contents(p.boundsX), (std::vector<int>{50, 545, 0}));
  EXPECT_EQ(contents(p.boundsY), (std::vector<int>{80, 400, 0}));
  // The interval links hold one entry for each container pair, so a pattern without containers has
  // none.
  EXPECT_EQ(p.firstIntervalX.getSize(), 0);
}

TEST(PatternPreparation, IntervalLinks) {
  // The container ends at 30, exactly where the second interval begins. Sharing a border is not
  // overlapping, so both links name the first interval.
  TestPattern touching(VisPatternDecl{{},
                                      {{"c", 0, 0, 30, 10, VisAlignStart, VisAlignStart, 0, 0}},
                                      {},
                                      {{0, 30, 0, 1}, {30, 40, 0, 1}},
                                      {{0, 10, 0, 1}}});
  touching.prepare(false, 0);
  EXPECT_EQ(touching.firstIntervalX[0], 0);
  EXPECT_EQ(touching.lastIntervalX[0], 0);

  // The links are positions in the flat array of interval borders, two values for each interval.
  // The third interval starts at position 4, hence the expected 4 rather than 2. An interval that
  // the container covers only partly, such as 290 to 310 against an end of 300, still counts.
  TestPattern spanning(VisPatternDecl{{},
                                      {{"c", 10, 0, 300, 10, VisAlignFill, VisAlignFill, 0, 0}},
                                      {},
                                      {{0, 20, 0, 1}, {100, 120, 0, 1}, {290, 310, 0, 1}},
                                      {{0, 10, 0, 1}}});
  spanning.prepare(false, 0);
  EXPECT_EQ(spanning.firstIntervalX[0], 0);
  EXPECT_EQ(spanning.lastIntervalX[0], 4);
  EXPECT_EQ(contents(spanning.boundsX), (std::vector<int>{0, 310, 0}));
}

TEST(PatternPreparation, MirrorAndTranspose) {
  // The last two numbers of an interval are its priority and its step. They differ between the two
  // x intervals, and the y step differs from both, so a value that fails to move with its interval
  // or axis shows up.
  const VisPatternDecl decl{{{"line", kLine, {0, 0, 100, 10}}},
                            {{"c", 10, 0, 90, 10, VisAlignFill, VisAlignFill, 0, 0}},
                            {},
                            {{20, 30, 0, 1}, {50, 70, 1, 2}},
                            {{0, 10, 0, 3}}};
  TestPattern mirrored(decl);  // orientation 0 with the mirror flag: x mirrored only
  mirrored.prepare(true, 0);
  // Mirroring negates x. Points keep their order, but a container's borders are swapped so that
  // the smaller stays first: 10 and 90 become -90 and -10. The interval list is reversed as a
  // whole, and its steps and priorities are reversed with it.
  EXPECT_EQ(contents(mirrored.pointsX), (std::vector<int>{0, -100}));
  EXPECT_EQ(contents(mirrored.containerX), (std::vector<int>{-90, -10}));
  EXPECT_EQ(contents(mirrored.intervalsX), (std::vector<int>{-70, -50, -30, -20}));
  EXPECT_EQ(contents(mirrored.stepX), (std::vector<int>{2, 1}));
  EXPECT_EQ(contents(mirrored.priorityX), (std::vector<int>{1, 0}));
  EXPECT_EQ(contents(mirrored.pointsY), (std::vector<int>{0, 10}));
  EXPECT_EQ(mirrored.lastIntervalX[0], 2);
  EXPECT_EQ(contents(mirrored.boundsX), (std::vector<int>{-100, 0, 0}));

  TestPattern turned(decl);  // orientation 1: y mirrored, then the axes exchanged
  // After the turn the new x is the negated old y, so 10 becomes -10, and the new y is the old x
  // unchanged. Steps and priorities follow their axis: the y step 3 now stands in stepX.
  turned.prepare(false, 1);
  EXPECT_EQ(contents(turned.pointsX), (std::vector<int>{0, -10}));
  EXPECT_EQ(contents(turned.pointsY), (std::vector<int>{0, 100}));
  EXPECT_EQ(contents(turned.containerX), (std::vector<int>{-10, 0}));
  EXPECT_EQ(contents(turned.intervalsY), (std::vector<int>{20, 30, 50, 70}));
  EXPECT_EQ(contents(turned.stepX), (std::vector<int>{3}));
  EXPECT_EQ(contents(turned.priorityY), (std::vector<int>{0, 1}));
  EXPECT_EQ(turned.lastIntervalY[0], 2);
  EXPECT_EQ(contents(turned.boundsX), (std::vector<int>{-10, 0, 0}));
  EXPECT_EQ(contents(turned.boundsY), (std::vector<int>{0, 100, 0}));
}

TEST(PatternPreparationDeathTest, PairWithoutIntervalStops) {
  // The container 0 to 30 only touches the interval 30 to 40, so no interval could widen it and
  // prepare stops at its assertion. EXPECT_DEATH runs the statement in a child process, which
  // leaves p unprepared here.
  TestPattern p(oneContainer({"c", 0, 0, 30, 10, VisAlignStart, VisAlignStart, 0, 0},
                             {30, 40, 0, 1}, {0, 10, 0, 1}));
  EXPECT_DEATH(p.prepare(false, 0), "VisAutoPatternCode.*startintId2<endintId2");
  // The buoy kind needs its offset as a second argument; the constructor that takes the kind alone
  // refuses it.
  EXPECT_DEATH(VisAlignment a(VisAlignBuoy), "VisBasicCode.*t!=VisAlignBuoy");
}

TEST(PatternDefinition, BuilderRecords) {
  // A buoy splits a container's extent into two pairs: 0 to 100 with the buoy at 40 is stored as
  // 0, 40 and 40, 100. The buoy position is therefore held twice, as the end of one pair and the
  // start of the next.
  TestPattern p;
  p.addContainer("b", 0, 0, 100, 50, VisAlignment(VisAlignBuoy, 40),
                 VisAlignment(VisAlignBuoy, 20));
  p.addContainer("n", 0, 0, 10, 10, VisAlignment(VisAlignStart), VisAlignment(VisAlignEnd));
  EXPECT_EQ(contents(p.containerX), (std::vector<int>{0, 40, 40, 100, 0, 10}));
  EXPECT_EQ(contents(p.containerY), (std::vector<int>{0, 20, 20, 50, 0, 10}));
  // xPair counts pairs, not containers. The first container took two pairs on each axis, so the
  // second begins at pair 2 although its own index is 1.
  EXPECT_EQ(p.containers[1].xPair, 2);
  EXPECT_EQ(p.containers[1].yPair, 2);
  EXPECT_EQ(p.containers[1].hAlign, VisAlignStart);
  EXPECT_EQ(p.containers[1].vAlign, VisAlignEnd);

  // A shape takes the number of points already present as its first point, which is 5 here. The
  // order of the calls that add points and shapes therefore decides which points belong to which
  // shape.
  for (int i = 0; i < 5; i++) p.addPoint(i, i);
  p.addShape(2, "line", kLine);
  EXPECT_EQ(p.shapes[0].firstPoint, 5);
  EXPECT_STREQ(p.shapes[0].options, kLine);

  p.addContainer("b", 0, 0, 1, 1, VisAlignment(VisAlignFill), VisAlignment(VisAlignFill));
  p.addOptionalContainer("roles");
  // Lookup is by exact, case-sensitive name. An optional name is kept apart from the containers,
  // so it has no index and gives -1, the same answer as a name that is quite unknown.
  EXPECT_EQ(p.getContainerIndex("b"), 0);  // the first of two of that name
  EXPECT_EQ(p.getContainerIndex("roles"), -1);
  EXPECT_EQ(p.isOptionalContainer("roles"), 1);
  EXPECT_EQ(p.isOptionalContainer("b"), 0);
  EXPECT_EQ(p.getContainerIndex("B"), -1);
}

TEST(PatternDefinition, FirstInstancePreparesAndInstancesAreIndependent) {
  TestPattern p(VisPatternDecl{
      {{"line", kLine, {0, 0, 100, 10}}}, {}, {}, {{10, 20, 0, 1}}, {{0, 10, 0, 1}}});
  EXPECT_FALSE(p.prepared);
  Instance a = instanceOf(p);
  EXPECT_TRUE(p.prepared);
  Instance b = instanceOf(p);
  // The bounds take three values on each axis, so a count above 3 would show that a second
  // preparation had appended to them.
  EXPECT_EQ(p.boundsX.getSize(), 3);  // not prepared a second time
  // The interval 10 to 20 grows at its end. The point at 100 lies behind it and moves by the full
  // 30, while the point at 0 lies before it and stays. The step is 1 here, so the factor does not
  // show.
  a->stretchIntervalX(0, 30);
  EXPECT_EQ(contents(a->pointsX), (std::vector<int>{0, 130}));
  EXPECT_EQ(contents(b->pointsX), (std::vector<int>{0, 100}));
  EXPECT_EQ(contents(p.pointsX), (std::vector<int>{0, 100}));
  b->stretchXBy(0, 3);  // by an amount, without the factor
  EXPECT_EQ(contents(b->pointsX), (std::vector<int>{0, 103}));
  EXPECT_EQ(contents(b->intervalsX), (std::vector<int>{10, 23}));
  EXPECT_EQ(a->drawing, &p);
}

// --------------------------------------------------------- interfaces

// The coordinate arrays of one axis of a pattern or an instance.
struct Axis {
  // These are the arrays that both a pattern and an instance have. The required extents are not
  // among them, which is why the tests compare those separately.
  std::vector<int> container, intervals, points, bounds, lines;
  bool operator==(const Axis& o) const {
    return std::tie(container, intervals, points, bounds, lines) ==
           std::tie(o.container, o.intervals, o.points, o.bounds, o.lines);
  }
};
// Both axes.
struct AxisArrays {
  Axis x, y;
  bool operator==(const AxisArrays& o) const { return x == o.x && y == o.y; }
};
template <class PatternOrInstance>
AxisArrays arraysOf(const PatternOrInstance& t) {
  // Works for a pattern and for an instance because both name these arrays alike. The result holds
  // copies, so it can be kept as the expected state while the source changes.
  return {{contents(t.containerX), contents(t.intervalsX), contents(t.pointsX), contents(t.boundsX),
           contents(t.insertionLinesX)},
          {contents(t.containerY), contents(t.intervalsY), contents(t.pointsY), contents(t.boundsY),
           contents(t.insertionLinesY)}};
}

// The scripts' calls of a fresh instance of the pattern, laid out and drawn
// into the box (x, y, w, h).
std::vector<std::string> drawnCalls(VisVectorDrawing& p, int x, int y, int w, int h) {
  // The first call of recorded empties the recorder, so the returned list holds the calls of this
  // draw only. The instance is deleted on return and only the call texts survive, which is enough
  // for comparing.
  Instance t = instanceOf(p);
  t->layout();
  ScriptRecorder::recorded();
  drawAt(t, x, y, w, h);
  return ScriptRecorder::recorded();
}

// An insertion line from (x1, y1) to (x2, y2) into the pattern's relation.
void addInsertionLine(VisVectorDrawing& p, int x1, int y1, int x2, int y2) {
  // Each line adds two values on each axis and one container entry, and these counts must stay in
  // step. Add the lines before the first instance is made, since instances take their coordinates
  // from the pattern at that moment.
  p.insertionLinesX.add(x1);
  p.insertionLinesX.add(x2);
  p.insertionLinesY.add(y1);
  p.insertionLinesY.add(y2);
  p.insertionLineContainers.add(nullptr);
}

// An instance keeps its coordinates of both axes side by side in one block;
// a stretch of one axis moves every array of that axis and nothing of the
// other axis, of the pattern or of a second instance.
TEST(PatternDefinition, InstanceChangesStayInTheInstance) {
  TestPattern p(oneContainer({"c", 20, 10, 80, 40, VisAlignFill, VisAlignFill, 0, 0},
                             {30, 60, 0, 1}, {15, 35, 0, 1}, {{"line", kLine, {0, 0, 100, 50}}}));
  addInsertionLine(p, 10, 45, 90, 45);
  Instance a = instanceOf(p);
  Instance b = instanceOf(p);
  const AxisArrays pattern = arraysOf(p);
  const std::vector<int> none{0};  // the extent one container pair needs at first
  EXPECT_EQ(arraysOf(*a), pattern);

  // The interval 30 to 60 grows to 70. Every value at or behind 60 moves by 10, so 80, 100 and 90
  // become 90, 110 and 100, and those at or before 30 stay. The y arrays are copied unchanged from
  // the pattern into the expected value.
  a->stretchXBy(0, 10);
  AxisArrays wider = pattern;
  // container, intervals, points, bounds, insertion lines
  wider.x = {{20, 90}, {30, 70}, {0, 110}, {0, 110, 0}, {10, 100}};
  EXPECT_EQ(arraysOf(*a), wider);

  // The same on y with the interval 15 to 35 and an amount of 4. Both ends of the insertion line
  // lie at 45, behind the interval, so both move to 49. The x arrays must keep the values of the
  // first stretch.
  a->stretchYBy(0, 4);
  AxisArrays taller = wider;
  taller.y = {{10, 44}, {15, 39}, {0, 54}, {0, 54, 0}, {49, 49}};
  EXPECT_EQ(arraysOf(*a), taller);

  // After the two stretches the container is 70 wide and 34 high, so this element fits without
  // further growth. The layout then only has to record the required extents and the pointer, which
  // the second instance must not see.
  SubElement sub(a, 70, 30);
  a->layout();
  EXPECT_EQ(contents(a->requiredX), (std::vector<int>{70}));
  EXPECT_EQ(contents(a->requiredY), (std::vector<int>{30}));
  EXPECT_EQ(a->interface[0], &sub);

  EXPECT_EQ(arraysOf(*b), pattern);
  EXPECT_EQ(contents(b->requiredX), none);
  EXPECT_EQ(contents(b->requiredY), none);
  EXPECT_EQ(b->interface[0], nullptr);
  // The pattern is compared as well as the instances, because a write that strayed into it would
  // otherwise appear only in instances made later.
  EXPECT_EQ(arraysOf(p), pattern);
  Instance c = instanceOf(p);  // made after the changes
  EXPECT_EQ(arraysOf(*c), pattern);
  EXPECT_EQ(contents(c->requiredX), none);
  EXPECT_EQ(contents(c->requiredY), none);
}

// The pattern keeps each shape's type and options as Tcl values for all its
// draws; what a draw hands the canvas layer stays the shape's own text.
TEST(PatternDrawing, ShapeValuesStayTheShapeTexts) {
  TestPattern p(
      VisPatternDecl{{{"line", kLine, {0, 0, 10, 10}}, {"roundedRectangle", kRect, {0, 0, 10, 10}}},
                     {},
                     {},
                     {{0, 10, 0, 1}},
                     {{0, 10, 0, 1}}});
  std::vector<std::string> first;
  for (int run = 0; run < 2; run++) {
    std::vector<std::string> calls = drawnCalls(p, 0, 0, 10, 10);
    ASSERT_EQ(calls.size(), 2u);
    if (run == 0) first = calls;
    EXPECT_EQ(calls, first);
  }
  // In a recorded createObject call, word 1 is the object handle, word 2 the type, word 3 the
  // points and word 4 the options. The type and options must equal the declared texts, and so must
  // the stored Tcl values after two draws.
  for (int s = 0; s < 2; s++) {
    EXPECT_EQ(words(first[s])[2], p.shapes[s].type);
    EXPECT_EQ(words(first[s])[4], p.shapes[s].options);
    EXPECT_STREQ(p.shapeType(s).getString(), p.shapes[s].type);
    EXPECT_STREQ(p.shapeOptions(s).getString(), p.shapes[s].options);
  }
}

TEST(ContainerInterface, Alignment) {
  // An interface that was never placed stands at the default position -1, -1 and is centred on it:
  // -1 - 60 gives -61 and -1 - 10 gives -11. Its size is the natural one.
  VisContainerInterface2 unplaced(120, 20, VLObjectPointer());
  EXPECT_EQ(unplaced.getPosition().getString(), std::string("-61 -11"));
  EXPECT_EQ(unplaced.getSize().getString(), std::string("120 20"));

  // Placed with an alignment into a box: where it stands and its size (the
  // position asked again after the size).
  struct Case {
    const char* what;
    int w, h;
    IntPair alignment, position, size;
    const char *at, *sized;
  } cases[] = {
      {"fill", 100, 20, IntPair(2, 2), IntPair(4, 5), IntPair(300, 80), "4 5", "300 80"},
      {"start on x, centred on y", 50, 20, IntPair(0, 1), IntPair(10, 10), IntPair(101, 30),
       "35 20", "50 20"},
  };
  // A filling interface answers with the whole box. Kind 0 halves the spare room, 10 + (101 - 50)
  // / 2 = 35 with the half dropped, and kind 1 puts it all in front, 10 + 30 - 20 = 20. Position
  // and size can be asked in either order and repeatedly.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    VisContainerInterface2 c(k.w, k.h, VLObjectPointer());
    c.alignment = k.alignment;
    c.position = k.position;
    c.size = k.size;
    EXPECT_EQ(c.getPosition().getString(), std::string(k.at));
    EXPECT_EQ(c.getSize().getString(), std::string(k.sized));
    EXPECT_EQ(c.getPosition().getString(), std::string(k.at));
  }

  // With kind 3 the element's own buoy is brought onto the allotted one: 100 + 40 - 15 = 125. The
  // room left over in the 80 wide box plays no part.
  VisContainerInterface2 b(30, 10, VLObjectPointer());
  b.alignment = IntPair(3, -1);
  b.position = IntPair(100, 0);
  b.size = IntPair(80, 10);
  b.allocatedBuoy = IntPair(40, 0);
  b.buoy = IntPair(15, 0);
  EXPECT_EQ(b.getPosition().x(), 125);

  // The region is built from the allotted position and size, not from the natural size of 1 by 1,
  // and is given as two corners: 5 + 10 = 15 and 7 + 4 = 11. The caller owns the returned array
  // and must delete it.
  VisContainerInterface2 r(1, 1, VLObjectPointer());
  r.position = IntPair(5, 7);
  r.size = IntPair(10, 4);
  VLPointArray* region = r.getRegion();
  EXPECT_EQ(std::string(region->getString()), "5 7 15 11");
  delete region;
  // The conversion of a pair to a point array allocates a new object, which also belongs to the
  // caller.
  VLPointArray* point = IntPair(3, 4);
  EXPECT_EQ(std::string(point->getString()), "3 4");
  delete point;
  EXPECT_EQ(r.placeDefault(), &r);
  EXPECT_EQ(r.placed, 1);
  EXPECT_EQ(r.asInterface2(), &r);
}

TEST(ContainerInterfaceDeathTest, WrongKinds) {
  // An alignment kind outside the known ones is accepted when it is stored and stops the program
  // only when the size is asked for.
  VisContainerInterface2 i(1, 1, VLObjectPointer());
  i.alignment = IntPair(7, 0);
  EXPECT_DEATH(i.getSize(), "VisBasicCode.*`0'");
  i.interfaceType = 1;
  EXPECT_DEATH(i.asInterface2(), "interfaceType==2");
}

// ------------------------------------------------------------- layout

TEST(PatternLayout, SingleIntervalGrowsToTheSubElement) {
  // The container and the interval cover the same 75 units, so the missing 120 - 75 = 45 go into
  // the interval unchanged. On y the element needs 10 of the available 15, and nothing shrinks to
  // fit it.
  TestPattern p(oneContainer({"c", 0, 0, 75, 15, VisAlignStart, VisAlignStart, 0, 0}, {0, 75, 0, 1},
                             {0, 15, 0, 1}, {{"roundedRectangle", kRect, {0, 0, 75, 15}}}));
  Instance t = instanceOf(p);
  SubElement sub(t, 120, 10);
  VisContainerInterface2* own = t->layout();
  // The result of layout is a member of the instance, so it must not be deleted and is gone once
  // the instance is.
  EXPECT_EQ(own, &t->ownInterface);
  EXPECT_EQ(contents(t->intervalsX), (std::vector<int>{0, 120}));
  EXPECT_EQ(contents(t->containerX), (std::vector<int>{0, 120}));
  EXPECT_EQ(own->naturalSize, IntPair(120, 15));
  EXPECT_EQ(sub.alignment, IntPair(-1, -1));
}

TEST(PatternLayout, PartlyCoveredIntervalIsWeighted) {
  // The container covers 270 of the interval's 285 units on y and lacks 370 - 270 = 100. The
  // interval must grow by more than that, 100 * 285 / 270 = 106 rounded, because part of the
  // growth falls outside the container.
  TestPattern p(oneContainer({"c", 10, 75, 530, 345, VisAlignFill, VisAlignFill, 0, 0},
                             {100, 120, 0, 1}, {70, 355, 0, 1}));
  Instance t = instanceOf(p);
  SubElement sub(t, 100, 370);
  t->layout();
  EXPECT_EQ(contents(t->intervalsY), (std::vector<int>{70, 461}));  // grown by 106
  // Borders inside the interval move in proportion: 75 lies 5 units in and goes to 70 + 5 * 391 /
  // 285 = 77, and 345 goes to 447. The container then measures exactly the required 370.
  EXPECT_EQ(contents(t->containerY), (std::vector<int>{77, 447}));
}

TEST(PatternLayout, OnlyTopPriorityIntervalsGrow) {
  // The missing 10 units all go to the middle interval, which has the higher priority. The last
  // interval keeps its length and is only pushed along from 20 to 30.
  TestPattern middle(VisPatternDecl{{},
                                    {{"c", 0, 0, 30, 10, VisAlignFill, VisAlignFill, 0, 0}},
                                    {},
                                    {{0, 10, 0, 1}, {10, 20, 1, 1}, {20, 30, 0, 1}},
                                    {{0, 10, 0, 1}}});
  Instance t = instanceOf(middle);
  SubElement sub(t, 40, 5);
  t->layout();
  EXPECT_EQ(contents(t->intervalsX), (std::vector<int>{0, 10, 10, 30, 30, 40}));

  // Two intervals share the highest priority with equal steps, so the missing 20 units are split
  // into 10 and 10. The middle interval keeps its length of 10 and moves by the first share.
  TestPattern outer(VisPatternDecl{{},
                                   {{"c", 0, 0, 30, 10, VisAlignFill, VisAlignFill, 0, 0}},
                                   {},
                                   {{0, 10, 1, 1}, {10, 20, 0, 1}, {20, 30, 1, 1}},
                                   {{0, 10, 0, 1}}});
  t = instanceOf(outer);
  SubElement wide(t, 50, 5);
  t->layout();
  EXPECT_EQ(contents(t->intervalsX), (std::vector<int>{0, 20, 20, 30, 30, 50}));
  EXPECT_EQ(contents(t->containerX), (std::vector<int>{0, 50}));
}

TEST(PatternLayout, WithoutSubElementsKeepsPatternSize) {
  TestPattern p(oneContainer({"c", 60, 90, 100, 120, VisAlignFill, VisAlignFill, 0, 0},
                             {60, 100, 0, 1}, {90, 120, 0, 1},
                             {{"line", kLine, {50, 80, 545, 400}}}));
  Instance t = instanceOf(p);
  SubElement small(t, 10, 10);  // fits: nothing changes
  VisContainerInterface2* own = t->layout();
  EXPECT_EQ(own->naturalSize, IntPair(495, 320));
  // The buoy is the pattern's origin as seen from the upper left corner of its bounds, 0 - 50 and
  // 0 - 80. It keeps the origin findable once the drawing has been moved into its box.
  EXPECT_EQ(own->buoy, IntPair(-50, -80));
}

TEST(PatternLayout, UnknownAndOptionalContainerNames) {
  // The containers "c" and "d" are there to show the list of known names in the message. "roles"
  // is declared optional, so a pattern may be offered an element for it without having such a
  // container.
  TestPattern p(VisPatternDecl{{},
                               {{"c", 0, 0, 10, 10, VisAlignFill, VisAlignFill, 0, 0},
                                {"d", 0, 0, 10, 10, VisAlignFill, VisAlignFill, 0, 0}},
                               {"roles"},
                               {{0, 10, 0, 1}},
                               {{0, 10, 0, 1}}});
  Instance t = instanceOf(p);
  ScriptRecorder::recorded();
  VisContainerInterface2 lost(5, 5, VLObjectPointer());
  testing::internal::CaptureStdout();
  t->setSubElement(&lost, "nope");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Container \"nope\" nicht gefunden! Vorhanden sind:\nc\nd\n");
  std::vector<std::string> calls = ScriptRecorder::recorded();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(
      words(calls[0]),
      (std::vector<std::string>{
          "log::error",
          "VisVectorDrawingTrafo::setSubElement: Container nicht gefunden VisAutoPatternCode"}));
  // An element without a container is moved far to the left instead of being left where it was.
  // The optional name gets the same position, but without the printed message or the logged error.
  EXPECT_EQ(lost.position, IntPair(-20000, 0));

  VisContainerInterface2 hidden(5, 5, VLObjectPointer());
  testing::internal::CaptureStdout();
  t->setSubElement(&hidden, "roles");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(ScriptRecorder::recorded().empty());
  EXPECT_EQ(hidden.position, IntPair(-20000, 0));
  EXPECT_EQ(t->containerExists("d"), 1);
  EXPECT_EQ(t->containerExists("roles"), 0);
}

TEST(PatternLayout, LaterSubElementReplacesEarlierOne) {
  TestPattern p(oneContainer({"c", 0, 0, 75, 15, VisAlignStart, VisAlignStart, 0, 0}, {0, 75, 0, 1},
                             {0, 15, 0, 1}));
  Instance t = instanceOf(p);
  VisContainerInterface2 first(200, 10, VLObjectPointer()), second(100, 10, VLObjectPointer());
  t->setSubElement(&first, "c");
  t->setSubElement(&second, "c");
  EXPECT_EQ(t->layout()->naturalSize.x, 100);
  drawAt(t, 0, 0, 100, 15);
  // The replaced element keeps its default position. It is neither placed nor moved away to
  // -20000, and its width of 200 no longer counts in the layout.
  EXPECT_EQ(first.position, IntPair(-1, -1));
  EXPECT_EQ(second.position, IntPair(0, 0));
}

TEST(PatternLayout, SubElementsFromAList) {
  TestPattern p(oneContainer({"c", 0, 0, 75, 15, VisAlignStart, VisAlignStart, 0, 0}, {0, 75, 0, 1},
                             {0, 15, 0, 1}, {}, {"roles"}));
  Instance t = instanceOf(p);
  t->setSubElements(nullptr);  // an empty list changes nothing
  EXPECT_EQ(t->interface[0], nullptr);
  VisContainerInterface2 first(10, 10, VLObjectPointer()), second(20, 10, VLObjectPointer()),
      roles(5, 5, VLObjectPointer());
  VisContainerPosition2 a(&first, "c"), b(&second, "c"), r(&roles, "roles");
  // The list is worked through from its head, so b is set after a and takes over container "c".
  // The last element goes through the same treatment of optional names as a single setSubElement
  // call.
  VisContainerPosition2PtrList list = AppVisContainerPosition2PtrList(
      ConsVisContainerPosition2PtrList(&a, nullptr),
      ConsVisContainerPosition2PtrList(&b, ConsVisContainerPosition2PtrList(&r, nullptr)));
  t->setSubElements(list);
  EXPECT_EQ(t->interface[0], &second);
  EXPECT_EQ(roles.position, IntPair(-20000, 0));
}

TEST(PatternLayout, ContainerWithoutExtentLeavesThePatternAlone) {
  // A pair of no width inside its interval cannot be widened by stretching;
  // the layout keeps the pattern's size instead of dividing by zero.
  TestPattern p(oneContainer({"c", 10, 0, 10, 10, VisAlignStart, VisAlignStart, 0, 0},
                             {0, 20, 0, 1}, {0, 10, 0, 1}));
  Instance t = instanceOf(p);
  SubElement sub(t, 30, 5);
  EXPECT_EQ(t->layout()->naturalSize, IntPair(20, 10));
  EXPECT_EQ(contents(t->containerX), (std::vector<int>{10, 10}));
}

// ------------------------------------------------------------- drawing

// Bounds x 0..545 with the intervals (120, 140) and (390, 410), like the
// web-application pattern; y 0..10 with one interval.
VisPatternDecl widePattern() {
  // The two x intervals are equally long and equal in priority and step, so extra width is halved
  // between them. The third shape's value 130 lies inside the first interval, which shows how a
  // point in mid-interval is moved.
  return VisPatternDecl{{{"line", kLine, {0, 0, 545, 10}},
                         {"line", kLine, {140, 0, 390, 10}},
                         {"roundedRectangle", kRect, {410, 0, 130, 10}}},
                        {{"c", 0, 0, 545, 10, VisAlignFill, VisAlignFill, 0, 0}},
                        {},
                        {{120, 140, 0, 1}, {390, 410, 0, 1}},
                        {{0, 10, 0, 1}}};
}

// Keeps only createObject calls and takes their point word, so insertion lines and other recorded
// calls do not disturb the order of the shapes.
std::vector<std::string> pointsOfCalls(const std::vector<std::string>& calls) {
  std::vector<std::string> out;
  for (const std::string& c : calls) {
    std::vector<std::string> w = words(c);
    if (!w.empty() && w[0] == "createObject") out.push_back(w[3]);
  }
  return out;
}

// The points of the shapes a fresh instance of the pattern draws, laid out,
// into the box (x, y, w, h).
std::vector<std::string> drawnPoints(VisVectorDrawing& p, int x, int y, int w, int h) {
  return pointsOfCalls(drawnCalls(p, x, y, w, h));
}

TEST(PatternDrawing, FillSpreadsOverTheIntervals) {
  // Declared before the instance and thus destroyed after it, because the instance holds a pointer
  // to this object.
  Tclinter_Object owner;
  TestPattern p(widePattern());
  Instance t = instanceOf(p);
  t->object = VLObjectPointer(&owner);
  t->layout();
  ScriptRecorder::recorded();
  drawAt(t, 5, 7, 645, 10);
  std::vector<std::string> calls = ScriptRecorder::recorded();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(words(calls[0]), (std::vector<std::string>{"createObject", handleText(t->object),
                                                       "line", "5 7 650 17", kLine, ""}));
  EXPECT_EQ(words(calls[2])[2], "roundedRectangle");
  EXPECT_EQ(words(calls[2])[4], kRect);
  // The 100 extra units give each interval 50. The point 140 goes to 190 and 410 to 510, while 130
  // is halfway through the first interval and gets only 25. Adding the box's x of 5 gives 195, 515
  // and 160.
  EXPECT_EQ(pointsOfCalls(calls),
            (std::vector<std::string>{"5 7 650 17", "195 7 445 17", "515 7 160 17"}));
  // The bounds carry the stretching but not the offset of 5. The move to the box is applied to the
  // points handed out, not to the instance's own coordinates.
  EXPECT_EQ(contents(t->boundsX), (std::vector<int>{0, 645, 0}));

  // The first interval's share rounds to nothing; the second takes the unit.
  EXPECT_EQ(drawnPoints(p, 0, 0, 546, 10),
            (std::vector<std::string>{"0 0 546 10", "140 0 390 10", "411 0 130 10"}));
}

TEST(PatternDrawing, NaturalSizeAlignmentAndTranslation) {
  TestPattern p(widePattern());
  EXPECT_EQ(drawnPoints(p, 3, 4, 545, 10),
            (std::vector<std::string>{"3 4 548 14", "143 4 393 14", "413 4 133 14"}));

  Instance t = instanceOf(p);
  t->layout();
  drawAt(t, 0, 0, 585, 10, VisAlignCenter, VisAlignCenter);
  // A centred drawing is not stretched. The spare 585 - 545 = 40 units are halved into an offset
  // of 20, and the draw writes the size really used back into ownInterface.
  EXPECT_EQ(pointsOfCalls(ScriptRecorder::recorded())[0], "20 0 565 10");
  EXPECT_EQ(t->ownInterface.size, IntPair(545, 10));

  // No intervals: the natural extent stays.
  TestPattern away(VisPatternDecl{{{"line", kLine, {50, 80, 150, 90}}}, {}, {}, {}, {}});
  // The upper left corner 50, 80 of the bounds is brought to the box's origin. Without an interval
  // there is nothing to stretch, so the filling alignment leaves the 100 by 10 extent as it is.
  EXPECT_EQ(drawnPoints(away, 0, 0, 300, 300), (std::vector<std::string>{"0 0 100 10"}));
}

TEST(PatternDrawing, LessThanNaturalSizeDrawsTheNaturalSize) {
  // Intervals only grow in a draw. A box smaller than the natural size is overrun on both axes, so
  // a caller that must not overlap its neighbours has to allot at least naturalSize.
  TestPattern p(widePattern());
  EXPECT_EQ(drawnPoints(p, 0, 0, 100, 2),
            (std::vector<std::string>{"0 0 545 10", "140 0 390 10", "410 0 130 10"}));
}

TEST(PatternDrawing, SubElementsGetTheirContainerBoxes) {
  // "empty" gets no element, so the draw has to pass over a container whose interface is null.
  TestPattern p(VisPatternDecl{{{"line", kLine, {0, 0, 275, 400}}},
                               {{"label", 0, 355, 275, 385, VisAlignStart, VisAlignStart, 0, 0},
                                {"body", 10, 20, 200, 300, VisAlignCenter, VisAlignEnd, 0, 0},
                                {"empty", 100, 20, 110, 30, VisAlignFill, VisAlignFill, 0, 0}},
                               {},
                               {{100, 120, 0, 1}},
                               {{20, 300, 0, 1}, {350, 390, 0, 1}}});
  Instance t = instanceOf(p);
  VisContainerInterface2 label(100, 20, VLObjectPointer()), body(50, 20, VLObjectPointer());
  t->setSubElement(&label, "label");
  t->setSubElement(&body, "body");
  t->layout();
  drawAt(t, 30, 40, 275, 400);
  // The element receives the container's whole box moved by the drawing position: 40 + 355 = 395
  // and a size of 275 by 30. The alignment is applied only when the element is asked, so getSize
  // still answers the natural 100 by 20.
  EXPECT_EQ(label.position, IntPair(30, 395));
  EXPECT_EQ(label.size, IntPair(275, 30));
  EXPECT_EQ(label.allocatedBuoy, IntPair(275, 30));
  EXPECT_EQ(label.alignment, IntPair(-1, -1));
  EXPECT_EQ(label.getPosition().getString(), std::string("30 395"));
  EXPECT_EQ(label.getSize().getString(), std::string("100 20"));
  // The body's box starts at 40, 60 and measures 190 by 280. Centring gives 40 + (190 - 50) / 2 =
  // 110, and the end alignment gives 60 + 280 - 20 = 320.
  EXPECT_EQ(body.getPosition().getString(), std::string("110 320"));  // centred, at the bottom
}

TEST(PatternDrawing, FailingScriptStopsTheDraw) {
  TestPattern p(oneContainer({"c", 0, 0, 10, 10, VisAlignFill, VisAlignFill, 0, 0}, {0, 10, 0, 1},
                             {0, 10, 0, 1},
                             {{"line", kLine, {0, 0, 10, 10}}, {"line", kLine, {0, 0, 5, 5}}}));
  Instance t = instanceOf(p);
  SubElement sub(t, 5, 5);
  t->layout();
  ScriptRecorder::recorded();
  ScriptRecorder::failOn("createObject");
  try {
    drawAt(t, 0, 0, 10, 10);
    ADD_FAILURE() << "no error";
  } catch (const VLString& e) {
    EXPECT_STREQ(e.getString(), "Error while executing command: refused createObject");
  }
  // ADD_FAILURE does not leave the test, so this reset is reached whether or not the draw threw.
  // The setting is shared by the tests and would otherwise reach later ones.
  ScriptRecorder::failOn("");
  // The refused call is itself recorded, and the second shape is no longer tried.
  EXPECT_EQ(ScriptRecorder::recorded().size(), 1u);
  EXPECT_EQ(sub.position, IntPair(-1, -1));  // sub-elements are written last
}

TEST(PatternDrawing, InsertionLinesAfterShapes) {
  TestPattern p(oneContainer({"c", 0, 0, 10, 10, VisAlignFill, VisAlignFill, 0, 0}, {0, 10, 0, 1},
                             {0, 10, 0, 1}, {{"line", kLine, {0, 0, 10, 10}}}));
  addInsertionLine(p, 0, 5, 10, 5);
  std::vector<std::string> calls = drawnCalls(p, 100, 200, 10, 10);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(words(calls[0])[0], "createObject");
  // A line without a container is passed on with the null handle "0x0". Its points get the same
  // offset as the shapes: 0 + 100 and 5 + 200.
  EXPECT_EQ(words(calls[1]),
            (std::vector<std::string>{"createInsertionLine", "0x0", "100 205 110 205"}));
}

TEST(PatternDrawing, NestedInstanceIsPlacedLikeAnyItem) {
  // The calling order of a view: the inner instance's own interface goes
  // into a container of the outer one; the outer draw allots its box, and the
  // inner instance is drawn at what the interface then answers.
  TestPattern inner(oneContainer({"text", 5, 5, 35, 15, VisAlignCenter, VisAlignCenter, 0, 0},
                                 {10, 30, 0, 1}, {5, 15, 0, 1}, {{"line", kLine, {0, 0, 40, 20}}}));
  TestPattern outer(oneContainer({"body", 10, 10, 90, 40, VisAlignStart, VisAlignEnd, 0, 0},
                                 {20, 80, 0, 1}, {20, 30, 0, 1},
                                 {{"roundedRectangle", kRect, {0, 0, 100, 50}}}));
  // The elements are laid out from the inside out: the text must be set before the inner layout,
  // and the inner natural size must be known before the outer layout can reserve room for it.
  VisContainerInterface2 text(70, 10, VLObjectPointer());
  Instance in = instanceOf(inner);
  in->setSubElement(&text, "text");
  VisContainerInterface2* inOwn = in->layout();
  EXPECT_EQ(inOwn->naturalSize, IntPair(80, 20));  // the 20-wide interval grew by 40
  Instance out = instanceOf(outer);
  out->setSubElement(inOwn, "body");
  // The body container offers 80 by 30 and the inner instance needs 80 by 20, so the outer pattern
  // keeps its size. The 100 extra units come only with the 200 wide box of the draw.
  EXPECT_EQ(out->layout()->naturalSize, IntPair(100, 50));
  ScriptRecorder::recorded();
  drawAt(out, 0, 0, 200, 50);
  EXPECT_EQ(inOwn->alignment, IntPair(-1, 1));
  // Both answers depend on the alignment the outer draw has stored, so they must be read before
  // the next lines overwrite it. The y position is 40 - 20 = 20 for an element aligned to the end.
  VLPoint size = inOwn->getSize(), pos = inOwn->getPosition();
  EXPECT_EQ(std::string(pos.getString()), "10 20");  // start on x, end on y
  EXPECT_EQ(std::string(size.getString()), "80 20");
  // The box is now exactly what the interface answered, so filling it stretches nothing further
  // and keeps the inner drawing at 80 by 20.
  inOwn->alignment = IntPair(2, 2);
  inOwn->position = IntPair(pos.x(), pos.y());
  inOwn->size = IntPair(size.x(), size.y());
  in->draw(0, VLObjectPointer());
  EXPECT_EQ(pointsOfCalls(ScriptRecorder::recorded()),
            (std::vector<std::string>{"0 0 200 50", "10 20 90 40"}));
  // The text container starts at 5, 5 in the inner drawing, which stands at 10, 20. It is just as
  // large as the text, so centring adds nothing.
  EXPECT_EQ(text.getPosition().getString(), std::string("15 25"));
}

// -------------------------------------------------------------- tables

TEST(TableColumns, Offsets) {
  struct Case {
    std::vector<std::pair<const char*, int>> widths;
    const char* columns;
    std::vector<int> offsets;
    int total;
  } cases[] = {
      {{}, "", {}, 0},
      {{{"value", 33}}, "value", {0}, 33},
      {{{"attribute", 80}, {"value", 30}}, "attribute value", {0, 90}, 120},
      {{{"label", 50}, {"type", 40}}, "label type condition description", {0, 60, 110, 120}, 120},
  };
  // Each column starts behind the widths before it plus a gap of 10 for each. A column without an
  // entry counts as 0 wide but still gets its gap: 60 + 40 + 10 = 110, then 120. No gap follows
  // the last column, so the total is 120.
  for (const Case& c : cases) {
    VLHashTable widths, offsets;
    for (auto& w : c.widths) widths.setMax(VLString(w.first), w.second);
    VLList columns(c.columns);
    EXPECT_EQ(columnOffsets(widths, offsets, columns, 10), c.total) << c.columns;
    for (int i = 0; i < columns.length(); i++)
      EXPECT_EQ(VLInt(offsets.get(columns.element(i))).get(), c.offsets[i]) << c.columns << i;
  }
  VLHashTable w, o;
  // With no columns the call stores no offsets, and asking for one gives an empty value rather
  // than an error.
  columnOffsets(w, o, VLList(), 10);
  EXPECT_TRUE(o.get("label").isEmpty());
}

TEST(TableColumns, BorderLines) {
  Tclinter_Object row, column;
  VLObjectPointer v(&row), h(&column);
  VLList options("-fill lightGray");
  ScriptRecorder::recorded();
  // The height is 0, so both vertical lines shrink to a point and the two horizontal lines
  // coincide. All four are drawn nevertheless, the vertical pair first.
  drawBorderLines(10, 20, 30, 0, v, h, options);
  std::vector<std::string> calls = ScriptRecorder::recorded();
  ASSERT_EQ(calls.size(), 4u);
  const std::string vs = handleText(v), hs = handleText(h);
  // The lines at x = 10 and x = 10 + 30 = 40 go to the first object, and the lines along the top
  // and bottom go to the second.
  EXPECT_EQ(words(calls[0]), (std::vector<std::string>{"createObject", vs, "line", "10 20 10 20",
                                                       "-fill lightGray", ""}));
  EXPECT_EQ(words(calls[1])[3], "40 20 40 20");
  EXPECT_EQ(words(calls[1])[1], vs);
  EXPECT_EQ(words(calls[2]), (std::vector<std::string>{"createObject", hs, "line", "10 20 40 20",
                                                       "-fill lightGray", ""}));
  EXPECT_EQ(words(calls[3])[3], "10 20 40 20");
  EXPECT_EQ(words(calls[3])[1], hs);
}

}  // namespace
