// The recording layer (scripts/layers/recording/recording.tcl) driven through the proxies:
// its log, handle names, fixed metrics, flow states and failure switch.
#include "tests/tcl/proxyFixture.h"
#include "tcl/drawing.h"
#include "tcl/tclProc.h"

namespace {

class RecordingLayer : public RecordingTest {
 protected:
  static std::string at(const VLList& l, int i) { return l.element(i).getString(); }

  Thing a, b;
  VLObjectPointer pa{&a}, pb{&b};
};

TEST_F(RecordingLayer, LogsEveryCallWithHandlesNamedInOrder) {
  using namespace tclProc::vlDraw;
  EXPECT_EQ(createObject(pb, "line", VLPointArray(1, 2, 3, 4), VLList("-fill red")).get(), 1);
  EXPECT_EQ(createObject(pa, "text", VLPointArray(5, 6), VLList("-text {a b}"), VLList()).get(), 2);
  createInsertionLine(pb, VLPoint(10, 20), VLPoint(30, 5));
  tclProc::vlDraw::createAttrReposition(
      pa, VLPointArray(0, 0, 4, 4),
      buildList(VLValue("vlDraw::attrRepositionFkt_addIntermediate"), VLPoint(0, 0), pb, VLInt(0)),
      VLList());
  getSimpleName(VLObjectPointer(nullptr));
  EXPECT_EQ(log(),
            "vlDraw::createObject @1 line {1 2 3 4} {-fill red} {}\n"
            "vlDraw::createObject @2 text {5 6} {-text {a b}} {}\n"
            "vlDraw::createInsertionLine @1 {10 20 40 25}\n"
            "vlDraw::createAttrReposition @2 {0 0 4 4} {vlDraw::attrRepositionFkt_addIntermediate "
            "{0 0} @1 0} {}\n"
            "vlDraw::getSimpleName 0x0");
  EXPECT_EQ(tclResult("::rec::calls vlDraw::createInsertionLine"),
            "{vlDraw::createInsertionLine @1 {10 20 40 25}}");
  tclEval("::rec::reset");
  createDragHandle(pa, VLPointArray(0, 0, 4, 4));
  EXPECT_EQ(log(), "vlDraw::createDragHandle @1 {0 0 4 4}");
}

TEST_F(RecordingLayer, TextsAreDataAndMeasuredWithFixedMetrics) {
  using namespace tclProc::vlDraw;
  const char* texts[] = {"[set ::evaluated 1]", "$::evaluated", "a {b", "x\\"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    tclEval("::rec::reset");
    VLPoint size = measure(t, tclProc::font::get("_standard"));
    EXPECT_EQ(size.x(), 7 * static_cast<int>(std::string(t).size()));
    EXPECT_EQ(size.y(), 14);
    tclEval("lindex [::rec::log] 1 1");
    EXPECT_STREQ(Tcl_GetStringResult(theInterpreter), t);
  }
  EXPECT_EQ(tclResult("info exists ::evaluated"), "0");
  VLPoint two = measure("ab\nabcd", "x");
  EXPECT_EQ(two.x(), 28);
  EXPECT_EQ(two.y(), 28);
}

TEST_F(RecordingLayer, FlowStatesMeasureAndDraw) {
  using namespace tclProc::vlDraw;
  // Measuring: "name", ":" and "String" one gap (7) apart.
  VLList state("0 0 0 0 1 0 1 0");
  state = createText(pa, state, "name", VLList());
  state = createKeyword(pa, state, ":");
  state = createKeyword(pa, state, "String");
  state = createKeyword(pa, state, "!EOF");
  EXPECT_EQ(at(state, 5), "91");  // 28 + 7 + 7 + 7 + 42
  EXPECT_EQ(at(state, 1), "14");
  // Drawing from (5, 5): the region of "..." after a keyword.
  VLList before = createKeyword(pa, VLList("5 5 5 0 0 0 1 0"), "<-");
  VLList after = createText(pa, before, "...", VLList());
  VLRegion r = getTextRegion(before, after);
  EXPECT_EQ(r.origin().x(), 5 + 14 + 7);
  EXPECT_EQ(r.origin().y(), 5);
  EXPECT_EQ(r.corner().x(), 5 + 14 + 7 + 21);
  EXPECT_EQ(r.corner().y(), 19);
  // A state that is no list of numbers reads as zeros.
  VLList odd = createText(pa, VLList("x {"), "ab", VLList());
  EXPECT_EQ(std::string(odd.getString()), "14 0 0 14 0 14 0 1");
}

TEST_F(RecordingLayer, NthCallFails) {
  tclEval("::rec::failOn vlDraw::measure 2 {no such font}");
  EXPECT_NO_THROW(tclProc::vlDraw::measure("a", "f"));
  try {
    tclProc::vlDraw::measure("a", "f");
    ADD_FAILURE() << "no error";
  } catch (const VLString& e) {
    EXPECT_STREQ(e.getString(), "Error while executing command: no such font");
  }
  EXPECT_NO_THROW(tclProc::vlDraw::measure("a", "f"));
  EXPECT_EQ(tclResult("llength [::rec::log]"), "3");  // the failing call is logged too
  tclEval("::rec::failOn log::error 1");
  try {
    tclProc::log::error("x");
    ADD_FAILURE() << "no error";
  } catch (const VLString& e) {
    EXPECT_STREQ(e.getString(), "Error while executing command: recorded failure of log::error");
  }
}

TEST_F(RecordingLayer, PropertiesFontsAndAnswers) {
  using namespace tclProc;
  vlProperty::set(VLObjectPointer(nullptr), "position", VLPoint(1, 2));
  EXPECT_STREQ(vlProperty::get(VLObjectPointer(nullptr), "position", VLValue("d")).getString(),
               "d");
  vlProperty::set(pa, "position", VLPoint(1, 2));
  EXPECT_STREQ(vlProperty::get(pa, "position", VLValue("d")).getString(), "1 2");
  EXPECT_STREQ(vlProperty::get(pb, "position", VLValue("d")).getString(), "d");

  EXPECT_STREQ(font::get("_standard ").getString(), font::get("_standard").getString());
  EXPECT_STREQ(font::get("_standard -underline 1").getString(),
               "-family Helvetica -size 10 -underline 1");
  EXPECT_STREQ(font::get("courier -size 20").getString(), "-family courier -size 20");

  tclEval("::rec::answer c::getSubElement " + handleText(&b));
  EXPECT_EQ(c::getSubElement(pa, "setSize").get(), &b);
  EXPECT_STREQ(VLString(vlDraw::getCfg("selectionColor")).getString(), "red");
  EXPECT_EQ(vlMessage::getErrorLevel(), 0);
  vlMessage::add(pa, 2, "WebNodeVariableExpression");
  EXPECT_EQ(vlMessage::getErrorLevel(), 2);
  EXPECT_STREQ(vlDraw::getValidImage("img::navi").getString(), "img::navi");
  EXPECT_EQ(vlDraw::measureImage("img::navi").getPoint(0).x(), 16);
}

// The dialog exchange as the dialogs build it (the label width an integer,
// the enabled flag a boolean object), and the two global procedures of the
// views, through their proxies; a field made to fail throws the script's
// error.
TEST_F(RecordingLayer, DialogFieldsAndGlobalProceduresAsLogged) {
  tclProc::SpecialDialogView::renewCreate(
      pa, "Option",
      buildList(VLString("-values"), VLString("mm mm cm cm"), VLString("-label"),
                VLString("measure"), VLString("-labelWidth"), VLInt(13), VLString("-enabled"),
                VLBoolean(true)));
  tclProc::getImageId(pb);
  tclProc::getAttributeList(pa);
  EXPECT_EQ(log(),
            "SpecialDialogView renewCreate @1 Option "
            "{-values {mm mm cm cm} -label measure -labelWidth 13 -enabled 1}\n"
            "getImageId @2\n"
            "getAttributeList @1");
  tclEval("::rec::reset; ::rec::failOn SpecialDialogView 2");
  tclProc::SpecialDialogView::renewCreate(pa, "Entry", VLList("-label value"));
  try {
    tclProc::SpecialDialogView::renewCreate(pb, "Entry", VLList("-label value"));
    ADD_FAILURE() << "no error";
  } catch (const VLString& e) {
    EXPECT_STREQ(e.getString(),
                 "Error while executing command: recorded failure of SpecialDialogView");
  }
  EXPECT_EQ(tclResult("llength [::rec::log]"), "2");
}

// The column-type table and the check of a value against it are the edit
// path's (which the properties pane and the code generator both ask),
// loaded once under the layer (no window loaded beside it, and none of the
// floors sourced again by the layer's loads): a constant's column takes
// what the table says.
TEST_F(RecordingLayer, ColumnFormsFromTheFloorBelow) {
  EXPECT_EQ(tclResult("namespace exists ::viewWindows"), "0");
  tclEval(
      "set ::sourced {}; proc ::noteSource {command op} { lappend ::sourced [lindex $command end] "
      "}; "
      "trace add execution source enter ::noteSource; ::scripts::loadLayer recording; "
      "trace remove execution source enter ::noteSource");
  EXPECT_EQ(tclResult("lsearch -all -inline -regexp $::sourced {/(base|language|generator)/}"), "");
  EXPECT_NE(tclResult("lsearch -all -inline $::sourced */layers/common/answers.tcl"), "");
  EXPECT_EQ(
      tclResult(
          "lmap k {kind bits pattern what} {dict get [::modelEdit::columnForm DBInteger] $k}"),
      "int 32 {^[+-]?[0-9]+$} {a whole number}");
  EXPECT_EQ(tclResult("lmap k {kind limit} {dict get [::modelEdit::columnForm DBString] $k}"),
            "text 255");
  EXPECT_EQ(tclResult("::modelEdit::valueRefusal [::modelEdit::columnForm DBInteger] 2147483648"),
            "a whole number from -2147483648 to 2147483647");
}

// The log a view test compares: a connection drawn right to left through
// one stored point (segment midpoints truncate toward the segment's first
// point), then a resizer. A failing handle call ends the drawing with the
// script's error, the calls made so far staying in the log.
TEST_F(RecordingLayer, ConnectionAndResizerAsLogged) {
  tclEval("proc ::c::getValue {holder} { return {115 10} }");
  const VLRegion from(VLPoint(200, 0), VLPoint(20, 20));
  const VLRegion to(VLPoint(0, 0), VLPoint(20, 20));
  VLPointArray points = drawConnectionLine(pa, from, to, VLList("-fill black"), VLPoint(0, 0), pb);
  EXPECT_STREQ(points.getString(), "200 10 115 10 20 10");
  createStandardResizer(pa, VLRegion(VLPoint(10, 20), VLPoint(30, 40)));
  EXPECT_EQ(
      log(),
      "vlDraw::getCfg selectionColor\n"
      "vlDraw::createObject @1 line {200 10 115 10 20 10} {-fill black} {-width 2 -fill red}\n"
      "vlDraw::createAttrReposition @2 {112 7 118 13} "
      "{vlDraw::attrRepositionFkt_adjustIntermediate {0 0} @2 0} "
      "{-onDoubleClick {vlDraw::onDoubleClick_removeIntermediate @2 0}}\n"
      "vlDraw::createAttrReposition @2 {156 8 160 12} "
      "{vlDraw::attrRepositionFkt_addIntermediate {0 0} @2 0} {}\n"
      "vlDraw::createAttrReposition @2 {66 8 70 12} "
      "{vlDraw::attrRepositionFkt_addIntermediate {0 0} @2 1} {}\n"
      "vlDraw::createResizer @1 {10 20 40 60} {vlDraw::setSizeFkt_std {10 20} @1}");

  tclEval("::rec::reset; ::rec::failOn vlDraw::createAttrReposition 2 {canvas gone}");
  try {
    drawConnectionLine(pa, from, to, VLList(), VLPoint(0, 0), pb);
    ADD_FAILURE() << "no error";
  } catch (const VLString& e) {
    EXPECT_STREQ(e.getString(), "Error while executing command: canvas gone");
  }
  EXPECT_EQ(tclResult("llength [::rec::log]"), "4");
}

}  // namespace
