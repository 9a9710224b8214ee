/*
 * Turns the macro table patterns.def into pattern objects by including it three times with
 * different macros: as constant rows, as constructors with one global instance per class, and as
 * catalogue entries. During static initialisation each constructor calls fillFromTable, which
 * finds the rows of its number and replays them through the builders of VisVectorDrawing.
 * visCatalogueEntry later gives access to the instances by position.
 */
#include "patterns/catalogue/Catalogue.h"

#include "patterns/VisAssert.h"
#include "patterns/catalogue/TclText.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Each pointer becomes a std::string, so none may be null. An empty value still takes its place as
// {}, which keeps names and values paired.
std::string optionList(std::initializer_list<const char*> namesAndValues) {
  return wm::tclListText(std::vector<std::string>(namesAndValues.begin(), namesAndValues.end()));
}

// One row of the pattern table. The table is constant data, complete before
// any constructor of the static initialisation runs.
enum RowKind {
  RowBegin,
  RowRect,
  RowLine,
  RowText,
  RowImage,
  RowContainer,
  RowOptional,
  RowStretchX,
  RowStretchY,
  RowEnd
};
// What n and s hold depends on kind: RowBegin has the pattern's number in n[0] and its bounds
// after it; a shape has its coordinates in n and its option values in s, in the argument order of
// the matching options function. Entries that a row leaves out are zero or null.
struct Row {
  RowKind kind;
  int n[6];
  const char* s[6];
};

#define VIS_PATTERN(index, Class, x0, y0, x1, y1) {RowBegin, {index, x0, y0, x1, y1, 0}, {#Class}},
#define VIS_RECT(x1, y1, x2, y2, outline, width, fill, dash, radius, stipple) \
  {RowRect, {x1, y1, x2, y2, 0, 0}, {outline, width, fill, dash, radius, stipple}},
#define VIS_LINE(x1, y1, x2, y2, fill, width, dash, smooth, arrow) \
  {RowLine, {x1, y1, x2, y2, 0, 0}, {fill, width, dash, smooth, arrow}},
#define VIS_TEXT(x, y, text, font, anchor, fill) \
  {RowText, {x, y, 0, 0, 0, 0}, {text, font, anchor, fill}},
#define VIS_IMAGE(x, y, anchor, image) {RowImage, {x, y, 0, 0, 0, 0}, {anchor, image}},
#define VIS_CONTAINER(name, x1, y1, x2, y2, h, v) {RowContainer, {x1, y1, x2, y2, h, v}, {name}},
#define VIS_OPTIONAL(name) {RowOptional, {}, {name}},
#define VIS_STRETCH_X(from, to, priority, step) {RowStretchX, {from, to, priority, step, 0, 0}, {}},
#define VIS_STRETCH_Y(from, to, priority, step) {RowStretchY, {from, to, priority, step, 0, 0}, {}},
#define VIS_END_PATTERN(index, Class) {RowEnd, {index}, {}},
const Row patternRows[] = {
#include "patterns/catalogue/patterns.def"
};

const int patternRowCount = static_cast<int>(sizeof patternRows / sizeof patternRows[0]);

// Fills a pattern from its rows through the builders, in table order:
// shapes with their points, containers, optional names, intervals.
void fillFromTable(VisVectorDrawing& pattern, int index) {
  // The first RowBegin with this number wins, so a number used twice would give both classes the
  // same rows.
  int r = 0;
  while (r < patternRowCount && !(patternRows[r].kind == RowBegin && patternRows[r].n[0] == index))
    ++r;
  VIS_ASSERT("Catalogue", r < patternRowCount);
  for (++r; r < patternRowCount && patternRows[r].kind != RowEnd; ++r) {
    const Row& row = patternRows[r];
    std::string options;
    // Stays null for rows that are not shapes, which is how the step after the switch tells them
    // apart.
    const char* type = nullptr;
    int points = 1;
    switch (row.kind) {
      case RowRect:
        options =
            visRoundedRectangleOptions(row.s[0], row.s[1], row.s[2], row.s[3], row.s[4], row.s[5]);
        type = "roundedRectangle";
        points = 2;
        break;
      case RowLine:
        options = visLineOptions(row.s[0], row.s[1], row.s[2], row.s[3], row.s[4]);
        type = "line";
        points = 2;
        break;
      case RowText:
        options = visTextOptions(row.s[0], row.s[1], row.s[2], row.s[3]);
        type = "text";
        break;
      case RowImage:
        options = visImageOptions(row.s[0], row.s[1]);
        type = "image";
        break;
      case RowContainer:
        // Rows carry no buoy coordinate, so a container here can be start, center, end or fill;
        // VisAlignBuoy would trip the assertion in VisAlignment.
        pattern.addContainer(row.s[0], row.n[0], row.n[1], row.n[2], row.n[3],
                             VisAlignment(row.n[4]), VisAlignment(row.n[5]));
        break;
      case RowOptional:
        pattern.addOptionalContainer(row.s[0]);
        break;
      case RowStretchX:
        pattern.addStretchX(row.n[0], row.n[1], row.n[2], row.n[3]);
        break;
      case RowStretchY:
        pattern.addStretchY(row.n[0], row.n[1], row.n[2], row.n[3]);
        break;
      case RowBegin:
      case RowEnd:
        break;
    }
    if (type) {
      // A shape and then its points (one or two, in the row's first numbers).
      pattern.addShape(points, type, options.c_str());
      // A rectangle row starting 10, 20, 50, 60 yields the points (10, 20) and (50, 60); a text or
      // image row yields its first pair alone.
      for (int k = 0; k < points; k++) pattern.addPoint(row.n[2 * k], row.n[2 * k + 1]);
    }
  }
}

}  // namespace

std::string visRoundedRectangleOptions(const char* outline, const char* width, const char* fill,
                                       const char* dash, const char* cornerRadius,
                                       const char* stipple) {
  return optionList({"-outline", outline, "-width", width, "-fill", fill, "-dash", dash,
                     "-cornerradius", cornerRadius, "-stipple", stipple});
}

std::string visLineOptions(const char* fill, const char* width, const char* dash,
                           const char* smooth, const char* arrow) {
  return optionList(
      {"-fill", fill, "-width", width, "-dash", dash, "-smooth", smooth, "-arrow", arrow});
}

std::string visTextOptions(const char* text, const char* font, const char* anchor,
                           const char* fill) {
  return optionList({"-text", text, "-font", font, "-anchor", anchor, "-fill", fill});
}

std::string visImageOptions(const char* anchor, const char* image) {
  return optionList({"-anchor", anchor, "-image", image});
}

// The classes and their instances, in catalogue order: one translation unit
// holds them all, so they are constructed in the order of the table and
// destroyed in reverse.
#define VIS_PATTERN(index, Class, x0, y0, x1, y1) \
  Class::Class() { fillFromTable(*this, index); } \
  Class::~Class() {}
#define VIS_END_PATTERN(index, Class) Class Class##Instance;
#include "patterns/catalogue/patterns.def"

#define VIS_PATTERN(index, Class, x0, y0, x1, y1) {&Class##Instance, #Class, x0, y0, x1, y1},
namespace {
// Holds only addresses and constants, so it can be read before the instances are constructed; the
// patterns it points to are filled once their constructors have run.
const VisCatalogueEntry catalogue[] = {
#include "patterns/catalogue/patterns.def"
};
}  // namespace

// Adding or removing a pattern means changing visPatternCount too. Only the count is checked: the
// number in each VIS_PATTERN line must also equal its position, because the catalogue is indexed
// by position while fillFromTable searches by number.
static_assert(sizeof catalogue / sizeof catalogue[0] == visPatternCount,
              "the catalogue holds 58 patterns");

const VisCatalogueEntry& visCatalogueEntry(int index) {
  VIS_ASSERT("Catalogue", index >= 0 && index < visPatternCount);
  return catalogue[index];
}
