// The regions that the root view's page and action boxes store on their
// elements' definition keys: read back after a run, and replaced by the
// next run's when a box has moved.
#include "views/rootView/frame.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "runtime/keyProperties.h"
#include "tcl/drawing.h"
#include "tests/common/rootViewStubs.h"
#include "tests/views/rootView/completeApplication.h"
#include "tests/model/modelTestEnv.h"

namespace {

// The drawing stubs, with the boxes' shapes and the zone's web-target area
// kept: ::drawn holds {element type points} of every item, ::areas the
// corners of every insertion region.
void defineRecordingStubs() {
  tclEval(rootViewDrawingStubs);
  tclEval(R"(
    set ::drawn {}; set ::areas {}
    proc ::vlDraw::createObject {element type points options {more {}}} {
        lappend ::drawn [list $element $type $points]; return 1
    }
    proc ::vlDraw::createInsertionRegion {element region command point} { lappend ::areas $region }
  )");
}

std::string regionText(const VLRegion* r) {
  if (!r) return "none";
  std::ostringstream s;
  s << r->origin().x() << " " << r->origin().y() << " " << r->corner().x() << " "
    << r->corner().y();
  return s.str();
}
std::string storedRegion(LanguageObject* element) {
  return regionText(GetVLRegion(PropRegion, getDefinitionKey(VLObjectPointer(element)), nullptr));
}
// The corners of the first item of that type drawn for the element.
std::string drawnCorners(LanguageObject* element, const char* type) {
  return tclEval("foreach d $::drawn { lassign $d e t p; if {$e eq \"" + handleOf(element) +
                 "\" && $t eq \"" + type + "\"} { set p; break } }; set p");
}

TEST(RootViewBoxes, StoredRegionsAreTheDrawnBoxesAndFollowAMove) {
  defineRecordingStubs();
  MEWebApplication* app = completeApplication();
  MERoot* root = rootOf(app);
  MERootWebZone* zone = dynamic_cast<MERootWebZone*>(app->get_webZone()->getFirst());
  MEWebPage* page = new MEWebPage;
  page->get_frame()->insertAtEnd(new MEFrame);
  page->get_position()->setValue(VLPoint(30, 40));
  zone->get_webTargets()->insertAtEnd(page);
  MEWebAction* action = new MEWebAction;
  action->get_successpage()->insertAtEnd(new MEActionHandler);
  action->get_position()->setValue(VLPoint(200, 40));
  zone->get_webTargets()->insertAtEnd(action);

  runProcessor_rootView(root);
  // The zone's web-target area starts at the first two numbers of its
  // insertion region; with the stubs' text size of 28 x 14 a box is 105
  // wide (its pattern's width) and 24 (the name label, 14 + 10) + 5 (the
  // empty parameter container) = 29 high, at the area origin plus its
  // position.
  std::istringstream area(tclEval("lindex $::areas 0"));
  int ax = 0, ay = 0;
  area >> ax >> ay;
  auto corners = [&](int x, int y) {
    std::ostringstream s;
    s << ax + x << " " << ay + y << " " << ax + x + 105 << " " << ay + y + 29;
    return s.str();
  };
  EXPECT_EQ(storedRegion(page), corners(30, 40));
  EXPECT_EQ(storedRegion(action), corners(200, 40));
  // The pattern is drawn over the stored region.
  EXPECT_EQ(drawnCorners(page, "roundedRectangle"), corners(30, 40));
  EXPECT_EQ(drawnCorners(action, "roundedRectangle"), corners(200, 40));

  // A second run after the page has moved stores its new region.
  page->get_position()->setValue(VLPoint(50, 60));
  tclEval("set ::drawn {}; set ::areas {}");
  runProcessor_rootView(root);
  EXPECT_EQ(storedRegion(page), corners(50, 60));
  EXPECT_EQ(storedRegion(action), corners(200, 40));
  EXPECT_FALSE(rootView::Running());
}

}  // namespace
