// A pattern declared as a table: its shapes with their points, its
// containers, its optional container names and its stretch intervals.
// VisVectorDrawing::buildFrom runs the builders over such a table in the
// fixed order (shapes with their points, containers, optional names,
// horizontal intervals, vertical intervals). See patterns/ENGINE.md.
#pragma once

#include <vector>

#include "patterns/VisBasicCode.h"

// One shape: its kind ("roundedRectangle", "line", "text", "image"), its
// complete Tk option list in text form, and its points as x0, y0, x1, y1 ...
struct VisShapeDecl {
  const char* kind;
  const char* options;
  std::vector<int> points;
};

// One container: its name (a string that lives for the whole run), its box
// from (x1, y1) to (x2, y2) and its alignment kinds (VisAlignStart ...
// VisAlignBuoy); a buoy kind takes its coordinate from hBuoy / vBuoy.
struct VisContainerDecl {
  const char* name;
  int x1, y1, x2, y2;
  int hAlign, vAlign;
  int hBuoy, vBuoy;
};

// One stretch interval of an axis: from < to; intervals of an axis ascend
// and do not overlap. Only intervals of the highest priority grow.
struct VisStretchDecl {
  int from, to;
  int priority;
  int step;
};

struct VisPatternDecl {
  std::vector<VisShapeDecl> shapes;
  std::vector<VisContainerDecl> containers;
  std::vector<const char*> optionalContainers;
  std::vector<VisStretchDecl> stretchX;
  std::vector<VisStretchDecl> stretchY;
};
