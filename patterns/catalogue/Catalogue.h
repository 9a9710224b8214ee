// The 58 diagram-symbol patterns.
//
// Every pattern is a class of its own, derived from VisVectorDrawing, with
// exactly one global instance named after it (TWebPagerootViewDrawingInstance
// and its sisters). The instances are built during the static
// initialisation, before Tcl exists, in catalogue order, and destroyed at exit
// in reverse order. A view takes the instance it needs and calls
// createTrafo on it; the first such call prepares that pattern.
//
// The data of all patterns lives in patterns/catalogue/patterns.def.
#pragma once

#include "patterns/VisAutoPatternCode.h"

#include <string>

#define VIS_PATTERN(index, Class, x0, y0, x1, y1) \
  class Class : public VisVectorDrawing {         \
   public:                                        \
    Class();                                      \
    ~Class() override;                            \
  };                                              \
  extern Class Class##Instance;
#include "patterns/catalogue/patterns.def"

// The number of patterns in the catalogue.
constexpr int visPatternCount = 58;

// What the catalogue knows of pattern `index` (0 to visPatternCount - 1):
// the global instance, its class name and the bounds of its drawing at rest.
struct VisCatalogueEntry {
  VisVectorDrawing* pattern;
  const char* className;
  int x0, y0, x1, y1;
};
const VisCatalogueEntry& visCatalogueEntry(int index);

// The option texts of the four shape kinds, in their fixed order (a Tcl list
// of option names and values). Built without an interpreter.
std::string visRoundedRectangleOptions(const char* outline, const char* width, const char* fill,
                                       const char* dash, const char* cornerRadius,
                                       const char* stipple);
std::string visLineOptions(const char* fill, const char* width, const char* dash,
                           const char* smooth, const char* arrow);
std::string visTextOptions(const char* text, const char* font, const char* anchor,
                           const char* fill);
std::string visImageOptions(const char* anchor, const char* image);
