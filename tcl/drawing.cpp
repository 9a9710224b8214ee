// Drawing routines built from several script calls.
#include "tcl/drawing.h"

#include "tcl/keptWord.h"
#include "tcl/tclProc.h"

#include <vector>

namespace {

// A null holder gives an empty array, so the callers can go by the count alone and need no null
// test before reading points.
VLPointArray storedPoints(const VLObjectPointer& holder) {
  if (holder.isNull()) return VLPointArray();
  return VLPointArray(tclProc::c::getValue(holder));
}

// The small loop below a region that a connection from the region to itself
// is drawn as.
VLPointArray selfLoop(const VLRegion& r) {
  // The loop hangs from the middle of the bottom edge. With the bottom left corner at (100,50) and
  // a width of 40, cx is 120 and the points are (110,50), (100,70), (140,70) and (130,50). The
  // half width is an integer division.
  int cx = r.bottomLeft().x() + r.size().x() / 2;
  int b = r.bottomLeft().y();
  VLPointArray points;
  points.append(cx - 10, b);
  points.append(cx - 20, b + 20);
  points.append(cx + 20, b + 20);
  points.append(cx + 10, b);
  return points;
}

// The second option list of a connection: its look while selected. The
// colour is asked for at every line; the list is made again only when the
// answer is another object than the one the kept list was made with (that
// one is held, so no other object can take its place).
VLList selectedLook() {
  static VLValue lookColour;
  static VLList look;
  // False until the first list is made, because before that lookColour holds no answer to compare
  // with. Afterwards look and lookColour must change together, or the test would vouch for a list
  // made with another colour.
  static bool made = false;
  VLValue colour = tclProc::vlDraw::getCfg(VLKEPT("selectionColor"));
  // An answer always holds an object (the interpreter's result).
  if (!made || colour.getTclObj() != lookColour.getTclObj()) {
    look = buildList(VLKEPT("-width"), VLKEPT("2"), VLKEPT("-fill"), colour);
    lookColour = colour;
    made = true;
  }
  return look;
}

VLPoint midpoint(const VLPoint& a, const VLPoint& b) { return regionFromCorners(a, b).center(); }

// Puts a handle on a point that the holder stores. The index is the point's position in the stored
// list, counted from 0, not its position in the drawn line. The offset goes into the command
// because the handle sits at the drawn place while the holder keeps the point without the offset.
void vertexHandle(const VLObjectPointer& holder, const VLPoint& at, const VLPoint& offset,
                  int index) {
  VLList command = buildList(VLValue("vlDraw::attrRepositionFkt_adjustIntermediate"), offset,
                             holder, VLInt(index));
  VLList options = buildList(
      VLValue("-onDoubleClick"),
      buildList(VLValue("vlDraw::onDoubleClick_removeIntermediate"), holder, VLInt(index)));
  tclProc::vlDraw::createAttrReposition(holder, at.regionAround(3), command, options);
}

// Puts a handle on the middle of a segment. The caller names the script callback and so decides
// what the index counts.
void edgeHandle(const char* callback, const VLObjectPointer& holder, const VLPoint& at,
                const VLPoint& offset, int index) {
  VLList command = buildList(VLValue(callback), offset, holder, VLInt(index));
  tclProc::vlDraw::createAttrReposition(holder, at.regionAround(2), command, VLList());
}

}  // namespace

VLPointArray drawConnectionLine(const VLObjectPointer& element, const VLRegion& from,
                                const VLRegion& to, const VLList& options, const VLPoint& offset,
                                const VLObjectPointer& holder) {
  VLPointArray stored = storedPoints(holder);
  // Equal regions have the same centre, which leaves no direction to aim the ends in. The loop is
  // drawn instead, and stored points are not used for it.
  bool loop = from.equals(to);
  VLPointArray points;
  if (loop) {
    points = selfLoop(from);
  } else {
    VLPoint c1 = from.center();
    VLPoint c2 = to.center();
    int n = stored.count();
    // The ends aim at the first and last intermediate point as drawn.
    VLPoint aim1 = n > 0 ? stored.first().plus(offset) : c2;
    VLPoint aim2 = n > 0 ? stored.last().plus(offset) : c1;
    // borderPointTowards is given a direction from the region's centre, not a target point: centre
    // (50,50) and aim (150,50) give (100,0).
    points.append(from.borderPointTowards(aim1.minus(c1)));
    for (int i = 0; i < n; ++i) points.append(stored.getPoint(i).plus(offset));
    points.append(to.borderPointTowards(aim2.minus(c2)));
  }
  tclProc::vlDraw::createObject(element, "line", points, options, selectedLook());
  // The loop's points are computed and not stored in the holder, so there is nothing a handle on
  // them could edit.
  if (!holder.isNull() && !loop) {
    int n = points.count();
    // The first and last drawn points are border points that the holder does not keep, so drawn
    // point i is stored point i - 1. Two stored points give four drawn ones, with vertex handles
    // at 1 and 2 for stored points 0 and 1. The edge loop below passes i itself: a point put on
    // segment i would come at position i of the stored list.
    for (int i = 1; i <= n - 2; ++i) vertexHandle(holder, points.getPoint(i), offset, i - 1);
    for (int i = 0; i <= n - 2; ++i)
      edgeHandle("vlDraw::attrRepositionFkt_addIntermediate", holder,
                 midpoint(points.getPoint(i), points.getPoint(i + 1)), offset, i);
  }
  return points;
}

VLPointArray drawConnectionPolygon(const VLObjectPointer& element, const VLObjectPointer& holder,
                                   const VLList& options, const VLPoint& offset) {
  VLPointArray points = storedPoints(holder).moved(offset);
  tclProc::vlDraw::createObject(element, "polygon", points, options);
  int n = points.count();
  for (int i = 0; i < n; ++i) vertexHandle(holder, points.getPoint(i), offset, i);
  // The modulo joins the last corner to the first. With three corners, edge 2 runs from corner 2
  // to corner 0 and passes index 3, the position after the last stored point. Without corners the
  // loop body is not reached, so n is never a zero divisor.
  for (int i = 0; i < n; ++i)
    edgeHandle("vlDraw::attrRepositionFkt_addIntermediate", holder,
               midpoint(points.getPoint(i), points.getPoint((i + 1) % n)), offset, i + 1);
  return points;
}

VLPointArray drawPartedConnectionLine(const VLObjectPointer& element, const VLRegion& from,
                                      const VLRegion& to, const VLList& options,
                                      const VLPoint& offset, const VLObjectPointer& holder) {
  VLList words = holder.isNull() ? VLList() : VLList(tclProc::c::getValue(holder));
  VLPointArray points;
  if (from.equals(to)) {
    points = selfLoop(from);
  } else {
    VLPoint c1 = from.center();
    VLPoint c2 = to.center();
    // Both ends aim at the other region's centre, whatever bends are stored.
    VLPoint start = from.borderPointTowards(c2.minus(c1));
    VLPoint end = to.borderPointTowards(c1.minus(c2));
    bool vertical = VLString(words.element(0)) == "v";
    // The working list: the start coordinate, the stored bends, and the
    // end coordinate that closes the last bend.
    std::vector<int> w;
    w.push_back(vertical ? start.x() : start.y());
    for (int i = 1; i < words.length(); ++i) w.push_back(VLInt(words.element(i)).get());
    // Taken before the closing coordinate is added. Entries alternate between the axes, so the
    // parity of the size tells which axis comes next.
    bool even = w.size() % 2 == 0;
    if (vertical)
      w.push_back(even ? end.x() : end.y());
    else
      w.push_back(even ? end.y() : end.x());
    int len = static_cast<int>(w.size());
    points.append(start);
    // Each step turns one entry and its neighbours into corners. For "h 50" from (10,20) to
    // (100,80), w is 20, 50, 80 and the corners are (50,20) and (50,80). Without bends w is 20,
    // 100 and gives the one corner (100,20). The test of k + 1 keeps the read of w[k + 1] within
    // the list.
    for (int k = 1; k < len; k += 2) {
      if (vertical) {
        points.append(w[k - 1], w[k]);
        if (k + 1 != len) points.append(w[k + 1], w[k]);
      } else {
        points.append(w[k], w[k - 1]);
        if (k + 1 != len) points.append(w[k], w[k + 1]);
      }
    }
    points.append(end);
  }
  tclProc::vlDraw::createObject(element, "line", points, options, selectedLook());
  int n = points.count();
  // The index is that of the drawn segment, 0 being the one that leaves the first point.
  for (int i = 0; i <= n - 2; ++i)
    edgeHandle("vlDraw::attrRepositionFkt_createLinePartPoints", holder,
               midpoint(points.getPoint(i), points.getPoint(i + 1)), offset, i);
  return points;
}

void createStandardResizer(const VLObjectPointer& sizeHolder, const VLRegion& region) {
  VLList command = buildList(VLValue("vlDraw::setSizeFkt_std"), region.origin(), sizeHolder);
  tclProc::vlDraw::createResizer(sizeHolder, region, command);
}

VLInt createStandardClickableObject(const VLObjectPointer& element, const VLString& type,
                                    const VLPointArray& points, const VLList& options,
                                    const VLList& options2, const VLObjectPointer& target) {
  return tclProc::vlDraw::createClickableObject(element, type, points, options, options2, target,
                                                buildList(VLValue("vlDraw::clickFkt_std")));
}

VLInt createStandardClickableObject(const VLObjectPointer& element, const VLString& type,
                                    const VLPointArray& points, const VLList& options,
                                    const VLObjectPointer& target) {
  return tclProc::vlDraw::createClickableObject(element, type, points, options, VLList(), target,
                                                buildList(VLValue("vlDraw::clickFkt_std")));
}

// This form and the first both take six arguments and differ in the order of the last two, so the
// argument types alone choose between them.
VLInt createStandardClickableObject(const VLObjectPointer& element, const VLString& type,
                                    const VLPointArray& points, const VLList& options,
                                    const VLObjectPointer& target, const VLList& clickCommand) {
  return tclProc::vlDraw::createClickableObject(element, type, points, options, VLList(), target,
                                                clickCommand);
}

VLString fitTextToWidth(const VLString& text, const VLString& font, const VLPoint& maxSize) {
  VLPoint size = tclProc::vlDraw::measure(text, font);
  // The height is measured once, for the whole text, and is tested first: a text that is too tall
  // gives an empty value even when it is narrow enough.
  if (size.y() > maxSize.y()) return VLString();
  if (size.x() <= maxSize.x()) return text;
  // Candidates get shorter at each step, so the first that fits is the longest. Each one costs a
  // measuring call to the scripts.
  for (int n = text.length() - 1; n >= 0; --n) {
    VLString candidate(text.substring(0, n), VLString(".."));
    if (tclProc::vlDraw::measure(candidate, font).x() <= maxSize.x()) return candidate;
  }
  return VLString();
}

VLValue getAttrOrDefault(const VLObjectPointer& element, const VLString& name,
                         const VLValue& dflt) {
  VLValue value = tclProc::c::getAttr(element, name);
  // An attribute that was set to an empty value can't be told from one without a value: both give
  // the default.
  if (value.isEmpty()) return dflt;
  return value;
}

VLObjectPointer toObjectPointer(const VLObjectPointer& p) { return VLObjectPointer(p); }
