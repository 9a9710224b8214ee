// The drawing routines: the script calls, command lists and option lists
// that they build, against stand-in procedures.
#include "tests/tcl/proxyFixture.h"
#include "tcl/drawing.h"
#include "tcl/tclProc.h"

namespace {

class DrawingRoutines : public ProxyTest {
 protected:
  void SetUp() override {
    ProxyTest::SetUp();
    // Each drawing call lands in the recorded list that call(n) reads. The answer set for getCfg
    // is the colour that the expected selection options repeat.
    standIns({"::c::getValue", "::vlDraw::getCfg", "::vlDraw::createObject",
              "::vlDraw::createAttrReposition", "::vlDraw::createResizer",
              "::vlDraw::createClickableObject", "::vlDraw::measure"});
    answer("::vlDraw::getCfg", "#ff8000");
  }
  // Members are initialised in declaration order, so the two objects have to stand before the
  // pointers and handle texts made from them.
  Thing line, holder;
  VLObjectPointer pl{&line}, ph{&holder};
  std::string hl = handleText(&line), hh = handleText(&holder);

  static std::string text(const VLValue& v) { return v.getString(); }
};

TEST_F(DrawingRoutines, EqualRegionsDrawALoopWithoutHandles) {
  // The second point of a region is its size, not its far corner. The loop leaves the bottom edge
  // y = 30 at a quarter and three quarters of the width, x = 10 and 30, and hangs 20 below it
  // between x = 0 and 40.
  VLRegion r(VLPoint(0, 0), VLPoint(40, 30));
  answer("::c::getValue", "5 5 6 6");
  VLPointArray points = drawConnectionLine(pl, r, r, VLList("-fill black"), VLPoint(0, 0), ph);
  EXPECT_EQ(text(points), "10 30 0 50 40 50 30 30");
  ASSERT_EQ(callCount(), 3);  // the stored points are still read
  // The comparison is on exact text: this name is expected without leading colons, the vlDraw
  // names with them.
  EXPECT_EQ(call(0), (Words{"c::getValue", hh}));
  EXPECT_EQ(call(1), (Words{"::vlDraw::getCfg", "selectionColor"}));
  EXPECT_EQ(call(2), (Words{"::vlDraw::createObject", hl, "line", "10 30 0 50 40 50 30 30",
                            "-fill black", "-width 2 -fill #ff8000"}));
}

TEST_F(DrawingRoutines, NullHolderDrawsBorderToBorder) {
  VLRegion from(VLPoint(0, 0), VLPoint(20, 10));
  VLRegion to(VLPoint(100, 0), VLPoint(20, 10));
  // The caller's options keep their own width and fill; the second list is
  // always the selection look.
  VLPointArray points = drawConnectionLine(pl, from, to, VLList("-width 5 -fill blue"),
                                           VLPoint(0, 0), VLObjectPointer(nullptr));
  // The centres are (10,5) and (110,5); the line between them is cut at the facing borders, x = 20
  // and x = 100.
  EXPECT_EQ(text(points), "20 5 100 5");
  // Without a holder there is no query for stored points and there are no handles, which leaves
  // the colour query and the line itself.
  ASSERT_EQ(callCount(), 2);
  EXPECT_EQ(call(0)[0], "::vlDraw::getCfg");
  EXPECT_EQ(call(1), (Words{"::vlDraw::createObject", hl, "line", "20 5 100 5",
                            "-width 5 -fill blue", "-width 2 -fill #ff8000"}));
}

TEST_F(DrawingRoutines, StoredPointsGetVertexHandlesThenSegmentHandles) {
  VLRegion from(VLPoint(0, 0), VLPoint(20, 20));
  VLRegion to(VLPoint(200, 0), VLPoint(20, 20));
  answer("::c::getValue", "60 10 120 10");
  VLPointArray points = drawConnectionLine(pl, from, to, VLList(), VLPoint(0, 0), ph);
  EXPECT_EQ(text(points), "20 10 60 10 120 10 200 10");
  // Three calls read the points, ask for the colour and draw; then comes one handle for each of
  // the 2 stored points and one for each of the 3 segments of the four-point line.
  ASSERT_EQ(callCount(), 3 + 2 + 3);
  // A vertex handle reaches 3 units to each side of its point: 60 10 gives 57 7 63 13. The number
  // at the end counts the stored points from 0, so stored point 0 is point 1 of the drawn line.
  EXPECT_EQ(call(3),
            (Words{"::vlDraw::createAttrReposition", hh, "57 7 63 13",
                   "vlDraw::attrRepositionFkt_adjustIntermediate {0 0} " + hh + " 0",
                   "-onDoubleClick {vlDraw::onDoubleClick_removeIntermediate " + hh + " 0}"}));
  EXPECT_EQ(call(4)[2], "117 7 123 13");
  EXPECT_EQ(call(4)[3], "vlDraw::attrRepositionFkt_adjustIntermediate {0 0} " + hh + " 1");
  // Segment handles reach only 2 units from the middle: between x = 20 and x = 60 the middle is
  // 40, hence 38 to 42. Their number is that of the segment, from 0.
  const char* mids[] = {"38 8 42 12", "88 8 92 12", "158 8 162 12"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(call(5 + i), (Words{"::vlDraw::createAttrReposition", hh, mids[i],
                                  "vlDraw::attrRepositionFkt_addIntermediate {0 0} " + hh + " " +
                                      std::to_string(i),
                                  ""}));
  }
}

TEST_F(DrawingRoutines, OffsetMovesTheStoredPoints) {
  VLRegion from(VLPoint(0, 0), VLPoint(20, 20));
  VLRegion to(VLPoint(200, 0), VLPoint(20, 20));
  answer("::c::getValue", "50 0");
  VLPointArray points = drawConnectionLine(pl, from, to, VLList(), VLPoint(10, 10), ph);
  // Point 0 is where the line leaves the border, so the stored point is at index 1: 50 0 plus the
  // offset 10 10 gives 60 10. The handle script receives the offset as well.
  EXPECT_EQ(points.getPoint(1).x(), 60);
  EXPECT_EQ(points.getPoint(1).y(), 10);
  EXPECT_EQ(call(3)[3], "vlDraw::attrRepositionFkt_adjustIntermediate {10 10} " + hh + " 0");
}

TEST_F(DrawingRoutines, EveryLineAsksForTheSelectionColourItShows) {
  VLRegion from(VLPoint(0, 0), VLPoint(20, 10));
  VLRegion to(VLPoint(100, 0), VLPoint(20, 10));
  // The same answer again, a new object of the same text, another colour
  // and the first one back: each line shows the colour of its own answer.
  struct Case {
    const char* colour;
    bool answerAgain;
  };
  const Case cases[] = {
      {"#ff8000", false}, {"#ff8000", false}, {"#ff8000", true}, {"blue", true}, {"#ff8000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    // Without a new answer the previous one stays in force, so the second row meets the same
    // answer as the first.
    if (c.answerAgain) answer("::vlDraw::getCfg", c.colour);
    tclEval("set ::calls {}");
    drawConnectionLine(pl, from, to, VLList(), VLPoint(0, 0), VLObjectPointer(nullptr));
    // Two calls in every round mean that the colour is asked for again even when it has not
    // changed.
    ASSERT_EQ(callCount(), 2);
    EXPECT_EQ(call(0), (Words{"::vlDraw::getCfg", "selectionColor"}));
    EXPECT_EQ(call(1).back(), std::string("-width 2 -fill ") + c.colour);
  }
}

TEST_F(DrawingRoutines, PartedLineWithoutHolderGoesAcrossThenDown) {
  VLRegion from(VLPoint(-10, -10), VLPoint(20, 20));
  VLRegion to(VLPoint(90, 40), VLPoint(20, 20));
  VLPointArray points =
      drawPartedConnectionLine(pl, from, to, VLList(), VLPoint(0, 0), VLObjectPointer(nullptr));
  // The line starts on the right border three quarters of the way down, -10 + 15 = 5, and ends on
  // the left border of the other region a quarter of the way down, 40 + 5 = 45.
  EXPECT_EQ(text(points), "10 5 90 5 90 45");
  ASSERT_EQ(callCount(), 2 + 2);  // handles are made even without a holder
  EXPECT_EQ(call(2), (Words{"::vlDraw::createAttrReposition", "0x0", "48 3 52 7",
                            "vlDraw::attrRepositionFkt_createLinePartPoints {0 0} 0x0 0", ""}));
  // The loop of a region to itself gets its segment handles too.
  tclEval("set ::calls {}");
  VLRegion r(VLPoint(0, 0), VLPoint(40, 30));
  EXPECT_EQ(
      text(drawPartedConnectionLine(pl, r, r, VLList(), VLPoint(0, 0), VLObjectPointer(nullptr))),
      "10 30 0 50 40 50 30 30");
  ASSERT_EQ(callCount(), 2 + 3);
  // Call 4 is the handle of the third segment, from 40 50 to 30 30, whose middle is 35 40.
  EXPECT_EQ(call(4)[2], "33 38 37 42");
}

TEST_F(DrawingRoutines, PartedLineFollowsStoredBends) {
  VLRegion from(VLPoint(0, 0), VLPoint(20, 20));
  VLRegion to(VLPoint(200, 100), VLPoint(20, 20));
  struct Case {
    const char* stored;
    const char* points;
  };
  // A stored text is a direction letter and a bend. "h 80" runs along y = 15 to x = 80, down to y
  // = 105 and on to x = 200. A bend that is no number counts as 0, so "h nonsense" turns at x = 0.
  const Case cases[] = {
      // vertical first: x of the start, then the bend y, then the end x
      {"v 50", "20 15 20 50 200 50 200 105"},
      // horizontal first with one bend x
      {"h 80", "20 15 80 15 80 105 200 105"},
      {"h nonsense", "20 15 0 15 0 105 200 105"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    answer("::c::getValue", c.stored);
    EXPECT_EQ(text(drawPartedConnectionLine(pl, from, to, VLList(), VLPoint(0, 0), ph)), c.points);
  }
}

TEST_F(DrawingRoutines, PolygonHasCornerAndEdgeHandles) {
  answer("::c::getValue", "0 0 10 0 10 10");
  VLPointArray points = drawConnectionPolygon(pl, ph, VLList("-fill {}"), VLPoint(1, 1));
  EXPECT_EQ(text(points), "1 1 11 1 11 11");
  // A polygon asks for no selection colour, so only the reading and the drawing precede the
  // handles of its three corners and three edges.
  ASSERT_EQ(callCount(), 2 + 3 + 3);
  EXPECT_EQ(call(1),
            (Words{"::vlDraw::createObject", hl, "polygon", "1 1 11 1 11 11", "-fill {}", ""}));
  EXPECT_EQ(call(4)[3], "vlDraw::attrRepositionFkt_adjustIntermediate {1 1} " + hh + " 2");
  // The last edge closes the polygon: between point 2 and point 0.
  EXPECT_EQ(call(7)[2], "4 4 8 8");
  // The closing edge is number 2 counted from 0 but carries 3, whereas the segments of an open
  // line carry their plain index.
  EXPECT_EQ(call(7)[3], "vlDraw::attrRepositionFkt_addIntermediate {1 1} " + hh + " 3");
}

TEST_F(DrawingRoutines, StandardResizer) {
  // A null holder makes no resizer at all. For a real one the region is passed as two corners: 10
  // + 30 = 40 and 20 + 40 = 60.
  createStandardResizer(VLObjectPointer(nullptr), VLRegion(VLPoint(1, 2), VLPoint(3, 4)));
  EXPECT_EQ(callCount(), 0);
  createStandardResizer(ph, VLRegion(VLPoint(10, 20), VLPoint(30, 40)));
  ASSERT_EQ(callCount(), 1);
  EXPECT_EQ(call(0), (Words{"::vlDraw::createResizer", hh, "10 20 40 60",
                            "vlDraw::setSizeFkt_std {10 20} " + hh}));
}

TEST_F(DrawingRoutines, ClickableObjectForms) {
  tclEval("set ::answer 9");
  EXPECT_EQ(createStandardClickableObject(pl, "rect", VLPointArray(0, 0, 1, 1), VLList("a b"),
                                          VLList("c d"), ph)
                .get(),
            9);
  // The shorter forms leave out the second option list, which then arrives as an empty word, so
  // the holder and the click script keep their places.
  createStandardClickableObject(pl, "rect", VLPointArray(0, 0, 1, 1), VLList("a b"), ph);
  createStandardClickableObject(pl, "rect", VLPointArray(0, 0, 1, 1), VLList("a b"), ph,
                                VLList("my click"));
  Words base = {"::vlDraw::createClickableObject", hl, "rect", "0 0 1 1", "a b"};
  auto with = [&](Words tail) {
    Words w = base;
    w.insert(w.end(), tail.begin(), tail.end());
    return w;
  };
  EXPECT_EQ(call(0), with({"c d", hh, "vlDraw::clickFkt_std"}));
  EXPECT_EQ(call(1), with({"", hh, "vlDraw::clickFkt_std"}));
  EXPECT_EQ(call(2), with({"", hh, "my click"}));
}

TEST_F(DrawingRoutines, FitTextToWidth) {
  // 7 units per character, 14 high.
  tclEval(
      "proc ::vlDraw::measure {text font} { lappend ::calls [info level 0]; "
      "list [expr {7 * [string length $text]}] 14 }");
  // measured is the number of calls to measure. "abcdef" is 42 wide; for a width of 30 the tries
  // go down to "ab..", 28 wide, which makes 5. When the height is too small no shorter text can
  // help, so one call is enough.
  struct Case {
    const char* text;
    int w, h;
    const char* result;
    int measured;
  };
  const Case cases[] = {
      {"abcdef", 100, 20, "abcdef", 1},
      {"abcdef", 30, 20, "ab..", 5},  // abcde.. abcd.. abc.. ab..
      {"abcdef", 100, 10, "", 1},     // the height does not fit
      {"a", 5, 20, "", 2},            // only ".." is tried, and fails
      {"a b", 14, 20, "..", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + std::string(" ") + std::to_string(c.w));
    tclEval("set ::calls {}");
    EXPECT_EQ(text(fitTextToWidth(c.text, "_standard", VLPoint(c.w, c.h))), c.result);
    EXPECT_EQ(callCount(), c.measured);
  }
}

TEST_F(DrawingRoutines, AttrOrDefault) {
  tclEval("proc ::c::getAttr {e n} { if {$n eq \"name\"} { return Page1 }; return {} }");
  EXPECT_EQ(text(getAttrOrDefault(pl, "name", "x")), "Page1");
  EXPECT_EQ(text(getAttrOrDefault(pl, "title", "x")), "x");
  EXPECT_EQ(text(getAttrOrDefault(VLObjectPointer(nullptr), "name", "dflt")), "dflt");
  EXPECT_EQ(toObjectPointer(pl).get(), &line);
}

}  // namespace
