// The value-layer forms of the geometry helpers, as the Tcl commands and the
// views use them.
#include "patterns/geometry/labelPositioning.h"
#include "patterns/geometry/roundedRectangle.h"
#include "patterns/geometry/textWrapper.h"
#include "tcl/BasicTypes.h"
#include "tcl/tclProc.h"

// The outline is a flat run of x, y pairs, so point i takes the values at 2i and 2i + 1: point 3
// comes from 6 and 7.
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

// Only the corner is computed; the label's size passes unchanged into the region.
VLRegion lineCoordToAbsCoord(const VLPoint& lineStart, const VLPoint& lineEnd,
                             const VLPoint& labelSize, const VLPoint& lineCoord) {
  int x, y;
  lineCoordToAbsCoordXY(lineStart.x(), lineStart.y(), lineEnd.x(), lineEnd.y(), labelSize.x(),
                        labelSize.y(), lineCoord.x(), lineCoord.y(), &x, &y);
  return VLRegion(VLPoint(x, y), labelSize);
}

TextWrapper::TextWrapper(const VLString& text, const VLString& font, const VLInt& maxWidth)
    : text_(text.getString()), font_(font.getString()), maxWidth_(maxWidth.get()) {
  // Same lower bound as in the other constructor. With 0, wrap() still makes progress, because it
  // puts at least one character on each line.
  if (maxWidth_ < 0) maxWidth_ = 0;
  // Widths come from the scripts' ::vlDraw::measure; a point's coordinates
  // read as numbers ("120.0" is 120), truncated toward zero.
  const VLString f = font;
  // The font is captured by value, since the function is kept in the object and outlives the
  // constructor's parameters.
  width_ = [f](const std::string& s) {
    return tclProc::vlDraw::measure(VLString(s.c_str()), f).x();
  };
}

VLString TextWrapper::getText() const { return VLString(text_.c_str()); }

// Measures the text as it stands, so after wrap() the inserted line breaks are part of it.
VLPoint TextWrapper::measure() const {
  return tclProc::vlDraw::measure(VLString(text_.c_str()), VLString(font_.c_str()));
}

// Takes a new measurement on each call and tests for equality: a narrower text gives false, and so
// does a wider one.
VLBoolean TextWrapper::isFullWidth() const { return VLBoolean(measure().x() == maxWidth_); }

// The wrapper lives only for this call; the result is built from its text before it goes.
VLString getFormattedText(const VLString& text, const VLString& font, const VLInt& maxWidth) {
  TextWrapper wrapper(text, font, maxWidth);
  wrapper.wrap();
  return wrapper.getText();
}
