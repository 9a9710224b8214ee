// The patterns are built during the static initialisation, before Tcl is
// started: this program never starts Tcl, so a pattern that needed Tcl to
// form its option texts would fail before the first test runs.
#include "patterns/catalogue/Catalogue.h"

#include <gtest/gtest.h>

TEST(CatalogueStartUp, BuiltWithoutTcl) {
  EXPECT_EQ(visCatalogueEntry(0).pattern, &TWebApplicationrootViewDrawingInstance);
  EXPECT_STREQ(TOperationDrawingInstance.shapes[1].options,
               "-text {to do...} -font {Courier 10 normal roman} -anchor c -fill #000000");
  EXPECT_STREQ(TGlobalFramerootViewDrawingInstance.shapes[1].options,
               "-outline #000000 -width 1 -fill {} -dash {6 6} -cornerradius 0 -stipple {}");
  EXPECT_STREQ(TWebPageInNavirootViewDrawingInstance.shapes[1].options,
               "-anchor nw -image img::navi");
  EXPECT_EQ(TWebApplicationrootViewDrawingInstance.containers.getSize(), 9);
}
