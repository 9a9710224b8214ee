/*
 * Turns the box that a parent allots into the item's own box. The parent stores position, size,
 * container buoy and alignment kinds in the record; the first getSize or getPosition then aligns
 * each axis and overwrites the allotted values with the final ones. A new allotment must therefore
 * store position, size and container buoy again.
 */
#include "patterns/VisBasicCode.h"

#include "patterns/VisAssert.h"

VisAlignment::VisAlignment(int t) : kind(t), parameter(0) {
  // The assertion reports its condition as written.
  // clang-format off
  VIS_ASSERT("VisBasicCode", t!=VisAlignBuoy);
  // clang-format on
}

VisContainerInterface::VisContainerInterface(int type)
    : placed(0), object(), position(-1, -1), interfaceType(type) {}

VisContainerInterface::VisContainerInterface(const VisContainerInterface& other)
    : placed(other.placed),
      object(other.object),
      position(other.position),
      interfaceType(other.interfaceType) {}

VisContainerInterface::~VisContainerInterface() {}

// The cast is unchecked, so interfaceType alone vouches for the class: an object built with type 2
// must really be a VisContainerInterface2.
VisContainerInterface2* VisContainerInterface::asInterface2() {
  // The assertion reports its condition as written.
  // clang-format off
  VIS_ASSERT("VisBasicCode", interfaceType==2);
  // clang-format on
  return static_cast<VisContainerInterface2*>(this);
}

VisContainerInterface2::VisContainerInterface2(int naturalWidth, int naturalHeight,
                                               VLObjectPointer obj)
    : VisContainerInterface(2),
      naturalSize(naturalWidth, naturalHeight),
      buoy(0, 0),
      size(0, 0),
      allocatedBuoy(0, 0),
      alignment(0, 0) {
  object = obj;
}

VisContainerInterface2::VisContainerInterface2(const VisContainerInterface2& other)
    : VisContainerInterface(other),
      naturalSize(other.naturalSize),
      buoy(other.buoy),
      size(other.size),
      allocatedBuoy(other.allocatedBuoy),
      alignment(other.alignment) {}

VisContainerInterface* VisContainerInterface2::placeDefault() {
  size = naturalSize;
  position = IntPair(10, 10);
  alignment = IntPair(0, 0);
  placed = 1;
  return this;
}

// These return the stored corner without aligning it, so before the first getSize or getPosition
// they may still give the corner of the allotted box.
int VisContainerInterface2::getX() { return position.x; }
int VisContainerInterface2::getY() { return position.y; }
int VisContainerInterface2::getNaturalWidth() { return naturalSize.x; }
int VisContainerInterface2::getNaturalHeight() { return naturalSize.y; }

VLPointArray* VisContainerInterface2::getRegion() {
  return new VLPointArray(position.x, position.y, position.x + size.x, position.y + size.y);
}

namespace {
// One axis of the alignment: pos and allotted are the box on that axis.
void alignAxis(int kind, int& pos, int& allotted, int natural, int& allocBuoy, int ownBuoy) {
  // With pos 10, allotted 100 and natural 40, start leaves pos at 10, center gives 40 and end
  // gives 70. An item larger than its box gets a negative shift and sticks out.
  switch (kind) {
    case VisAlignStart:
      break;
    case VisAlignCenter:
      pos += (allotted - natural) / 2;
      break;
    case VisAlignEnd:
      pos += allotted - natural;
      break;
    case VisAlignBuoy:
      pos += allocBuoy - ownBuoy;
      break;
    default:
      VIS_ASSERT("VisBasicCode", 0);
  }
  // Makes a repeated call harmless: the differences used above are now zero, so pos no longer
  // moves.
  allotted = natural;
  allocBuoy = ownBuoy;
}
}  // namespace

// Callers must rule out the kind fill first, since alignAxis has no case for it and asserts.
void VisContainerInterface2::applyAlignmentX() {
  alignAxis(alignment.x, position.x, size.x, naturalSize.x, allocatedBuoy.x, buoy.x);
}

void VisContainerInterface2::applyAlignmentY() {
  alignAxis(alignment.y, position.y, size.y, naturalSize.y, allocatedBuoy.y, buoy.y);
}

VLPoint VisContainerInterface2::getSize() {
  if (alignment.x != VisAlignFill) applyAlignmentX();
  if (alignment.y != VisAlignFill) applyAlignmentY();
  return VLPoint(size.x, size.y);
}

VLPoint VisContainerInterface2::getPosition() {
  if (alignment.x != VisAlignFill) applyAlignmentX();
  if (alignment.y != VisAlignFill) applyAlignmentY();
  return VLPoint(position.x, position.y);
}

VLPoint VisContainerInterface2::getNaturalSize() { return VLPoint(naturalSize.x, naturalSize.y); }
