// The view kit (views/common) on a toy processor of its own: a container
// list of role rows with name labels (the list side, the element side, the
// rows, the labels and the kit's drawn-rule expansion), the connection lines
// with this run's regions and their fallback, and the share arithmetic of
// the lists that divide their spare length.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/model/modelTestEnv.h"
#include "views/common/kit.h"

namespace kitToy {
#define WM_FRAME_NAME "kitToy"
#define WM_FRAME_ELEMENT_HANDLE VLObjectPointer
#define WM_FRAME_GRAMMAR "tests/views/common/kitToy_grammar.def"
#define WM_FRAME_VISITS "tests/views/common/kitToy_visits.def"
#include "runtime/frame_decl.inc"

#define WM_VARIABLES_TABLE "tests/views/common/kitToy_variables.def"
#include "views/common/processorVariables.inc"
#include "views/common/kit.inc"
// The toy asks for a name after its font (a view has its row of
// views/common/viewStyles.def).
inline constexpr LabelOrder nameLabelOrder = LabelOrder::fontFirst;

#define WM_FRAME_GRAMMAR "tests/views/common/kitToy_grammar.def"
#define WM_FRAME_VISITS "tests/views/common/kitToy_visits.def"
#include "runtime/frame_impl.inc"

#define WM_VARIABLES_TABLE "tests/views/common/kitToy_variables.def"
#define WM_VARIABLES_DEFINE
#include "views/common/processorVariables.inc"

#define WM_DRAWN_TABLE "tests/views/common/kitToy_drawn.def"
#include "views/common/drawnRules.inc"

// The root: the application's context; the list's container gets listArea.
void _VS1pVIEWROOT_kitToy(NODEPTR node, const rt::Out&) {
  _TPpVIEWROOT_kitToy* n = static_cast<_TPpVIEWROOT_kitToy*>(node);
  rt::Provide<MEWebApplication*> app(enclosingWebApplicationElement, &n->app);
  rt::Provide<VLObjectPointer> handle(enclosingElementHandle, &n->appHandle);
  n->appHandle = VLObjectPointer(n->app);
  Visit(VS1MAP, n->_desc1, &n->entry);
  viewBox::allot(n->entry->subElement, listArea);
  Visit(VS2MAP, n->_desc1);
}
}  // namespace kitToy

namespace {

// The scripts' procedures the kit calls: each call is logged as
// {procedure element arguments...}; a role's simple name is ::names($handle).
void defineRecordingStubs() {
  tclEval(R"(
    namespace eval ::vlDraw {}; namespace eval ::font {}
    set ::log {}; array unset ::names
    proc ::font::get {key} { return {Helvetica 10} }
    proc ::vlDraw::getSimpleName {element} {
        if {[info exists ::names($element)]} { return $::names($element) }
        return ""
    }
    proc ::vlDraw::measure {text font} { return {28 14} }
    proc ::vlDraw::createObject {element type points options {more {}}} {
        lappend ::log [list $type $element $points $options]; return 1
    }
    proc ::vlDraw::createInsertionLine {element points} {
        lappend ::log [list insertionLine $element $points]
    }
    proc ::vlDraw::getCfg {key} { return {} }
  )");
}

// Of each logged call of that kind, in order, what `part` (a Tcl command on
// the logged entry $e) gives.
std::vector<std::string> partOfLogged(const std::string& kind, const std::string& part) {
  std::vector<std::string> out;
  std::istringstream in(tclEval("set out {}; foreach e $::log { if {[lindex $e 0] eq \"" + kind +
                                "\"} { lappend out [" + part + "] } }; join $out \\n"));
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}
std::vector<std::string> loggedOf(const std::string& kind) {
  return partOfLogged(kind, "lrange $e 1 end");
}
// The points of the logged calls of that kind, in order.
std::vector<std::string> pointsOf(const std::string& kind) {
  return partOfLogged(kind, "lindex $e 2");
}
std::vector<int> numbers(const std::string& text) {
  std::vector<int> out;
  std::istringstream in(text);
  for (int v; in >> v;) out.push_back(v);
  return out;
}

// One run of the toy on an application with roles of these names, its list
// in that area.
struct ToyRun {
  MEWebApplication* app = new MEWebApplication;
  std::vector<MEWebRole*> roles;
  int rowHeight = 0;

  ToyRun(const std::vector<std::string>& names, const VLRegion& area) {
    using namespace kitToy;
    defineRecordingStubs();
    for (const std::string& name : names) {
      MEWebRole* role = new MEWebRole;
      app->get_roles()->insertAtEnd(role);
      roles.push_back(role);
      tclEval("set ::names(" + handleOf(role) + ") {" + name + "}");
    }
    listArea = area;
    RunScope run;
    NODEPTR cells = nullptr;
    for (MEWebRole* role : roles)
      cells = MkpkitToy_Roles_concat(nullptr, cells,
                                     MkpkitToy_Role(nullptr, role, MkpkitToy_Role_name(nullptr)));
    NODEPTR list = MkpkitToy_Roles(nullptr, cells);
    NODEPTR root = MkpVIEWROOT_kitToy(nullptr, list);
    static_cast<_TPpVIEWROOT_kitToy*>(root)->app = app;
    Voss_ATTREVAL(root);
    if (cells)
      rowHeight = static_cast<_TPpkitToy_Role*>(
                      static_cast<_Cell*>(static_cast<_TPpkitToy_Roles*>(list)->_desc1)->_elem)
                      ->along;
  }
  ~ToyRun() {
    kitToy::FreeTree();
    delete app;
  }
};

// A vertical list with gap 4 in an area of origin (10, 20), 100 wide: each
// row's insertion line lies half the gap above its slot, the slots follow
// one another with the gap between them, the spare length is shared out in
// full (the last slot ends at the area's end), and the end line lies at the
// area's end (across the middle of an empty list).
TEST(ViewKitList, RowsShareTheSpareLengthAndDrawTheirLines) {
  struct Case {
    std::vector<std::string> names;
    int height;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, 200},  // spare 200 - 3h - 8, shared 3 ways
      {{"a", "b", "c"}, 101},  // a spare that does not divide evenly
      {{"only"}, 90},
      {{"a", "b"}, 40},  // less room than the rows need: the shares are negative
      {{}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.names.size()) + " rows in " + std::to_string(c.height));
    ToyRun run(c.names, VLRegion(VLPoint(10, 20), VLPoint(100, c.height)));
    std::vector<std::string> lines = pointsOf("insertionLine");
    ASSERT_EQ(lines.size(), c.names.size() + 1);
    // The end line first: a rectangle (origin, size) of no height.
    std::vector<int> end = numbers(lines[0]);
    ASSERT_EQ(end.size(), 4u);
    int endY = c.names.empty() ? 20 + c.height / 2 : 20 + c.height;
    EXPECT_EQ(end[1], endY);
    EXPECT_EQ(end[3], endY);
    EXPECT_EQ(end[2] - end[0], 100);
    int k = static_cast<int>(c.names.size());
    if (k == 0) continue;
    int length = k * run.rowHeight + (k - 1) * 4;
    std::vector<int> tops;
    for (int i = 1; i <= k; ++i) {
      std::vector<int> p = numbers(lines[i]);
      ASSERT_EQ(p.size(), 4u);
      EXPECT_EQ(p[0], 10);
      EXPECT_EQ(p[2], 110);
      EXPECT_EQ(p[1], p[3]);
      tops.push_back(p[1] + 2);
    }
    EXPECT_EQ(tops[0], 20);
    int shared = 0;
    for (int i = 0; i + 1 < k; ++i) {
      int share = tops[i + 1] - tops[i] - run.rowHeight - 4;
      int left = c.height - length - shared;
      // Each share is the spare left divided by the rows left.
      EXPECT_EQ(share, left / (k - i));
      shared += share;
    }
    // The last row takes what is left: its slot ends at the area's end.
    int lastShare = c.height - length - shared;
    EXPECT_EQ(tops[k - 1] + run.rowHeight + lastShare, 20 + c.height);
  }
}

// A label shows its text, and "(no text)" for an empty one, centred in its
// row's name container; the items belong to the row's element.
TEST(ViewKitList, LabelsShowTheirNamesOrNoText) {
  ToyRun run({"Admin", ""}, VLRegion(VLPoint(0, 0), VLPoint(200, 100)));
  std::vector<std::string> texts = loggedOf("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("-text Admin"), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find("-text {(no text)}"), std::string::npos) << texts[1];
  EXPECT_EQ(texts[0].substr(0, texts[0].find(' ')), handleOf(run.roles[0]));
  EXPECT_EQ(texts[1].substr(0, texts[1].find(' ')), handleOf(run.roles[1]));
}

// A connection line runs to the region its target stored in this run; a
// target that stored none in this run (never, or only in an earlier run)
// gets the fallback, the loop at the box the line starts from.
TEST(ViewKitLines, ATargetWithoutARegionOfThisRunDrawsTheFallback) {
  using namespace kitToy;
  defineRecordingStubs();
  MEWebRole *drawn = new MEWebRole, *notDrawn = new MEWebRole;
  VLRegion box(VLPoint(0, 0), VLPoint(40, 20));
  VLRegion target(VLPoint(200, 0), VLPoint(40, 20));
  rt::Provide<VLRegion> from(enclosingElementRegion, &box);
  std::vector<std::string> firstRun;
  {
    RunRegionsScope run;
    storeRunRegion(VLObjectPointer(drawn), target);
    drawLineTo(VLObjectPointer(drawn), VLList());
    drawLineTo(VLObjectPointer(notDrawn), VLList());
    drawLineTo(VLObjectPointer(nullptr), VLList());
    firstRun = pointsOf("line");
  }
  ASSERT_EQ(firstRun.size(), 3u);
  // To the target: the line ends on the target's left border.
  std::vector<int> toTarget = numbers(firstRun[0]);
  ASSERT_GE(toTarget.size(), 4u);
  EXPECT_EQ(toTarget[toTarget.size() - 2], 200);
  // The fallback: one loop, the same for no region and for a null target.
  EXPECT_NE(firstRun[1], firstRun[0]);
  EXPECT_EQ(firstRun[2], firstRun[1]);
  {
    RunRegionsScope nextRun;
    tclEval("set ::log {}");
    drawLineTo(VLObjectPointer(drawn), VLList());
    EXPECT_EQ(pointsOf("line"), std::vector<std::string>{firstRun[1]});
  }
  delete drawn;
  delete notDrawn;
}

// The shares a list gives its elements in order: the spare length left
// divided by the elements left. Whatever the spare, the shares add up to
// it and differ by at most one; a list with no elements left shares nothing.
TEST(ViewKitShares, SharesAddUpToTheSpareLength) {
  struct Case {
    int spare, count;
  };
  const Case cases[] = {{0, 3}, {10, 3}, {11, 3}, {2, 5}, {-7, 2}, {-1, 4}, {1000, 7}, {9, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.spare) + " over " + std::to_string(c.count));
    int left = c.spare, least = 0, most = 0;
    for (int i = 0; i < c.count; ++i) {
      int share = viewBox::spareShare(left, c.count, i);
      if (i == 0 || share < least) least = share;
      if (i == 0 || share > most) most = share;
      left -= share;
    }
    EXPECT_EQ(left, 0);
    EXPECT_LE(most - least, 1);
  }
  EXPECT_EQ(viewBox::spareShare(10, 0, 0), 0);
  EXPECT_EQ(viewBox::spareShare(10, 2, 2), 0);
  EXPECT_EQ(viewBox::spareShare(10, 2, 5), 0);
}

// An element's length in its list: its own and the gap after it, which the
// last element (and the only one) has not.
TEST(ViewKitShares, TheLastElementHasNoGap) {
  struct Case {
    int along, gap, count, index, length;
  };
  const Case cases[] = {
      {30, 4, 3, 0, 34}, {30, 4, 3, 1, 34}, {30, 4, 3, 2, 30}, {30, 4, 1, 0, 30}, {0, 5, 2, 0, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(viewBox::lengthInList(c.along, c.gap, c.count, c.index), c.length)
        << c.along << " " << c.gap << " " << c.count << " " << c.index;
}

}  // namespace
