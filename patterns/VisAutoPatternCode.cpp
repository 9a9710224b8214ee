#include "patterns/VisAutoPatternCode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "patterns/VisAssert.h"
#include "shell/tclProc.h"

#define PATTERN_ASSERT(cond) VIS_ASSERT("VisAutoPatternCode", cond)

// ----------------------------------------------------------------- VisDrawing

VisDrawing::VisDrawing() : containerNames(0, 1), optionalContainerNames(0, 1) {}

VisDrawing::VisDrawing(const VisDrawing& other)
    : containerNames(other.containerNames), optionalContainerNames(other.optionalContainerNames) {}

VisDrawing::~VisDrawing() {}

int VisDrawing::getContainerIndex(const char* name) const {
  if (!name) return -1;
  for (int i = 0; i < containerNames.getSize(); i++)
    if (std::strcmp(containerNames[i], name) == 0) return i;
  return -1;
}

int VisDrawing::isOptionalContainer(const char* name) const {
  if (!name) return 0;
  for (int i = 0; i < optionalContainerNames.getSize(); i++)
    if (std::strcmp(optionalContainerNames[i], name) == 0) return 1;
  return 0;
}

// ----------------------------------------------------------- VisVectorDrawing

VisVectorDrawing::VisVectorDrawing() : stretchIsometrical(-1, -1), prepared(false) {}

VisVectorDrawing::~VisVectorDrawing() {
  for (int i = 0; i < shapes.getSize(); i++) std::free(shapes[i].options);
}

void VisVectorDrawing::onPrepare() {}

void VisVectorDrawing::addPoint(int x, int y) {
  pointsX.add(x);
  pointsY.add(y);
}

void VisVectorDrawing::addShape(int pointCount, const char* type, const char* options) {
  VisShape s;
  s.firstPoint = pointsX.getSize();
  s.pointCount = pointCount;
  s.type = type;
  s.options = strdup(options ? options : "");
  shapes.add(s);
}

void VisVectorDrawing::addStretchX(int from, int to, int priority, int step) {
  intervalsX.add(from);
  intervalsX.add(to);
  stepX.add(step);
  priorityX.add(priority);
}

void VisVectorDrawing::addStretchY(int from, int to, int priority, int step) {
  intervalsY.add(from);
  intervalsY.add(to);
  stepY.add(step);
  priorityY.add(priority);
}

void VisVectorDrawing::addContainer(const char* name, int x1, int y1, int x2, int y2,
                                    VisAlignment horizontal, VisAlignment vertical) {
  VisContainerDef d;
  d.xPair = containerX.getSize() / 2;
  d.yPair = containerY.getSize() / 2;
  d.hAlign = horizontal.kind;
  d.vAlign = vertical.kind;
  containers.add(d);
  containerX.add(x1);
  if (horizontal.kind == VisAlignBuoy) {
    containerX.add(horizontal.parameter);
    containerX.add(horizontal.parameter);
  }
  containerX.add(x2);
  containerY.add(y1);
  if (vertical.kind == VisAlignBuoy) {
    containerY.add(vertical.parameter);
    containerY.add(vertical.parameter);
  }
  containerY.add(y2);
  containerNames.add(name);
}

void VisVectorDrawing::addOptionalContainer(const char* name) { optionalContainerNames.add(name); }

namespace {

// Links every coordinate pair of one axis to the first and the last stretch
// interval that overlaps the open range between its two coordinates.
void linkPairs(const IntArray& coords, const IntArray& intervals, IntArray& first, IntArray& last) {
  int pairs = coords.getSize() / 2;
  first.setSize(pairs);
  last.setSize(pairs);
  const int n = intervals.getSize();
  for (int k = 0; k < pairs; k++) {
    int a = coords[2 * k], b = coords[2 * k + 1];
    int s = 0;
    while (s < n && intervals[s + 1] <= a) s += 2;
    int e = s;
    while (e < n && intervals[e] < b) e += 2;
    int startintId2 = s, endintId2 = e;
    // The assertion reports its condition as written.
    // clang-format off
    PATTERN_ASSERT(startintId2<endintId2);
    // clang-format on
    first[k] = s;
    last[k] = e - 2;
  }
}

void addBounds(IntArray& bounds, const IntArray& c, const IntArray& i, const IntArray& p) {
  bounds.add(std::min(std::min(minValue(c), minValue(i)), minValue(p)));
  bounds.add(std::max(std::max(maxValue(c), maxValue(i)), maxValue(p)));
  bounds.add(0);
}

// Reverses an array in place, negating every value when negate is set.
void reverse(IntArray& a, bool negate) {
  int n = a.getSize();
  for (int j = 0; j < n / 2; j++) std::swap(a[j], a[n - 1 - j]);
  if (negate) scaleValues(a, -1);
}

// (c1, c2) pairs become (-c2, -c1).
void mirrorPairs(IntArray& a) {
  for (int k = 0; k + 1 < a.getSize(); k += 2) {
    int c1 = a[k], c2 = a[k + 1];
    a[k] = -c2;
    a[k + 1] = -c1;
  }
}

}  // namespace

void VisVectorDrawing::mirrorX() {
  scaleValues(pointsX, -1);
  mirrorPairs(containerX);
  reverse(intervalsX, true);
  reverse(stepX, false);
  reverse(priorityX, false);
}

void VisVectorDrawing::mirrorY() {
  scaleValues(pointsY, -1);
  mirrorPairs(containerY);
  reverse(intervalsY, true);
  reverse(stepY, false);
  reverse(priorityY, false);
}

void VisVectorDrawing::transpose() {
  pointsX.swap(pointsY);
  containerX.swap(containerY);
  intervalsX.swap(intervalsY);
  stepX.swap(stepY);
  priorityX.swap(priorityY);
}

VisVectorDrawing* VisVectorDrawing::prepare(bool mirror, int orientation) {
  if (prepared) return this;
  onPrepare();
  static const int orientationTable[4] = {0, 3, 6, 5};
  // The assertion reports its condition as written.
  // clang-format off
  PATTERN_ASSERT(0<=orientation && orientation<4);
  // clang-format on
  int t = orientationTable[orientation];
  if (((t & 4) != 0) != mirror) mirrorX();
  if (t & 2) mirrorY();
  if (t & 1) transpose();
  linkPairs(containerX, intervalsX, firstIntervalX, lastIntervalX);
  linkPairs(containerY, intervalsY, firstIntervalY, lastIntervalY);
  addBounds(boundsX, containerX, intervalsX, pointsX);
  addBounds(boundsY, containerY, intervalsY, pointsY);
  prepared = true;
  return this;
}

VisDrawingTrafo* VisVectorDrawing::createTrafo() {
  prepare(false, 0);
  VisVectorDrawingTrafo* trafo = new VisVectorDrawingTrafo();
  trafo->copyFromDrawing(this);
  return trafo;
}

// ------------------------------------------------------------ VisDrawingTrafo

VisDrawingTrafo::VisDrawingTrafo() {}

VisDrawingTrafo::VisDrawingTrafo(const VisDrawingTrafo& other)
    : object(other.object), insertionRelation(other.insertionRelation) {}

VisDrawingTrafo::~VisDrawingTrafo() {}

void VisDrawingTrafo::setSubElements(VisContainerPosition2PtrList list) {
  for (; list; list = TailVisContainerPosition2PtrList(list)) {
    VisContainerPosition2* pos = HeadVisContainerPosition2PtrList(list);
    if (pos) setSubElement(pos->subElement, pos->containerName);
  }
}

// ------------------------------------------------------ VisVectorDrawingTrafo

VisVectorDrawingTrafo::VisVectorDrawingTrafo()
    : ownInterface(0, 0, VLObjectPointer()), interface(0, 1), drawing(nullptr) {}

VisVectorDrawingTrafo::~VisVectorDrawingTrafo() {}

void VisVectorDrawingTrafo::copyFromDrawing(VisVectorDrawing* pattern) {
  drawing = pattern;
  containerX = pattern->containerX;
  containerY = pattern->containerY;
  intervalsX = pattern->intervalsX;
  intervalsY = pattern->intervalsY;
  pointsX = pattern->pointsX;
  pointsY = pattern->pointsY;
  boundsX = pattern->boundsX;
  boundsY = pattern->boundsY;
  insertionLinesX = pattern->insertionLinesX;
  insertionLinesY = pattern->insertionLinesY;
  requiredX.setSize(containerX.getSize() / 2);
  for (int k = 0; k < requiredX.getSize(); k++) requiredX[k] = 0;
  requiredY.setSize(containerY.getSize() / 2);
  for (int k = 0; k < requiredY.getSize(); k++) requiredY[k] = 0;
  interface.setSize(pattern->containers.getSize());
  for (int c = 0; c < interface.getSize(); c++) interface[c] = nullptr;
}

int VisVectorDrawingTrafo::containerExists(const char* containerName) {
  return drawing->getContainerIndex(containerName) != -1;
}

void VisVectorDrawingTrafo::setSubElement(VisContainerInterface2* sub, const char* name) {
  int posId = drawing->getContainerIndex(name);
  if (posId >= 0) {
    PATTERN_ASSERT(posId < interface.getSize());
    interface[posId] = sub;
    return;
  }
  if (!drawing->isOptionalContainer(name)) {
    tclProc::log::error(
        VLString("VisVectorDrawingTrafo::setSubElement: Container nicht gefunden "
                 "VisAutoPatternCode"));
    std::printf("Container \"%s\" nicht gefunden! Vorhanden sind:\n", name ? name : "");
    for (int i = 0; i < drawing->containerNames.getSize(); i++)
      std::printf("%s\n", drawing->containerNames[i]);
    std::fflush(stdout);
  }
  if (sub) sub->position = IntPair(-20000, 0);
}

IntPair VisVectorDrawingTrafo::getBoundsSize() const {
  return IntPair(boundsX[1] - boundsX[0], boundsY[1] - boundsY[0]);
}

namespace {

// Stretches interval i of one axis (element i of its intervals is the
// from-coordinate) in the five coordinate arrays of that axis, in the order
// containers, intervals, points, bounds, insertion lines. The interval and its
// step are read before any array changes.
template <class Stretch>
void stretchAxisArrays(VisVectorDrawingTrafo& t, bool vertical, int i, Stretch stretch) {
  IntArray& intervals = vertical ? t.intervalsY : t.intervalsX;
  const int from = intervals[i], to = intervals[i + 1];
  const int step = (vertical ? t.drawing->stepY : t.drawing->stepX)[i / 2];
  IntArray* const arrays[5] = {
      vertical ? &t.containerY : &t.containerX, &intervals, vertical ? &t.pointsY : &t.pointsX,
      vertical ? &t.boundsY : &t.boundsX, vertical ? &t.insertionLinesY : &t.insertionLinesX};
  for (IntArray* array : arrays) stretch(*array, from, to, step);
}

}  // namespace

void VisVectorDrawingTrafo::stretchX(int i, double factor) {
  stretchAxisArrays(*this, false, i, [factor](IntArray& a, int from, int to, int step) {
    stretchCoordinatesByFactor(a, from, to, factor, step);
  });
}

void VisVectorDrawingTrafo::stretchY(int i, double factor) {
  stretchAxisArrays(*this, true, i, [factor](IntArray& a, int from, int to, int step) {
    stretchCoordinatesByFactor(a, from, to, factor, step);
  });
}

void VisVectorDrawingTrafo::stretchXBy(int i, int amount) {
  stretchAxisArrays(*this, false, i, [amount](IntArray& a, int from, int to, int step) {
    stretchCoordinates(a, from, to, amount, step);
  });
}

void VisVectorDrawingTrafo::stretchYBy(int i, int amount) {
  stretchAxisArrays(*this, true, i, [amount](IntArray& a, int from, int to, int step) {
    stretchCoordinates(a, from, to, amount, step);
  });
}

void VisVectorDrawingTrafo::stretchIntervalX(int i, int amount) {
  double factor = static_cast<double>(amount) / (intervalsX[i + 1] - intervalsX[i]) + 1;
  stretchX(i, factor);
  if (i == 2 * drawing->stretchIsometrical.x) {
    // The assertion reports its condition as written.
    // clang-format off
    PATTERN_ASSERT(drawing->stretchIsometrical.y>=0);
    // clang-format on
    stretchY(2 * drawing->stretchIsometrical.y, factor);
  }
}

void VisVectorDrawingTrafo::stretchIntervalY(int i, int amount) {
  double factor = static_cast<double>(amount) / (intervalsY[i + 1] - intervalsY[i]) + 1;
  stretchY(i, factor);
  if (i == 2 * drawing->stretchIsometrical.y) {
    // The assertion reports its condition as written.
    // clang-format off
    PATTERN_ASSERT(drawing->stretchIsometrical.x>=0);
    // clang-format on
    stretchX(2 * drawing->stretchIsometrical.x, factor);
  }
}

void VisVectorDrawingTrafo::collectSubElementSizes() {
  for (int c = 0; c < interface.getSize(); c++) {
    VisContainerInterface2* s = interface[c];
    if (!s) continue;
    const VisContainerDef& d = drawing->containers[c];
    s->alignment = IntPair(d.hAlign, d.vAlign);
    if (d.hAlign == VisAlignBuoy) {
      requiredX[d.xPair] = s->buoy.x;
      requiredX[d.xPair + 1] = s->naturalSize.x - s->buoy.x;
    } else {
      requiredX[d.xPair] = s->naturalSize.x;
    }
    if (d.vAlign == VisAlignBuoy) {
      requiredY[d.yPair] = s->buoy.y;
      requiredY[d.yPair + 1] = s->naturalSize.y - s->buoy.y;
    } else {
      requiredY[d.yPair] = s->naturalSize.y;
    }
  }
}

namespace {

// The axis-independent part of stretchToFit: the instance's coordinates of
// one axis, the pattern's links and priorities, and how to grow an interval.
struct Axis {
  IntArray& coords;
  IntArray& intervals;
  const IntArray& required;
  const IntArray& first;
  const IntArray& last;
  const IntArray& priority;
  VisVectorDrawingTrafo* trafo;
  bool vertical;

  void grow(int i, int amount) {
    if (vertical)
      trafo->stretchIntervalY(i, amount);
    else
      trafo->stretchIntervalX(i, amount);
  }

  void fit() {
    for (int k = 0; k < required.getSize(); k++) {
      int a = coords[2 * k], b = coords[2 * k + 1];
      int available = b - a;
      int need = required[k];
      if (need <= available) continue;
      int s = first[k], e = last[k];
      int top = 0;
      for (int j = s; j <= e; j += 2) top = std::max(top, priority[j / 2]);
      while (priority[s / 2] != top) s += 2;
      while (priority[e / 2] != top) e -= 2;
      int lower = 0;
      for (int j = s; j <= e; j += 2)
        if (priority[j / 2] != top) lower++;
      int head = std::max(0, a - intervals[s]);
      int tail = std::max(0, intervals[e + 1] - b);
      double shortfall = need - available;
      if (s == e) {
        double f = 1 - static_cast<double>(head + tail) / (intervals[s + 1] - intervals[s]);
        // A pair of no extent inside its interval cannot be widened by
        // stretching: it keeps its size.
        if (!(f > 0)) continue;
        grow(s, roundToInt(shortfall / f));
      } else {
        double f1 = 1 - static_cast<double>(head) / (intervals[s + 1] - intervals[s]);
        double f2 = 1 - static_cast<double>(tail) / (intervals[e + 1] - intervals[e]);
        int inner = (e - s - 2) / 2 - lower;
        double weight = f1 * f1 + f2 * f2 + inner;
        if (!(weight > 0)) continue;
        double u = shortfall / weight;
        grow(s, roundToInt(f1 * u));
        for (int j = s + 2; j < e; j += 2)
          if (priority[j / 2] == top) grow(j, roundToInt(u));
        grow(e, roundToInt(f2 * u));
      }
    }
  }
};

}  // namespace

void VisVectorDrawingTrafo::stretchToFit() {
  Axis{containerX,         intervalsX, requiredX, drawing->firstIntervalX, drawing->lastIntervalX,
       drawing->priorityX, this,       false}
      .fit();
  Axis{containerY,         intervalsY, requiredY, drawing->firstIntervalY, drawing->lastIntervalY,
       drawing->priorityY, this,       true}
      .fit();
}

VisContainerInterface2* VisVectorDrawingTrafo::layout() {
  collectSubElementSizes();
  stretchToFit();
  ownInterface.naturalSize = getBoundsSize();
  ownInterface.buoy = IntPair(boundsX[2] - boundsX[0], boundsY[2] - boundsY[0]);
  ownInterface.object = object;
  return &ownInterface;
}

namespace {

// Spreads the allotted extent over the intervals of top priority of one axis.
// A drawing allotted less than its natural extent keeps the natural extent.
template <class Stretch>
void fillAxis(IntArray& intervals, IntArray& bounds, const IntArray& priority, int allotted,
              Stretch stretch) {
  const int n = intervals.getSize() / 2;
  if (n == 0) return;
  int natural = bounds[1] - bounds[0];
  if (allotted < natural) return;
  int top = 0;
  for (int j = 0; j < n; j++) top = std::max(top, priority[j]);
  int total = 0;
  for (int j = 0; j < n; j++)
    if (priority[j] == top) total += intervals[2 * j + 1] - intervals[2 * j];
  if (total <= 0) return;
  int remaining = allotted - (natural - total);
  for (int j = 0; j < n; j++) {
    if (priority[j] != top) continue;
    double factor = static_cast<double>(remaining) / total;
    total -= intervals[2 * j + 1] - intervals[2 * j];
    stretch(2 * j, factor);
    remaining -= intervals[2 * j + 1] - intervals[2 * j];
  }
}

}  // namespace

void VisVectorDrawingTrafo::draw(int, VLObjectPointer) {
  if (ownInterface.alignment.x == VisAlignFill)
    fillAxis(intervalsX, boundsX, drawing->priorityX, ownInterface.size.x,
             [this](int i, double f) { stretchX(i, f); });
  else
    ownInterface.applyAlignmentX();
  if (ownInterface.alignment.y == VisAlignFill)
    fillAxis(intervalsY, boundsY, drawing->priorityY, ownInterface.size.y,
             [this](int i, double f) { stretchY(i, f); });
  else
    ownInterface.applyAlignmentY();

  const int dx = ownInterface.position.x - boundsX[0];
  const int dy = ownInterface.position.y - boundsY[0];

  for (int i = 0; i < drawing->shapes.getSize(); i++) {
    const VisShape& shape = drawing->shapes[i];
    VLPointArray points;
    for (int k = 0; k < shape.pointCount; k++)
      points.append(pointsX[shape.firstPoint + k] + dx, pointsY[shape.firstPoint + k] + dy);
    tclProc::vlDraw::createObject(object, VLString(shape.type), points, VLList(shape.options),
                                  VLList());
  }

  for (int i = 0; i < drawing->insertionLineContainers.getSize(); i++) {
    const char* name = drawing->insertionLineContainers[i];
    VLObjectPointer source = insertionRelation;
    if (name) {
      int id = drawing->getContainerIndex(name);
      // The assertion reports its condition as written.
      // clang-format off
      PATTERN_ASSERT(id>=0);
      // clang-format on
      if (interface[id]) source = interface[id]->object;
    }
    VLPoint from(insertionLinesX[2 * i] + dx, insertionLinesY[2 * i] + dy);
    VLPoint to(insertionLinesX[2 * i + 1] + dx, insertionLinesY[2 * i + 1] + dy);
    VLObjectPointer anchor = name ? tclProc::c::getSuccessor(source) : tclProc::c::getFirst(source);
    tclProc::vlDraw::createInsertionLineBetween(anchor, from, to);
  }

  for (int c = 0; c < interface.getSize(); c++) {
    VisContainerInterface2* s = interface[c];
    if (!s) continue;
    const VisContainerDef& d = drawing->containers[c];
    int x0 = containerX[2 * d.xPair], y0 = containerY[2 * d.yPair];
    int xEnd = containerX[2 * d.xPair + (d.hAlign == VisAlignBuoy ? 3 : 1)];
    int yEnd = containerY[2 * d.yPair + (d.vAlign == VisAlignBuoy ? 3 : 1)];
    s->position = IntPair(x0 + dx, y0 + dy);
    s->size = IntPair(xEnd - x0, yEnd - y0);
    s->allocatedBuoy = IntPair(containerX[2 * d.xPair + 1] - x0, containerY[2 * d.yPair + 1] - y0);
    s->alignment = IntPair(d.hAlign, d.vAlign);
  }
}
