// The pattern catalogue: the census over all 58 patterns, their preparation
// and sizes at rest, golden option texts of each shape kind, and the worked
// layouts of the root-view, global-frame and navigation-bar patterns.
#include "patterns/catalogue/Catalogue.h"

#include "tests/common/scriptRecorder.h"

#include <gtest/gtest.h>
#include <tcl.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Instances hold Tcl values; Tcl's subsystems must be up before the first.
const bool tclStarted = (Tcl_FindExecutable(nullptr), true);

VisVectorDrawing& pattern(int index) { return *visCatalogueEntry(index).pattern; }

void startInterpreter() { ScriptRecorder::start(); }
std::string tclValue(const char* script) { return ScriptRecorder::eval(script); }

struct Drawn {
  std::string kind;
  std::vector<int> points;
  std::string options;
};

// The items drawn since the last time; the record is cleared.
std::vector<Drawn> takeDrawn() {
  std::vector<Drawn> out;
  Tcl_Interp* interp = ScriptRecorder::interp;
  EXPECT_EQ(Tcl_Eval(interp, "::drawn"), TCL_OK);
  Tcl_Obj* list = Tcl_GetObjResult(interp);
  Tcl_IncrRefCount(list);
  int n = 0;
  Tcl_Obj** items = nullptr;
  Tcl_ListObjGetElements(interp, list, &n, &items);
  for (int i = 0; i < n; i++) {
    Tcl_Obj** f = nullptr;
    int k = 0;
    Tcl_ListObjGetElements(interp, items[i], &k, &f);
    Drawn d;
    d.kind = Tcl_GetString(f[0]);
    int np = 0;
    Tcl_Obj** p = nullptr;
    Tcl_ListObjGetElements(interp, f[1], &np, &p);
    for (int j = 0; j < np; j++) {
      int v = 0;
      Tcl_GetIntFromObj(interp, p[j], &v);
      d.points.push_back(v);
    }
    d.options = Tcl_GetString(f[2]);
    out.push_back(d);
  }
  Tcl_DecrRefCount(list);
  ScriptRecorder::recorded();
  return out;
}

// One laid-out instance of a catalogue pattern with its sub-elements.
struct Laid {
  VisVectorDrawingTrafo* trafo;
  std::vector<VisContainerInterface2*> subs;
  ~Laid() {
    for (auto* s : subs) delete s;
    delete trafo;
  }
};

Laid* layOut(int index, const std::vector<std::pair<const char*, IntPair>>& subs) {
  Laid* l = new Laid;
  l->trafo = static_cast<VisVectorDrawingTrafo*>(pattern(index).createTrafo());
  for (const auto& s : subs) {
    auto* sub = new VisContainerInterface2(s.second.x, s.second.y, VLObjectPointer());
    l->subs.push_back(sub);
    l->trafo->setSubElement(sub, s.first);
  }
  l->trafo->layout();
  return l;
}

// Draws an instance as a view does: fill on both axes at the given box.
void drawAt(Laid& l, int x, int y, int w, int h) {
  l.trafo->ownInterface.position = IntPair(x, y);
  l.trafo->ownInterface.size = IntPair(w, h);
  l.trafo->ownInterface.alignment = IntPair(VisAlignFill, VisAlignFill);
  l.trafo->draw(0, VLObjectPointer());
}

IntPair naturalSize(const Laid& l) { return l.trafo->ownInterface.naturalSize; }

}  // namespace

// Runs first: nothing has prepared a pattern yet.
TEST(Catalogue, AtStartUpAllExistAndNoneIsPrepared) {
  for (int i = 0; i < visPatternCount; i++) {
    SCOPED_TRACE(visCatalogueEntry(i).className);
    EXPECT_FALSE(pattern(i).prepared);
    EXPECT_EQ(pattern(i).boundsX.getSize(), 0);
  }
  // The first instance prepares that one pattern only.
  VisDrawingTrafo* t = pattern(11).createTrafo();
  delete t;
  for (int i = 0; i < visPatternCount; i++) EXPECT_EQ(pattern(i).prepared, i == 11) << i;
}

TEST(Catalogue, Census) {
  std::map<std::string, int> shapes;
  int containers = 0, optional = 0, horizontal = 0, vertical = 0;
  int horizontalTop = 0, verticalTop = 0, otherSteps = 0, otherPriorities = 0;
  std::vector<std::string> bare;
  for (int i = 0; i < visPatternCount; i++) {
    VisVectorDrawing& p = pattern(i);
    for (int s = 0; s < p.shapes.getSize(); s++) shapes[p.shapes[s].type]++;
    containers += p.containers.getSize();
    EXPECT_EQ(p.containers.getSize(), p.containerNames.getSize());
    optional += p.optionalContainerNames.getSize();
    horizontal += p.intervalsX.getSize() / 2;
    vertical += p.intervalsY.getSize() / 2;
    for (int k = 0; k < p.priorityX.getSize(); k++) {
      horizontalTop += p.priorityX[k] == 1;
      otherPriorities += p.priorityX[k] > 1;
    }
    for (int k = 0; k < p.priorityY.getSize(); k++) {
      verticalTop += p.priorityY[k] == 1;
      otherPriorities += p.priorityY[k] > 1;
    }
    for (int k = 0; k < p.stepX.getSize(); k++) otherSteps += p.stepX[k] != 1;
    for (int k = 0; k < p.stepY.getSize(); k++) otherSteps += p.stepY[k] != 1;
    EXPECT_EQ(p.stepX.getSize(), p.intervalsX.getSize() / 2);
    EXPECT_EQ(p.stepY.getSize(), p.intervalsY.getSize() / 2);
    if (p.containers.getSize() == 0 && p.intervalsX.getSize() == 0 && p.intervalsY.getSize() == 0)
      bare.push_back(visCatalogueEntry(i).className);
  }
  EXPECT_EQ(shapes["roundedRectangle"] + shapes["line"] + shapes["text"] + shapes["image"], 178);
  EXPECT_EQ(shapes.size(), 4u);
  EXPECT_EQ(shapes["roundedRectangle"], 94);
  EXPECT_EQ(shapes["line"], 55);
  EXPECT_EQ(shapes["text"], 9);
  EXPECT_EQ(shapes["image"], 20);
  EXPECT_EQ(containers, 106);
  EXPECT_EQ(optional, 1);
  EXPECT_STREQ(TWebZonerootViewDrawingInstance.optionalContainerNames[0], "roles");
  EXPECT_EQ(horizontal, 77);
  EXPECT_EQ(vertical, 97);
  EXPECT_EQ(horizontalTop, 11);
  EXPECT_EQ(verticalTop, 0);
  EXPECT_EQ(otherPriorities, 0);
  EXPECT_EQ(otherSteps, 0);
  EXPECT_EQ(bare, (std::vector<std::string>{"TMetaInfoDrawing", "TDatabaseIconDrawing",
                                            "TStyleSheetIconDrawing", "TNavigationBarIconDrawing",
                                            "TFormularSingleSelectElementDrawing",
                                            "TFormularMultipleSelectElementDrawing"}));
  // Catalogue order, spot-checked at the places no view uses.
  EXPECT_EQ(&pattern(0), &TWebApplicationrootViewDrawingInstance);
  EXPECT_EQ(&pattern(1), &TFormalParameterrootViewDrawingInstance);
  EXPECT_EQ(&pattern(6), &TGlobalParameterrootViewDrawingInstance);
  EXPECT_EQ(&pattern(38), &TFormularRadioGroupElementDrawingInstance);
  EXPECT_EQ(&pattern(48), &TOperationDrawingInstance);
  EXPECT_EQ(&pattern(54), &TDataSourceActualParamDrawingInstance);
  EXPECT_EQ(&pattern(56), &TActualParamDrawingInstance);
  EXPECT_EQ(&pattern(57), &TFormularDataSourceSelectOptionDrawingInstance);
}

TEST(Catalogue, EveryPatternPreparesAndRestsAtItsStatedSize) {
  startInterpreter();
  for (int i = 0; i < visPatternCount; i++) {
    const VisCatalogueEntry& e = visCatalogueEntry(i);
    SCOPED_TRACE(e.className);
    Laid* l = layOut(i, {});
    VisVectorDrawing& p = pattern(i);
    ASSERT_TRUE(p.prepared);
    EXPECT_EQ(p.boundsX[0], e.x0);
    EXPECT_EQ(p.boundsX[1], e.x1);
    EXPECT_EQ(p.boundsX[2], 0);
    EXPECT_EQ(p.boundsY[0], e.y0);
    EXPECT_EQ(p.boundsY[1], e.y1);
    EXPECT_EQ(naturalSize(*l), IntPair(e.x1 - e.x0, e.y1 - e.y0));
    // Every container filled with a sub-element of its own size at rest
    // changes nothing.
    std::vector<std::pair<const char*, IntPair>> subs;
    for (int c = 0; c < p.containers.getSize(); c++) {
      const VisContainerDef& d = p.containers[c];
      subs.push_back({p.containerNames[c],
                      IntPair(p.containerX[2 * d.xPair + 1] - p.containerX[2 * d.xPair],
                              p.containerY[2 * d.yPair + 1] - p.containerY[2 * d.yPair])});
    }
    Laid* full = layOut(i, subs);
    EXPECT_EQ(naturalSize(*full), naturalSize(*l));
    // Drawn at rest at its own origin, every shape lands on its pattern points.
    drawAt(*full, e.x0, e.y0, e.x1 - e.x0, e.y1 - e.y0);
    std::vector<Drawn> drawn = takeDrawn();
    ASSERT_EQ(static_cast<int>(drawn.size()), p.shapes.getSize());
    for (int s = 0; s < p.shapes.getSize(); s++) {
      EXPECT_EQ(drawn[s].kind, p.shapes[s].type);
      EXPECT_EQ(drawn[s].options, p.shapes[s].options);
      for (int k = 0; k < p.shapes[s].pointCount; k++) {
        EXPECT_EQ(drawn[s].points[2 * k], p.pointsX[p.shapes[s].firstPoint + k]);
        EXPECT_EQ(drawn[s].points[2 * k + 1], p.pointsY[p.shapes[s].firstPoint + k]);
      }
    }
    EXPECT_EQ(tclValue("llength [::logged]"), "0");
    delete full;
    delete l;
  }
}

TEST(Catalogue, GoldenOptionTexts) {
  struct Case {
    VisVectorDrawing* pattern;
    int shape;
    const char* kind;
    const char* options;
  } const cases[] = {
      {&TWebApplicationrootViewDrawingInstance, 0, "roundedRectangle",
       "-outline {} -width 1 -fill #194299 -dash {} -cornerradius 0 -stipple {}"},
      {&TSubZonerootViewDrawingInstance, 0, "roundedRectangle",
       "-outline #000000 -width 2 -fill #ffffff -dash {} -cornerradius 20 -stipple {}"},
      {&TGlobalFramerootViewDrawingInstance, 1, "roundedRectangle",
       "-outline #000000 -width 1 -fill {} -dash {6 6} -cornerradius 0 -stipple {}"},
      {&TFrameDrawingInstance, 0, "roundedRectangle",
       "-outline {} -width 1 -fill #cdd0d0 -dash {2 4} -cornerradius 0 -stipple gray50"},
      {&TNavigationBarTopDrawingInstance, 0, "roundedRectangle",
       "-outline {} -width 3 -fill #cdd0d0 -dash {} -cornerradius 0 -stipple {}"},
      {&TWebPagerootViewDrawingInstance, 1, "line",
       "-fill #000000 -width 1 -dash {} -smooth 0 -arrow none"},
      {&TWebActionDrawingInstance, 5, "line",
       "-fill #000000 -width 2 -dash {} -smooth 0 -arrow last"},
      {&TLinkExternrootViewDrawingInstance, 1, "line",
       "-fill #b4c1de -width 1 -dash {} -smooth 0 -arrow first"},
      {&TDataSourceUpdateDrawingInstance, 3, "line",
       "-fill #000000 -width 2 -dash {} -smooth 0 -arrow both"},
      {&TDataBaseDrawingInstance, 1, "line",
       "-fill #cdd0d0 -width 4 -dash {6 6} -smooth 0 -arrow none"},
      {&TActionHandlerDrawingInstance, 1, "line",
       "-fill #ff0000 -width 1 -dash {6 6} -smooth 0 -arrow last"},
      {&TOperationDrawingInstance, 1, "text",
       "-text {to do...} -font {Courier 10 normal roman} -anchor c -fill #000000"},
      {&TActionHandlerDrawingInstance, 2, "text",
       "-text error -font {Courier 10 normal roman} -anchor s -fill #ff0000"},
      {&TStyleSheetDrawingInstance, 5, "text",
       "-text StyleSheet -font {Courier 10 normal roman} -anchor c -fill #b4c1de"},
      {&TWebPageInNavirootViewDrawingInstance, 1, "image", "-anchor nw -image img::navi"},
      {&TPHPOperationDrawingInstance, 1, "image", "-anchor nw -image img::php"},
      {&TFormularRadioElementEnabledDrawingInstance, 0, "image", "-anchor nw -image img::Radio1"},
  };
  const std::map<std::string, int> words = {
      {"roundedRectangle", 12}, {"line", 10}, {"text", 8}, {"image", 4}};
  Tcl_Interp* plain = Tcl_CreateInterp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const VisShape& s = c.pattern->shapes[c.shape];
    EXPECT_STREQ(s.type, c.kind);
    EXPECT_STREQ(s.options, c.options);
    // The text reads back as a list of the kind's names and values.
    int n = 0;
    const char** argv = nullptr;
    ASSERT_EQ(Tcl_SplitList(plain, s.options, &n, &argv), TCL_OK);
    EXPECT_EQ(n, words.at(c.kind));
    Tcl_Free(reinterpret_cast<char*>(argv));
  }
  Tcl_DeleteInterp(plain);
}

// ---- worked layouts --------------------------------------------------------

TEST(CatalogueLayout, WebApplication) {
  startInterpreter();
  // The four icons at their rest height of 35: the top band grows by 5.
  {
    Laid* l = layOut(0, {{"Stylesheet", IntPair(145, 35)},
                         {"MetaInfos", IntPair(140, 35)},
                         {"Database", IntPair(120, 35)},
                         {"NavigationBar", IntPair(165, 35)}});
    VisVectorDrawingTrafo& t = *l->trafo;
    EXPECT_EQ(naturalSize(*l).y, 405);
    EXPECT_EQ(t.pointsY[1], 75);   // band (0,40)-(…,75)
    EXPECT_EQ(t.pointsY[2], 360);  // links band moved down by 5
    EXPECT_EQ(t.pointsY[3], 390);
    // Every icon container is as wide as its icon.
    for (int c = 3; c <= 7; c++) {
      if (c == 6) continue;  // the name
      const VisContainerDef& d = pattern(0).containers[c];
      EXPECT_GE(t.containerX[2 * d.xPair + 1] - t.containerX[2 * d.xPair], l->subs[c == 3   ? 0
                                                                                   : c == 4 ? 1
                                                                                   : c == 5 ? 2
                                                                                            : 3]
                                                                               ->naturalSize.x);
      EXPECT_EQ(t.containerY[2 * d.yPair + 1] - t.containerY[2 * d.yPair], 35);
    }
    delete l;
  }
  // A root zone 40 wider than "webZone" widens each of 120..140 and 390..410 by 20.
  {
    Laid* l = layOut(0, {{"webZone", IntPair(560, 270)}});
    EXPECT_EQ(naturalSize(*l), IntPair(585, 400));
    EXPECT_EQ(l->trafo->intervalsX[1], 160);
    EXPECT_EQ(l->trafo->intervalsX[2], 410);
    EXPECT_EQ(l->trafo->intervalsX[3], 450);
    delete l;
  }
  // A zone 370 high: the interval 70..355 grows by 106, the container spans 77..447.
  {
    Laid* l = layOut(0, {{"webZone", IntPair(520, 370)}});
    const VisContainerDef& d = pattern(0).containers[2];
    EXPECT_EQ(l->trafo->containerY[2 * d.yPair], 77);
    EXPECT_EQ(l->trafo->containerY[2 * d.yPair + 1], 447);
    EXPECT_EQ(naturalSize(*l).y, 506);
    delete l;
  }
  // Drawn with fill 645 wide: both intervals take 50; points at 410 or
  // beyond move by 100, those from 140 up to 390 by 50.
  {
    Laid* l = layOut(0, {{"roles", IntPair(10, 10)}});
    drawAt(*l, 0, 0, 645, 400);
    std::vector<Drawn> d = takeDrawn();
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0].points, (std::vector<int>{0, 40, 645, 70}));
    EXPECT_EQ(d[3].points, (std::vector<int>{640, 70, 645, 355}));
    EXPECT_EQ(d[4].points, (std::vector<int>{0, 70, 5, 355}));
    // "roles" was 275..545: 275 lies in the middle part and moves by 50.
    EXPECT_EQ(l->subs[0]->position, IntPair(325, 355));
    EXPECT_EQ(l->subs[0]->size, IntPair(320, 30));
    EXPECT_EQ(l->subs[0]->alignment, IntPair(VisAlignEnd, VisAlignStart));
    VLPoint at = l->subs[0]->getPosition();  // aligned to the end and the top
    EXPECT_EQ(at.x(), 325 + 320 - 10);
    EXPECT_EQ(at.y(), 355);
    delete l;
  }
  // Drawn 546 wide: the first interval's share rounds to 0, the second grows by 1.
  {
    Laid* l = layOut(0, {});
    drawAt(*l, 0, 0, 546, 400);
    std::vector<Drawn> d = takeDrawn();
    EXPECT_EQ(d[0].points, (std::vector<int>{0, 40, 546, 70}));
    EXPECT_EQ(l->trafo->intervalsX[0], 120);
    EXPECT_EQ(l->trafo->intervalsX[1], 140);
    EXPECT_EQ(l->trafo->intervalsX[3], 411);
    delete l;
  }
}

TEST(CatalogueLayout, RootViewSymbols) {
  startInterpreter();
  // A role name wider than 60 stretches only 0..60; the colour stays 15 wide.
  {
    Laid* l = layOut(5, {{"name", IntPair(100, 20)}, {"color", IntPair(10, 10)}});
    EXPECT_EQ(naturalSize(*l), IntPair(120, 20));
    drawAt(*l, 0, 0, 120, 20);
    EXPECT_EQ(l->subs[1]->position, IntPair(105, 0));
    EXPECT_EQ(l->subs[1]->size, IntPair(15, 20));
    delete l;
  }
  // A page in the navigation-target form grows only at 140..145: image and arrow stay.
  {
    Laid* l = layOut(8, {{"name", IntPair(205, 20)}});
    EXPECT_EQ(naturalSize(*l), IntPair(250, 25));
    drawAt(*l, 0, 0, 250, 25);
    std::vector<Drawn> d = takeDrawn();
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[1].points, (std::vector<int>{0, 0}));            // img::navi
    EXPECT_EQ(d[4].points, (std::vector<int>{25, 10, 45, 15}));  // the arrow
    EXPECT_EQ(d[2].points, (std::vector<int>{45, 0, 250, 25}));  // the green box
    delete l;
  }
  // The root zone's role references are hidden without a message.
  {
    Laid* l = layOut(2, {{"roles", IntPair(30, 10)}, {"webTargets", IntPair(100, 100)}});
    EXPECT_EQ(l->subs[0]->position, IntPair(-20000, 0));
    EXPECT_EQ(tclValue("llength [::logged]"), "0");
    delete l;
  }
}

TEST(CatalogueLayout, GlobalFrame) {
  startInterpreter();
  // Without components: 30 x 0 keeps the rest size.
  {
    Laid* l = layOut(53, {{"name", IntPair(60, 24)}, {"components", IntPair(30, 0)}});
    EXPECT_EQ(naturalSize(*l), IntPair(340, 255));
    delete l;
  }
  // A name wider than 100 widens by the excess at 175..275.
  {
    Laid* l = layOut(53, {{"name", IntPair(150, 24)}, {"components", IntPair(30, 0)}});
    EXPECT_EQ(naturalSize(*l), IntPair(390, 255));
    EXPECT_EQ(l->trafo->intervalsX[3], 325);
    delete l;
  }
  // A column 380 wide: 25 more at 90..105 and at 320..330; the name box moves by 25.
  // A column higher than 120 grows the pattern by the excess at 190..195.
  {
    Laid* l = layOut(53, {{"name", IntPair(60, 24)}, {"components", IntPair(380, 150)}});
    EXPECT_EQ(naturalSize(*l), IntPair(390, 285));
    drawAt(*l, 10, 10, 390, 285);
    std::vector<Drawn> d = takeDrawn();
    ASSERT_EQ(d.size(), 6u);
    // Canvas = pattern - (50, 10) + (10, 10).
    EXPECT_EQ(d[0].points, (std::vector<int>{195 - 40, 10, 305 - 40, 50}));  // name box
    EXPECT_EQ(d[1].points, (std::vector<int>{10, 135, 440 - 40, 295}));      // components box
    EXPECT_EQ(d[2].points, (std::vector<int>{190 - 40, 15, 55 - 40, 130}));
    EXPECT_EQ(d[5].points, (std::vector<int>{440 - 40, 130, 310 - 40, 10}));
    EXPECT_EQ(l->subs[0]->position, IntPair(200 - 40, 15));
    EXPECT_EQ(l->subs[0]->size, IntPair(100, 30));
    EXPECT_EQ(l->subs[1]->position, IntPair(15, 140));
    EXPECT_EQ(l->subs[1]->size, IntPair(380, 150));
    delete l;
  }
  // A low column sits at the top of its container (vertical start).
  {
    Laid* l = layOut(53, {{"name", IntPair(60, 24)}, {"components", IntPair(200, 40)}});
    drawAt(*l, 10, 10, 340, 255);
    takeDrawn();
    VLPoint size = l->subs[1]->getSize();
    VLPoint at = l->subs[1]->getPosition();
    EXPECT_EQ(size.x(), 330);  // horizontal fill
    EXPECT_EQ(size.y(), 40);
    EXPECT_EQ(at.y(), 140);
    delete l;
  }
}

TEST(CatalogueLayout, NavigationBars) {
  startInterpreter();
  struct Case {
    int index;
    IntPair elements;
    IntPair natural;
  } const cases[] = {
      {16, IntPair(0, 30), IntPair(420, 305)},  // no elements, a row
      {18, IntPair(30, 0), IntPair(420, 305)},  // no elements, a column
      {16, IntPair(500, 30), IntPair(510, 305)},  {17, IntPair(500, 45), IntPair(510, 320)},
      {18, IntPair(90, 400), IntPair(420, 415)},  {18, IntPair(120, 290), IntPair(450, 305)},
      {19, IntPair(120, 290), IntPair(450, 305)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Laid* l = layOut(c.index, {{"elements", c.elements}});
    EXPECT_EQ(naturalSize(*l), c.natural);
    delete l;
  }
  // The top bar with a row 500 wide and 40 high, drawn at (10,10): the
  // excess goes in at x 300..305 and y 100..105.
  Laid* l = layOut(16, {{"elements", IntPair(500, 40)}});
  drawAt(*l, 10, 10, 510, 315);
  std::vector<Drawn> d = takeDrawn();
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0].points, (std::vector<int>{10, 10, 30, 325}));    // left strip
  EXPECT_EQ(d[1].points, (std::vector<int>{515, 10, 520, 325}));  // right strip
  EXPECT_EQ(d[2].points, (std::vector<int>{10, 10, 520, 60}));    // the bar
  EXPECT_EQ(d[4].points, (std::vector<int>{50, 80, 490, 300}));   // content box
  EXPECT_EQ(l->subs[0]->position, IntPair(15, 15));
  EXPECT_EQ(l->subs[0]->size, IntPair(500, 40));
  delete l;
  // The right bar grows at 415..420 when the column is wider.
  l = layOut(19, {{"elements", IntPair(120, 290)}});
  drawAt(*l, 10, 10, 450, 305);
  d = takeDrawn();
  EXPECT_EQ(d[2].points, (std::vector<int>{330, 10, 460, 315}));  // the bar, 130 wide
  EXPECT_EQ(d[4].points, (std::vector<int>{35, 30, 310, 290}));   // content box stays
  delete l;
}

// Growth that the pattern descriptions promise, one row per case.
TEST(CatalogueLayout, GrowthThroughTheRightIntervals) {
  startInterpreter();
  struct Case {
    const char* what;
    int index;
    std::vector<std::pair<const char*, IntPair>> subs;
    IntPair natural;
  } const cases[] = {
      {"table name 30 too wide, one interval", 21, {{"name", IntPair(95, 25)}}, IntPair(120, 50)},
      {"join name 30 too wide, three intervals", 22, {{"name", IntPair(95, 25)}}, IntPair(120, 50)},
      {"more parameters heighten their band only",
       24,
       {{"formalParameters", IntPair(30, 60)}},
       IntPair(90, 130)},
      {"modification name wider than 135", 25, {{"name", IntPair(160, 25)}}, IntPair(185, 80)},
      {"database title wider than 375", 20, {{"dbinfos", IntPair(400, 30)}}, IntPair(435, 525)},
      {"modifications area higher", 20, {{"modifications", IntPair(390, 255)}}, IntPair(410, 575)},
      {"default blocks higher than 105", 50, {{"default", IntPair(100, 205)}}, IntPair(410, 485)},
      {"operations wider than the body", 45, {{"operations", IntPair(370, 50)}}, IntPair(395, 355)},
      {"action name wider than 130", 45, {{"name", IntPair(170, 20)}}, IntPair(395, 355)},
      {"radio name wider than 105", 39, {{"name", IntPair(150, 30)}}, IntPair(170, 30)},
      {"page frame wider than 440", 28, {{"frame", IntPair(480, 25)}}, IntPair(480, 160)},
      {"form element table wider", 30, {{"elements", IntPair(330, 75)}}, IntPair(340, 165)},
      {"select element at rest", 44, {}, IntPair(80, 55)},
      {"empty components column", 57, {{"params", IntPair(30, 0)}}, IntPair(60, 60)},
      {"column larger than 60", 57, {{"params", IntPair(70, 90)}}, IntPair(70, 90)},
      {"value text wider than 35", 52, {{"value", IntPair(50, 10)}}, IntPair(50, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Laid* l = layOut(c.index, c.subs);
    EXPECT_EQ(naturalSize(*l), c.natural);
    delete l;
  }
  // The action's name box keeps its width when the operations widen the body.
  Laid* l = layOut(45, {{"operations", IntPair(370, 50)}});
  drawAt(*l, 65, 15, 395, 355);
  std::vector<Drawn> d = takeDrawn();
  EXPECT_EQ(d[2].points, (std::vector<int>{190, 15, 320, 65}));
  delete l;
  // A larger place leaves an icon at its rest size in the top left corner.
  l = layOut(12, {});
  drawAt(*l, 100, 50, 300, 80);
  d = takeDrawn();
  EXPECT_EQ(d[0].points, (std::vector<int>{100, 50, 240, 85}));
  EXPECT_EQ(d[2].points, (std::vector<int>{176, 68}));
  delete l;
}
