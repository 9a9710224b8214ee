// Patterns and pattern instances.
//
// A pattern (VisVectorDrawing) is the read-only definition of one diagram
// symbol: shapes over points in pattern coordinates, named containers that
// receive the layouts of sub-elements, and stretch intervals that say where
// the drawing may grow. A view makes a sized copy of it (createTrafo), hands
// the copy the interfaces of its sub-elements (setSubElements), lets it
// stretch until every container fits (layout) and draws it at the box that
// the parent allots (draw). See patterns/ENGINE.md.
#pragma once

#include <memory>
#include <new>
#include <vector>

#include "patterns/DynamicalArray.h"
#include "patterns/VisBasicCode.h"
#include "patterns/VisContainerPosition2PtrList.h"

struct VisPatternDecl;

// One shape of a pattern: its points are pointCount consecutive entries of
// the pattern's pointsX / pointsY from firstPoint on.
struct VisShape {
  int firstPoint;
  int pointCount;
  const char* type;  // "roundedRectangle", "line", "text" or "image"
  char* options;     // Tk option list in text form, owned by the pattern
};

// One container: its first coordinate pair on each axis and its alignments.
// A buoy-aligned axis occupies two consecutive pairs (start..buoy, buoy..end).
struct VisContainerDef {
  int xPair;
  int yPair;
  int hAlign;
  int vAlign;
};

class VisDrawingTrafo;
class VisVectorDrawing;
class VisVectorDrawingTrafo;

// A pattern that knows its container names and makes instances.
class VisDrawing {
 public:
  DynamicalArray<const char*> containerNames;
  DynamicalArray<const char*> optionalContainerNames;

  VisDrawing();
  VisDrawing(const VisDrawing& other);
  virtual ~VisDrawing();

  // A new instance, owned by the caller.
  virtual VisDrawingTrafo* createTrafo() = 0;
  // This pattern when it is made of shapes (see createTrafoIn), else null.
  virtual VisVectorDrawing* vectorDrawing() { return nullptr; }

  // The number of the first container of that name, or -1.
  int getContainerIndex(const char* name) const;
  // 1 when a view may use the name although no container bears it.
  int isOptionalContainer(const char* name) const;
};

// A pattern made of shapes, points, containers and stretch intervals.
class VisVectorDrawing : public VisDrawing {
 public:
  IntArray containerX, containerY;          // pairs (x1, x2); buoy: (x1, p), (p, x2)
  IntArray boundsX, boundsY;                // after preparation: min, max, 0
  IntArray firstIntervalX, firstIntervalY;  // per pair: first overlapping interval
  IntArray lastIntervalX, lastIntervalY;    // per pair: last overlapping interval
  DynamicalArray<VisContainerDef> containers;
  IntArray intervalsX, intervalsY;  // (from, to) pairs in ascending order
  IntArray stepX, stepY;            // per interval
  IntArray priorityX, priorityY;    // per interval
  IntArray pointsX, pointsY;
  IntArray insertionLinesX, insertionLinesY;  // two end points per line
  DynamicalArray<const char*> insertionLineContainers;
  IntPair stretchIsometrical;  // interval numbers, (-1, -1) for none
  DynamicalArray<VisShape> shapes;
  bool prepared;

  VisVectorDrawing();
  ~VisVectorDrawing() override;
  VisVectorDrawing(const VisVectorDrawing&) = delete;
  VisVectorDrawing& operator=(const VisVectorDrawing&) = delete;

  VisDrawingTrafo* createTrafo() override;
  VisVectorDrawing* vectorDrawing() override { return this; }
  // A new instance, as createTrafo makes it, in memory that place(bytes)
  // answers (zeroed, aligned for any object, kept at least as long as the
  // instance): the caller runs its destructor, which then frees nothing.
  template <class Place>
  VisVectorDrawingTrafo* createTrafoIn(Place&& place);
  virtual void onPrepare();

  // Builders, called by the constructors of the pattern classes: for each
  // shape addShape and then addPoint per point; then the containers, the
  // optional names, the horizontal and the vertical intervals.
  void addPoint(int x, int y);
  // The options text is copied; the pattern owns the copy.
  void addShape(int pointCount, const char* type, const char* options);
  void addStretchX(int from, int to, int priority, int step);
  void addStretchY(int from, int to, int priority, int step);
  void addContainer(const char* name, int x1, int y1, int x2, int y2, VisAlignment horizontal,
                    VisAlignment vertical);
  void addOptionalContainer(const char* name);
  // All of the above from one table (patterns/VisPatternTable.h).
  void buildFrom(const VisPatternDecl& decl);

  // The one-time preparation: orientation, interval links and bounds.
  VisVectorDrawing* prepare(bool mirror, int orientation);
  void mirrorX();
  void mirrorY();
  void transpose();

  // Shape i's type and options as Tcl values, made from the texts at the
  // first call and kept with the pattern: every instance's draw hands the
  // canvas layer these same objects instead of new ones made per draw.
  const VLString& shapeType(int i);
  const VLList& shapeOptions(int i);
  // The empty second option list that every shape is drawn with.
  const VLList& noOptions();

 private:
  struct ShapeValues {
    VLString type;
    VLList options;
  };
  void makeShapeValues();
  std::vector<ShapeValues> shapeValues_;  // one per shape once made
  VLList noOptions_;
  bool noOptionsMade_ = false;
};

// An instance of a pattern for one drawn element.
class VisDrawingTrafo {
 public:
  VLObjectPointer object;             // the depicted model object
  VLObjectPointer insertionRelation;  // relation that insertion lines insert into

  VisDrawingTrafo();
  VisDrawingTrafo(const VisDrawingTrafo& other);
  virtual ~VisDrawingTrafo();

  virtual void draw(int index, VLObjectPointer object) = 0;
  virtual VisContainerInterface2* layout() = 0;
  virtual void setSubElement(VisContainerInterface2* sub, const char* containerName) = 0;
  virtual int containerExists(const char* containerName) = 0;

  // Hands over every (sub-element, container name) pair of the list.
  void setSubElements(VisContainerPosition2PtrList list);
};

class VisVectorDrawingTrafo : public VisDrawingTrafo {
 public:
  VisContainerInterface2 ownInterface;  // what the instance offers its parent
  // The instance's own copy of its pattern's coordinates, all in one block
  // that copyFromDrawing makes: per axis the containers, intervals, points,
  // bounds and insertion lines side by side (axisX and axisY span the five,
  // so that a stretch of an axis is one pass), then the extents needed.
  IntSlice containerX, containerY;
  IntSlice intervalsX, intervalsY;
  IntSlice pointsX, pointsY;
  IntSlice boundsX, boundsY;
  IntSlice insertionLinesX, insertionLinesY;
  IntSlice axisX, axisY;                          // the five arrays of one axis
  IntSlice requiredX, requiredY;                  // per container pair: extent needed
  ArraySlice<VisContainerInterface2*> interface;  // per container
  VisVectorDrawing* drawing;

  VisVectorDrawingTrafo();
  ~VisVectorDrawingTrafo() override;
  // The slices point into the instance's own blocks.
  VisVectorDrawingTrafo(const VisVectorDrawingTrafo&) = delete;
  VisVectorDrawingTrafo& operator=(const VisVectorDrawingTrafo&) = delete;

  // Takes the pattern's coordinates (a new block; a second call replaces
  // the first copy) and clears the needed extents and the containers.
  void copyFromDrawing(VisVectorDrawing* pattern);
  // The same into blocks the caller gives and keeps: coordinates of
  // coordinateCount(pattern) zeroed ints, slots of the pattern's number of
  // containers, zeroed.
  void copyFromDrawing(VisVectorDrawing* pattern, int* coordinates, VisContainerInterface2** slots);
  static int coordinateCount(const VisVectorDrawing& pattern);

  void draw(int index, VLObjectPointer object) override;
  VisContainerInterface2* layout() override;
  void setSubElement(VisContainerInterface2* sub, const char* containerName) override;
  int containerExists(const char* containerName) override;

  IntPair getBoundsSize() const;
  void stretchX(int i, double factor);
  void stretchY(int i, double factor);
  void stretchIntervalX(int i, int amount);
  void stretchIntervalY(int i, int amount);
  void stretchXBy(int i, int amount);
  void stretchYBy(int i, int amount);

  void collectSubElementSizes();
  void stretchToFit();

 private:
  std::unique_ptr<int[]> coordinates_;                // what the IntSlices cover
  std::unique_ptr<VisContainerInterface2*[]> slots_;  // what interface covers
};

template <class Place>
VisVectorDrawingTrafo* VisVectorDrawing::createTrafoIn(Place&& place) {
  prepare(false, 0);
  const int ints = VisVectorDrawingTrafo::coordinateCount(*this), slots = containers.getSize();
  VisVectorDrawingTrafo* trafo =
      ::new (place(sizeof(VisVectorDrawingTrafo))) VisVectorDrawingTrafo();
  trafo->copyFromDrawing(this, ints > 0 ? static_cast<int*>(place(sizeof(int) * ints)) : nullptr,
                         slots > 0 ? static_cast<VisContainerInterface2**>(
                                         place(sizeof(VisContainerInterface2*) * slots))
                                   : nullptr);
  return trafo;
}
