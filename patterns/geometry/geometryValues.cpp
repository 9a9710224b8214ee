// The value-layer forms of the geometry helpers, as the Tcl commands and the
// views use them.
#include <tcl.h>

#include <cmath>
#include <limits>

#include "patterns/geometry/labelPositioning.h"
#include "patterns/geometry/roundedRectangle.h"
#include "patterns/geometry/textWrapper.h"
#include "shell/BasicTypes.h"

VLPointArray roundedRectanglePoints(int x1, int y1, int x2, int y2, int radius) {
  const std::array<int, 40> pts = roundedRectangleOutline(x1, y1, x2, y2, radius);
  VLPointArray result;
  for (int i = 0; i < 20; ++i) result.setPoint(i, pts[2 * i], pts[2 * i + 1]);
  return result;
}

VLPoint absCoordToLineCoord(const VLPoint& lineStart, const VLPoint& lineEnd,
                            const VLPoint& labelSize, const VLPoint& labelCorner) {
  int x, y;
  absCoordToLineCoordXY(lineStart.x(), lineStart.y(), lineEnd.x(), lineEnd.y(), labelSize.x(),
                        labelSize.y(), labelCorner.x(), labelCorner.y(), &x, &y);
  return VLPoint(x, y);
}

VLRegion lineCoordToAbsCoord(const VLPoint& lineStart, const VLPoint& lineEnd,
                             const VLPoint& labelSize, const VLPoint& lineCoord) {
  int x, y;
  lineCoordToAbsCoordXY(lineStart.x(), lineStart.y(), lineEnd.x(), lineEnd.y(), labelSize.x(),
                        labelSize.y(), lineCoord.x(), lineCoord.y(), &x, &y);
  return VLRegion(VLPoint(x, y), labelSize);
}

namespace {

// Width and height of a text in a font, from the scripts' ::vlDraw::measure.
// Each coordinate is read as a number ("120.0" is 120) and truncated toward
// zero; one that does not read as a number counts as 0.
Tcl_Obj* measureInScripts(const std::string& text, const std::string& font) {
  VLList command;
  command.append("::vlDraw::measure");
  command.append(VLString(text.c_str()));
  command.append(VLString(font.c_str()));
  return evalGlobal(command);
}

int coordinate(Tcl_Obj* point, int index) {
  Tcl_Obj* element = nullptr;
  double d = 0;
  if (Tcl_ListObjIndex(nullptr, point, index, &element) != TCL_OK || element == nullptr ||
      Tcl_GetDoubleFromObj(nullptr, element, &d) != TCL_OK || std::isnan(d)) {
    return 0;
  }
  if (d >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (d <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(d);
}

}  // namespace

TextWrapper::TextWrapper(const VLString& text, const VLString& font, const VLInt& maxWidth)
    : text_(text.getString()), font_(font.getString()), maxWidth_(maxWidth.get()) {
  if (maxWidth_ < 0) maxWidth_ = 0;
  const std::string f = font_;
  width_ = [f](const std::string& s) {
    VLValue result(measureInScripts(s, f));
    return coordinate(result.getTclObj(), 0);
  };
}

VLString TextWrapper::getText() const { return VLString(text_.c_str()); }

VLPoint TextWrapper::measure() const {
  VLValue result(measureInScripts(text_, font_));
  return VLPoint(coordinate(result.getTclObj(), 0), coordinate(result.getTclObj(), 1));
}

VLBoolean TextWrapper::isFullWidth() const { return VLBoolean(measure().x() == maxWidth_); }

VLString getFormattedText(const VLString& text, const VLString& font, const VLInt& maxWidth) {
  TextWrapper wrapper(text, font, maxWidth);
  wrapper.wrap();
  return wrapper.getText();
}
