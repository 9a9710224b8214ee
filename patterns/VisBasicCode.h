// Basic records of the layout: integer pairs, alignment kinds, the container
// interface through which a sub-element and the pattern instance that holds
// it exchange sizes and positions, and the (sub-element, container name) pair
// that views hand to an instance.
#pragma once

#include "tcl/BasicTypes.h"

// A plain pair of ints: a position, a size (x width, y height), a buoy or a
// pair of alignment kinds (x horizontal, y vertical).
struct IntPair {
  int x;
  int y;
  IntPair() {}
  IntPair(int x_, int y_) : x(x_), y(y_) {}
  IntPair operator+(const IntPair& o) const { return IntPair(x + o.x, y + o.y); }
  IntPair operator-(const IntPair& o) const { return IntPair(x - o.x, y - o.y); }
  bool operator==(const IntPair& o) const { return x == o.x && y == o.y; }
  bool operator!=(const IntPair& o) const { return !(*this == o); }
  // A new point array holding the one point (x, y); the caller owns it.
  operator VLPointArray*() const { return new VLPointArray(x, y); }
};

// Alignment kinds of a container on one axis.
enum {
  VisAlignStart = -1,  // at the start (left or top)
  VisAlignCenter = 0,  // centred
  VisAlignEnd = 1,     // at the end (right or bottom)
  VisAlignFill = 2,    // fills the container
  VisAlignBuoy = 3     // its own buoy lies on the container's buoy coordinate
};

// The alignment of a container on one axis: a kind and, for a buoy, the
// coordinate of the buoy in pattern coordinates.
struct VisAlignment {
  int kind;
  int parameter;
  // Any kind but the buoy, which needs its parameter.
  VisAlignment(int t);
  VisAlignment(int t, int buoyParameter) : kind(t), parameter(buoyParameter) {}
};

class VisContainerInterface2;

// The layout record of one placed item.
class VisContainerInterface {
 public:
  int placed;              // set by placeDefault; nothing reads it
  VLObjectPointer object;  // the model object that the item depicts
  IntPair position;        // top-left corner of the item's box (canvas)
  int interfaceType;       // 2 for every VisContainerInterface2

  explicit VisContainerInterface(int type);
  VisContainerInterface(const VisContainerInterface& other);
  virtual ~VisContainerInterface();

  virtual VisContainerInterface* placeDefault() = 0;
  virtual int getX() = 0;
  virtual int getY() = 0;
  virtual int getNaturalWidth() = 0;
  virtual int getNaturalHeight() = 0;
  virtual VLPointArray* getRegion() = 0;

  VisContainerInterface2* asInterface2();
};

class VisContainerInterface2 : public VisContainerInterface {
 public:
  IntPair naturalSize;    // the size the item needs
  IntPair buoy;           // offset of the item's buoy from its top-left corner
  IntPair size;           // allotted by the parent; after alignment the final size
  IntPair allocatedBuoy;  // offset of the container's buoy from its top-left corner
  IntPair alignment;      // kinds of the container that holds the item

  VisContainerInterface2(int naturalWidth, int naturalHeight, VLObjectPointer object);
  VisContainerInterface2(const VisContainerInterface2& other);

  VisContainerInterface* placeDefault() override;
  int getX() override;
  int getY() override;
  int getNaturalWidth() override;
  int getNaturalHeight() override;
  // The box as stored, as two points; owned by the caller.
  VLPointArray* getRegion() override;

  // The final size and position: the container's alignment is applied on
  // the first call (an axis of kind fill keeps the allotted box).
  VLPoint getSize();
  VLPoint getPosition();
  VLPoint getNaturalSize();

  // Turn the allotted box into the item's own box on one axis.
  void applyAlignmentX();
  void applyAlignmentY();
};

// A sub-element and the name of the container that is to receive it. The
// name is not copied: it must outlive the record.
struct VisContainerPosition2 {
  VisContainerInterface2* subElement;
  const char* containerName;
  VisContainerPosition2(VisContainerInterface2* sub, const char* name)
      : subElement(sub), containerName(name) {}
};
