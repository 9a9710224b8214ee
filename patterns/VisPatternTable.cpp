/*
 * Fills a pattern from a declaration table by running the builders in a fixed order, announcing
 * each shape with its point count before adding exactly that many points.
 */
#include "patterns/VisPatternTable.h"

#include "patterns/VisAssert.h"
#include "patterns/VisAutoPatternCode.h"

namespace {
// The one-argument constructor asserts on a buoy kind, so that kind takes the other one; for the
// rest the buoy number is ignored.
VisAlignment alignment(int kind, int buoy) {
  if (kind == VisAlignBuoy) return VisAlignment(kind, buoy);
  return VisAlignment(kind);
}
}  // namespace

void VisVectorDrawing::buildFrom(const VisPatternDecl& decl) {
  for (const VisShapeDecl& shape : decl.shapes) {
    // The assertion reports its condition as written.
    // clang-format off
    VIS_ASSERT("VisAutoPatternCode", shape.points.size()%2==0);
    // clang-format on
    addShape(static_cast<int>(shape.points.size() / 2), shape.kind, shape.options);
    // Six numbers make three points, matching the count just given to addShape.
    for (size_t k = 0; k + 1 < shape.points.size(); k += 2)
      addPoint(shape.points[k], shape.points[k + 1]);
  }
  for (const VisContainerDecl& c : decl.containers)
    addContainer(c.name, c.x1, c.y1, c.x2, c.y2, alignment(c.hAlign, c.hBuoy),
                 alignment(c.vAlign, c.vBuoy));
  for (const char* name : decl.optionalContainers) addOptionalContainer(name);
  for (const VisStretchDecl& s : decl.stretchX) addStretchX(s.from, s.to, s.priority, s.step);
  for (const VisStretchDecl& s : decl.stretchY) addStretchY(s.from, s.to, s.priority, s.step);
}
