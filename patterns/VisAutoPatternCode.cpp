/*
 * Keeps vector patterns and makes instances of them that grow around their sub-elements and draw
 * themselves. A pattern is filled by onPrepare, then oriented and linked once by prepare;
 * createTrafo copies its coordinates into an instance, which stretches only its own copy. An
 * instance takes its sub-elements through setSubElement, layout grows it to their natural sizes
 * and answers its own interface, and draw reads the size, position and alignment set there. It
 * still reads shapes, steps, priorities and container names from the pattern, so the pattern must
 * outlive it.
 */
#include "patterns/VisAutoPatternCode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "patterns/VisAssert.h"
#include "tcl/tclProc.h"

#define PATTERN_ASSERT(cond) VIS_ASSERT("VisAutoPatternCode", cond)

// ----------------------------------------------------------------- VisDrawing

VisDrawing::VisDrawing() : containerNames(0, 1), optionalContainerNames(0, 1) {}

VisDrawing::VisDrawing(const VisDrawing& other)
    : containerNames(other.containerNames), optionalContainerNames(other.optionalContainerNames) {}

VisDrawing::~VisDrawing() {}

// The index counts containers in the order they were added, and the same index selects the
// container's definition and an instance's slot for the sub-element. Of two containers with one
// name the first is found.
int VisDrawing::getContainerIndex(const char* name) const {
  if (!name) return -1;
  for (int i = 0; i < containerNames.getSize(); i++)
    if (std::strcmp(containerNames[i], name) == 0) return i;
  return -1;
}

// An optional name has no container and no slot; being listed here only spares setSubElement its
// error message.
int VisDrawing::isOptionalContainer(const char* name) const {
  if (!name) return 0;
  for (int i = 0; i < optionalContainerNames.getSize(); i++)
    if (std::strcmp(optionalContainerNames[i], name) == 0) return 1;
  return 0;
}

// ----------------------------------------------------------- VisVectorDrawing

VisVectorDrawing::VisVectorDrawing() : stretchIsometrical(-1, -1), prepared(false) {}

VisVectorDrawing::~VisVectorDrawing() {
  // addShape made each options string with strdup, so it is released with free and not with
  // delete.
  for (int i = 0; i < shapes.getSize(); i++) std::free(shapes[i].options);
}

void VisVectorDrawing::onPrepare() {}

void VisVectorDrawing::addPoint(int x, int y) {
  pointsX.add(x);
  pointsY.add(y);
}

// The shape's points are the next pointCount points added after this call, since firstPoint is the
// number of points so far. Its addPoint calls must therefore follow before the next addShape.
void VisVectorDrawing::addShape(int pointCount, const char* type, const char* options) {
  VisShape s;
  s.firstPoint = pointsX.getSize();
  s.pointCount = pointCount;
  s.type = type;
  s.options = strdup(options ? options : "");
  shapes.add(s);
}

// Each interval adds two coordinates but one step and one priority, so the interval at element i
// has them at i / 2. Intervals must be added in ascending order, because linkPairs scans them from
// the low end.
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
  // xPair and yPair number the container's first coordinate pair on each axis. They can differ,
  // because a buoy alignment gives the container two pairs on that axis instead of one.
  VisContainerDef d;
  d.xPair = containerX.getSize() / 2;
  d.yPair = containerY.getSize() / 2;
  d.hAlign = horizontal.kind;
  d.vAlign = vertical.kind;
  containers.add(d);
  containerX.add(x1);
  // The buoy coordinate goes in twice, to end one pair and begin the next: x1 = 0, buoy 30 and x2
  // = 100 give (0, 30) and (30, 100), which can then be widened separately.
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
    // With the intervals (0, 10), (10, 20), (30, 40), the pair (5, 35) gets first 0 and last 4,
    // the pair (10, 20) gets 2 and 2: an interval that merely touches the pair does not count.
    int s = 0;
    while (s < n && intervals[s + 1] <= a) s += 2;
    int e = s;
    while (e < n && intervals[e] < b) e += 2;
    // A pair that overlaps no interval could never be widened, so it stops the program here, as
    // (20, 30) would between the intervals (10, 20) and (30, 40).
    int startintId2 = s, endintId2 = e;
    // The assertion reports its condition as written.
    // clang-format off
    PATTERN_ASSERT(startintId2<endintId2);
    // clang-format on
    first[k] = s;
    last[k] = e - 2;
  }
}

// Appends the least coordinate, the greatest and the pattern's origin 0. The origin is stretched
// along with the other coordinates, so layout can read the buoy from it later. An empty array does
// not disturb the result, as its minimum is the largest int and its maximum the smallest.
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
  // Each pair keeps its place in the array and its smaller coordinate stays first: (5, 30) becomes
  // (-30, -5).
  for (int k = 0; k + 1 < a.getSize(); k += 2) {
    int c1 = a[k], c2 = a[k + 1];
    a[k] = -c2;
    a[k + 1] = -c1;
  }
}

// Mirrors the arrays of one axis: the coordinates negated, the container
// pairs mirrored, the intervals reversed and negated, the steps and
// priorities reversed.
void mirrorAxis(IntArray& points, IntArray& container, IntArray& intervals, IntArray& step,
                IntArray& priority) {
  scaleValues(points, -1);
  mirrorPairs(container);
  // Negating alone would leave the intervals descending; reversing as well turns (0, 10), (20, 30)
  // into (-30, -20), (-10, 0), ascending again as linkPairs needs. Steps and priorities are
  // reversed too, so that each stays with its interval.
  reverse(intervals, true);
  reverse(step, false);
  reverse(priority, false);
}

}  // namespace

void VisVectorDrawing::mirrorX() { mirrorAxis(pointsX, containerX, intervalsX, stepX, priorityX); }

void VisVectorDrawing::mirrorY() { mirrorAxis(pointsY, containerY, intervalsY, stepY, priorityY); }

// Exchanges the blocks of the two axes without copying a value; steps and priorities go along with
// their intervals.
void VisVectorDrawing::transpose() {
  pointsX.swap(pointsY);
  containerX.swap(containerY);
  intervalsX.swap(intervalsY);
  stepX.swap(stepY);
  priorityX.swap(priorityY);
}

// Only the first call has an effect: once prepared, the drawing keeps its orientation and the
// arguments of later calls are ignored.
VisVectorDrawing* VisVectorDrawing::prepare(bool mirror, int orientation) {
  if (prepared) return this;
  onPrepare();
  // The bits tell how to reach each orientation: 4 mirrors x, 2 mirrors y, 1 then exchanges the
  // axes. Orientation 1 has the value 3, so the point (3, 1) goes to (3, -1) and then to (-1, 3).
  static const int orientationTable[4] = {0, 3, 6, 5};
  // The assertion reports its condition as written.
  // clang-format off
  PATTERN_ASSERT(0<=orientation && orientation<4);
  // clang-format on
  int t = orientationTable[orientation];
  // The mirror flag flips the x bit: mirrored orientation 2 (value 6) therefore mirrors y alone.
  if (((t & 4) != 0) != mirror) mirrorX();
  if (t & 2) mirrorY();
  if (t & 1) transpose();
  // Links and bounds come last, because mirroring reorders the intervals and transposing exchanges
  // the axes; links made earlier would point to the wrong intervals.
  linkPairs(containerX, intervalsX, firstIntervalX, lastIntervalX);
  linkPairs(containerY, intervalsY, firstIntervalY, lastIntervalY);
  addBounds(boundsX, containerX, intervalsX, pointsX);
  addBounds(boundsY, containerY, intervalsY, pointsY);
  prepared = true;
  return this;
}

void VisVectorDrawing::makeShapeValues() {
  // Starts behind the values already made, so a shape is converted to Tcl values once and then
  // shared by all instances that draw it.
  for (int i = static_cast<int>(shapeValues_.size()); i < shapes.getSize(); i++)
    shapeValues_.push_back(ShapeValues{VLString(shapes[i].type), VLList(shapes[i].options)});
}

const VLString& VisVectorDrawing::shapeType(int i) {
  PATTERN_ASSERT(0 <= i && i < shapes.getSize());
  if (i >= static_cast<int>(shapeValues_.size())) makeShapeValues();
  return shapeValues_[i].type;
}

const VLList& VisVectorDrawing::shapeOptions(int i) {
  PATTERN_ASSERT(0 <= i && i < shapes.getSize());
  if (i >= static_cast<int>(shapeValues_.size())) makeShapeValues();
  return shapeValues_[i].options;
}

const VLList& VisVectorDrawing::noOptions() {
  // The empty list is made at the first request and handed out again from then on.
  if (!noOptionsMade_) noOptions_ = VLList(Tcl_NewObj());
  noOptionsMade_ = true;
  return noOptions_;
}

VisDrawingTrafo* VisVectorDrawing::createTrafo() {
  // Without effect if the drawing is prepared already, so a caller that wants another orientation
  // calls prepare before this. The instance is made with new and passes to the caller.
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
    : ownInterface(0, 0, VLObjectPointer()), drawing(nullptr) {}

VisVectorDrawingTrafo::~VisVectorDrawingTrafo() {}

namespace {

// The five coordinate arrays of one axis, in the order of an instance's block.
constexpr int kAxisArrays = 5;
// The two kinds of list must name the arrays in the same order, since copyAxis pairs them by
// index.
typedef const IntArray* PatternAxis[kAxisArrays];
typedef IntSlice* InstanceAxis[kAxisArrays];

int valuesOf(const PatternAxis& arrays) {
  int n = 0;
  for (const IntArray* a : arrays) n += a->getSize();
  return n;
}

// Copies the arrays of one axis of the pattern side by side from `at` on,
// sets the instance's slices over the copies and answers the slice over all
// of them; `at` moves on past them.
IntSlice copyAxis(int*& at, const PatternAxis& from, const InstanceAxis& to) {
  int* first = at;
  for (int k = 0; k < kAxisArrays; k++) {
    *to[k] = IntSlice(at, from[k]->getSize());
    std::copy(from[k]->data, from[k]->data + from[k]->validSize, at);
    at += from[k]->validSize;
  }
  // The slice over all five arrays lets stretchAxis move everything on the axis in one pass.
  return IntSlice(first, static_cast<int>(at - first));
}

}  // namespace

// The ints an instance's block needs: all coordinates of both axes and one needed extent for each
// container pair. With one container without buoy, one interval per axis, four points and no
// insertion lines that is 2 + 2 + 4 + 3 = 11 for each axis and 2 extents, 24 in all. The drawing
// must be prepared, or its bounds are not counted.
int VisVectorDrawingTrafo::coordinateCount(const VisVectorDrawing& p) {
  const PatternAxis fromX = {&p.containerX, &p.intervalsX, &p.pointsX, &p.boundsX,
                             &p.insertionLinesX};
  const PatternAxis fromY = {&p.containerY, &p.intervalsY, &p.pointsY, &p.boundsY,
                             &p.insertionLinesY};
  return valuesOf(fromX) + valuesOf(fromY) + p.containerX.getSize() / 2 +
         p.containerY.getSize() / 2;
}

void VisVectorDrawingTrafo::copyFromDrawing(VisVectorDrawing* pattern) {
  const int total = coordinateCount(*pattern), containers = pattern->containers.getSize();
  // Zeroed, which is where the needed extents start.
  coordinates_.reset(total > 0 ? new int[total]() : nullptr);
  slots_.reset(containers > 0 ? new VisContainerInterface2*[containers]() : nullptr);
  copyFromDrawing(pattern, coordinates_.get(), slots_.get());
}

// Lays the instance over blocks that the caller provides and that must outlive it: coordinateCount
// ints and one slot for each container. The needed extents and the slots are not written here, so
// both must come in zeroed; a null slot means an empty container.
void VisVectorDrawingTrafo::copyFromDrawing(VisVectorDrawing* pattern, int* coordinates,
                                            VisContainerInterface2** slots) {
  drawing = pattern;
  const VisVectorDrawing& p = *pattern;
  const PatternAxis fromX = {&p.containerX, &p.intervalsX, &p.pointsX, &p.boundsX,
                             &p.insertionLinesX};
  const PatternAxis fromY = {&p.containerY, &p.intervalsY, &p.pointsY, &p.boundsY,
                             &p.insertionLinesY};
  const InstanceAxis toX = {&containerX, &intervalsX, &pointsX, &boundsX, &insertionLinesX};
  const InstanceAxis toY = {&containerY, &intervalsY, &pointsY, &boundsY, &insertionLinesY};
  const int pairsX = p.containerX.getSize() / 2, pairsY = p.containerY.getSize() / 2;
  int* at = coordinates;
  axisX = copyAxis(at, fromX, toX);
  axisY = copyAxis(at, fromY, toY);
  requiredX = IntSlice(at, pairsX);
  requiredY = IntSlice(at + pairsX, pairsY);
  interface = ArraySlice<VisContainerInterface2*>(slots, p.containers.getSize());
}

int VisVectorDrawingTrafo::containerExists(const char* containerName) {
  return drawing->getContainerIndex(containerName) != -1;
}

// Puts the sub-element into the container's slot, in place of an earlier one; null empties the
// slot. An unknown name is reported together with the names that exist, unless it is optional.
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
  // Without a slot neither layout nor draw reaches the sub-element, so this position far to the
  // left stays as it is.
  if (sub) sub->position = IntPair(-20000, 0);
}

IntPair VisVectorDrawingTrafo::getBoundsSize() const {
  return IntPair(boundsX[1] - boundsX[0], boundsY[1] - boundsY[0]);
}

namespace {

// Stretches interval i of one axis (element i of its intervals is the
// from-coordinate) by amount, or by the factor when amount is null, in all
// coordinates of that axis: its containers, intervals, points, bounds and
// insertion lines, which lie side by side in the axis's slice. Each value
// moves by itself, so one pass over the slice does what a pass over each
// array did. The interval and its step are read before any value changes.
void stretchAxis(VisVectorDrawingTrafo& t, bool vertical, int i, const int* amount, double factor) {
  const IntSlice& intervals = vertical ? t.intervalsY : t.intervalsX;
  const int from = intervals[i], to = intervals[i + 1];
  const int step = (vertical ? t.drawing->stepY : t.drawing->stepX)[i / 2];
  IntSlice& axis = vertical ? t.axisY : t.axisX;
  stretchCoordinates(axis.data, axis.validSize, from, to,
                     amount ? *amount : stretchAmount(from, to, factor), step);
}

}  // namespace

void VisVectorDrawingTrafo::stretchX(int i, double factor) {
  stretchAxis(*this, false, i, nullptr, factor);
}

void VisVectorDrawingTrafo::stretchY(int i, double factor) {
  stretchAxis(*this, true, i, nullptr, factor);
}

void VisVectorDrawingTrafo::stretchXBy(int i, int amount) {
  stretchAxis(*this, false, i, &amount, 0);
}

void VisVectorDrawingTrafo::stretchYBy(int i, int amount) {
  stretchAxis(*this, true, i, &amount, 0);
}

// Grows an interval by an amount and, if it is the isometric one, its partner on the other axis by
// the same factor: 25 more on a length of 50 is the factor 1.5, so a partner of length 20 grows by
// 10. The interval must not be empty, as its length is the divisor.
void VisVectorDrawingTrafo::stretchIntervalX(int i, int amount) {
  double factor = static_cast<double>(amount) / (intervalsX[i + 1] - intervalsX[i]) + 1;
  stretchX(i, factor);
  // The default of -1 gives -2 here, which matches no interval. The partner is stretched through
  // stretchY, not stretchIntervalY, which would stretch this interval in return without end.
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

// Turns the natural sizes of the sub-elements into the extents that stretchToFit must provide, so
// those sizes and buoys must be set before. Empty slots leave their extents untouched.
void VisVectorDrawingTrafo::collectSubElementSizes() {
  for (int c = 0; c < interface.getSize(); c++) {
    VisContainerInterface2* s = interface[c];
    if (!s) continue;
    const VisContainerDef& d = drawing->containers[c];
    s->alignment = IntPair(d.hAlign, d.vAlign);
    // A buoy splits the need over the container's two pairs: natural width 100 with the buoy at 30
    // needs 30 before it and 70 after it.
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
  // References to the instance's own slices: what grow changes is seen at once by the rest of fit.
  IntSlice& coords;
  IntSlice& intervals;
  const IntSlice& required;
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

  // Widens the pairs that are too narrow, one after the other. Each pair is measured only when its
  // turn comes, so growth made for an earlier pair counts for it.
  void fit() {
    for (int k = 0; k < required.getSize(); k++) {
      int a = coords[2 * k], b = coords[2 * k + 1];
      int available = b - a;
      int need = required[k];
      if (need <= available) continue;
      int s = first[k], e = last[k];
      // Only the intervals of the highest priority in the pair's range grow. Priorities must not
      // be negative: top starts at 0, and the two loops below run until they meet an interval that
      // has it.
      int top = 0;
      for (int j = s; j <= e; j += 2) top = std::max(top, priority[j / 2]);
      while (priority[s / 2] != top) s += 2;
      while (priority[e / 2] != top) e -= 2;
      // Counts what lies between the trimmed ends with a lower priority. The priorities 1, 2, 1,
      // 2, 1 are trimmed to the second to fourth interval, and one of these does not grow.
      int lower = 0;
      for (int j = s; j <= e; j += 2)
        if (priority[j / 2] != top) lower++;
      // The parts of the outer intervals that stick out beyond the pair; they grow too, but give
      // the pair nothing.
      int head = std::max(0, a - intervals[s]);
      int tail = std::max(0, intervals[e + 1] - b);
      double shortfall = need - available;
      if (s == e) {
        // The share of the interval's growth that the pair receives. For the interval 0 to 100 and
        // the pair 10 to 90 it is 0.8, so a shortfall of 40 needs a growth of 50. An empty
        // interval gives 0 / 0, and the negated test below catches that NaN too.
        double f = 1 - static_cast<double>(head + tail) / (intervals[s + 1] - intervals[s]);
        // A pair of no extent inside its interval cannot be widened by
        // stretching: it keeps its size.
        if (!(f > 0)) continue;
        grow(s, roundToInt(shortfall / f));
      } else {
        double f1 = 1 - static_cast<double>(head) / (intervals[s + 1] - intervals[s]);
        double f2 = 1 - static_cast<double>(tail) / (intervals[e + 1] - intervals[e]);
        int inner = (e - s - 2) / 2 - lower;
        // The outer intervals grow by f1 * u and f2 * u, of which the pair receives the shares f1
        // and f2 again, hence the squares; each inner one adds a whole u. For the intervals 0-10,
        // 10-20, 20-30 and the pair 5 to 30 the weight is 0.25 + 1 + 1; a shortfall of 9 gives u =
        // 4, growths of 2, 4, 4 and a gain of 1 + 4 + 4.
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

// The x axis goes first. An isometric pair of intervals can make either pass enlarge the other
// axis as well, but containers already fitted do not shrink by it.
void VisVectorDrawingTrafo::stretchToFit() {
  Axis{containerX,         intervalsX, requiredX, drawing->firstIntervalX, drawing->lastIntervalX,
       drawing->priorityX, this,       false}
      .fit();
  Axis{containerY,         intervalsY, requiredY, drawing->firstIntervalY, drawing->lastIntervalY,
       drawing->priorityY, this,       true}
      .fit();
}

// Sizes are collected before the stretch and the bounds read after it. The answer points into this
// instance and is valid as long as the instance; the caller sets size, position and alignment in
// it before draw. Coordinates are not reset, so another call starts from the extent already
// reached.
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
void fillAxis(const IntSlice& intervals, const IntSlice& bounds, const IntArray& priority,
              int allotted, Stretch stretch) {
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
  // What the growing intervals must fill together, the fixed rest taken off: natural 100 with
  // growing lengths 30 and 10, allotted 140, leaves 140 - 60 = 80, so the factor is 2.
  int remaining = allotted - (natural - total);
  for (int j = 0; j < n; j++) {
    if (priority[j] != top) continue;
    // Computed anew for each interval from what is left, so that the rounding of one stretch is
    // made up by the intervals after it.
    double factor = static_cast<double>(remaining) / total;
    total -= intervals[2 * j + 1] - intervals[2 * j];
    stretch(2 * j, factor);
    // Reads the length after the stretch, since the slice shows the instance's live coordinates.
    remaining -= intervals[2 * j + 1] - intervals[2 * j];
  }
}

}  // namespace

// Stretches the instance's coordinates in place where the alignment is fill, creates the shapes
// and insertion lines and then places the sub-elements. The isometric coupling plays no part here,
// as stretchX and stretchY are called directly.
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

  // Moves the lower bound to the allotted position: with the bound at -10 and the position 100, dx
  // is 110, and the pattern's origin, if not shifted by stretching, lands at 110.
  const int dx = ownInterface.position.x - boundsX[0];
  const int dy = ownInterface.position.y - boundsY[0];

  for (int i = 0; i < drawing->shapes.getSize(); i++) {
    const VisShape& shape = drawing->shapes[i];
    VLPointArray points;
    for (int k = 0; k < shape.pointCount; k++)
      points.append(pointsX[shape.firstPoint + k] + dx, pointsY[shape.firstPoint + k] + dy);
    // Copies of the pattern's values: each object has a second reference
    // while it is handed on, so no one may change it in place.
    VLString type(drawing->shapeType(i));
    VLList options(drawing->shapeOptions(i));
    VLList none(drawing->noOptions());
    tclProc::vlDraw::createObject(object, type, points, options, none);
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
    // Line i runs between elements 2 * i and 2 * i + 1 of the insertion arrays, which were
    // stretched with the rest of the axis.
    VLPoint from(insertionLinesX[2 * i] + dx, insertionLinesY[2 * i] + dy);
    VLPoint to(insertionLinesX[2 * i + 1] + dx, insertionLinesY[2 * i + 1] + dy);
    // A line of a named container is anchored at the successor of the element in that container, a
    // line without a name at the first of the insertion relation.
    VLObjectPointer anchor = name ? tclProc::c::getSuccessor(source) : tclProc::c::getFirst(source);
    tclProc::vlDraw::createInsertionLineBetween(anchor, from, to);
  }

  // Hands each sub-element its place, so a nested drawing whose interface sits in a slot must be
  // drawn after this one.
  for (int c = 0; c < interface.getSize(); c++) {
    VisContainerInterface2* s = interface[c];
    if (!s) continue;
    const VisContainerDef& d = drawing->containers[c];
    int x0 = containerX[2 * d.xPair], y0 = containerY[2 * d.yPair];
    // With a buoy the container has four coordinates on the axis and ends at the fourth: (0, 30),
    // (30, 100) gives the start 0, the end 100 and the allocated buoy 30.
    int xEnd = containerX[2 * d.xPair + (d.hAlign == VisAlignBuoy ? 3 : 1)];
    int yEnd = containerY[2 * d.yPair + (d.vAlign == VisAlignBuoy ? 3 : 1)];
    s->position = IntPair(x0 + dx, y0 + dy);
    s->size = IntPair(xEnd - x0, yEnd - y0);
    // Without a buoy the second coordinate is the container's end, so the allocated buoy equals
    // its size.
    s->allocatedBuoy = IntPair(containerX[2 * d.xPair + 1] - x0, containerY[2 * d.yPair + 1] - y0);
    s->alignment = IntPair(d.hAlign, d.vAlign);
  }
}
