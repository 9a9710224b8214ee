// Tile patterns: a pattern made of a grid of images.
//
// Each cell of the grid may hold an image. Stretchable columns and rows grow
// by repeating their tile image a whole number of times, so that a frame
// drawn from image pieces (corners, edges, a centre) can be made as large as
// its contents need. Containers are rectangles in grid coordinates: grid
// position c is the boundary to the left of column c (c = columns is the
// right edge); fractional positions count as the next boundary.
//
// VisTileDrawing is pattern and instance at once: createTrafo returns a copy
// of it, which a view uses like any other instance. A concrete tile pattern
// derives from it and fills columns, rows, images, stretchColumns and
// stretchRows (index, count, priority), containerNames with one container
// record each, insertionLines and gridBuoy, in its constructor or in its
// onPrepare, which the first createTrafo calls before it measures the images.
#pragma once

#include "patterns/VisAutoPatternCode.h"
#include "patterns/geometry/labelPositioning.h"

// One stretchable column or row.
struct VisTileStretch {
  int index;     // the column (row) number
  int count;     // how many times its tile is repeated (0 removes it)
  int step;      // the width (height) of one repetition, measured at preparation
  int priority;  // within a range only the records of the highest priority grow
  int extent() const { return count * step; }
};

struct VisTileContainer {
  VisContainerInterface2* subElement;  // or null
  FloatPair from;                      // grid position of the top-left corner
  FloatPair to;                        // grid position of the bottom-right corner
  FloatPair buoy;                      // grid position of the buoy (alignment kind 3)
  IntPair alignment;                   // horizontal and vertical kind
};

struct VisTileInsertionLine {
  FloatPair from, to;         // end points in grid coordinates
  const char* containerName;  // or null
};

class VisTileDrawing : public VisDrawing, public VisDrawingTrafo {
 public:
  int columns;
  int rows;
  // rows x columns image names, row by row (column c of row r at
  // c + columns * r); null for an empty cell. Shared by all copies.
  const char* const* images;
  IntArray columnBounds;  // columns + 1 offsets, stretchable columns counting 0
  IntArray rowBounds;
  IntArray columnWidths;  // per column: width of its first image from the top, or 1
  IntArray rowHeights;    // per row: height of its first image from the left, or 1
  VisContainerInterface2 ownInterface;
  DynamicalArray<VisTileContainer> container;
  DynamicalArray<VisTileStretch> stretchColumns;  // ascending index
  DynamicalArray<VisTileStretch> stretchRows;
  DynamicalArray<VisTileInsertionLine> insertionLines;
  FloatPair gridBuoy;

  VisTileDrawing();
  VisTileDrawing(const VisTileDrawing& other);
  ~VisTileDrawing() override;

  // A new copy, owned by the caller; the first call prepares the pattern.
  VisDrawingTrafo* createTrafo() override;
  VisContainerInterface2* layout() override;
  void draw(int index, VLObjectPointer object) override;
  void setSubElement(VisContainerInterface2* sub, const char* containerName) override;
  int containerExists(const char* containerName) override;
  // Must be overridden by a concrete tile pattern.
  virtual void onPrepare();

  // The width of the columns from..to (rounded outwards to boundaries), after
  // growing the stretchable columns of top priority in that range until it is
  // at least `need` wide. Returns the width before growing.
  int distributeWidth(float from, float to, int need);
  int distributeHeight(float from, float to, int need);
  int columnX(float column);
  int rowY(float row);

 private:
  void prepare();
};
