// Lists, point arrays, points and regions.
#include "tcl/BasicTypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

// Copies the characters into a std::string, so a result outlives a temporary value such as
// VLList().element(0), and EXPECT_EQ compares contents, not addresses.
std::string text(const VLValue& v) { return v.getString(); }

void expectPoint(const VLPoint& p, int x, int y) {
  EXPECT_EQ(p.x(), x);
  EXPECT_EQ(p.y(), y);
}

// Takes origin and size, while the text form of a region holds two corners: origin 10, 20 with
// size 30, 40 has the text "10 20 40 60".
void expectRegion(const VLRegion& r, int ox, int oy, int w, int h) {
  expectPoint(r.origin(), ox, oy);
  expectPoint(r.size(), w, h);
}

TEST(ShellLists, AppendForms) {
  VLList l;
  l.append(3);
  l.append(2.5);
  l.append("two words");
  // An empty value still takes a place in the list and shows as {}. The two calls with a pair of
  // arguments add two elements each, so the length is 4 + 2 * 2 = 8.
  l.append(VLValue());
  l.append("-k", 7);
  l.append("-s", "v");
  EXPECT_EQ(l.length(), 8);
  EXPECT_EQ(text(l), "3 2.5 {two words} {} -k 7 -s v");
  EXPECT_STREQ(l.element(2).getString(), "two words");
  // Index 8 is one past the last element. An index outside the list, negative ones included, gives
  // an empty value and no error.
  EXPECT_EQ(text(l.element(8)), "");
  EXPECT_EQ(text(l.element(-1)), "");
  EXPECT_EQ(text(VLList().element(0)), "");
}

TEST(ShellLists, BuildConcatAndSharing) {
  VLString a("a"), c("c");
  VLList l = buildList(a, VLValue(), c);
  EXPECT_EQ(l.length(), 3);
  // Compared by object address: the list holds the very Tcl objects of a and c, not new ones with
  // the same text.
  EXPECT_EQ(l.element(0).getTclObj(), a.getTclObj());
  EXPECT_EQ(text(l.element(1)), "");
  EXPECT_EQ(l.element(2).getTclObj(), c.getTclObj());
  EXPECT_EQ(buildList().length(), 0);
  VLList twelve = buildList(VLInt(1), VLInt(2), VLInt(3), VLInt(4), VLInt(5), VLInt(6), VLInt(7),
                            VLInt(8), VLInt(9), VLInt(10), VLInt(11), VLInt(12));
  EXPECT_EQ(text(twelve), "1 2 3 4 5 6 7 8 9 10 11 12");

  VLList x("1 2"), y("3");
  VLList xy = VLList::concat(x, y);
  EXPECT_EQ(text(xy), "1 2 3");
  EXPECT_EQ(text(x), "1 2");
  // A copy shares its contents with x until one of the two is written, so the append must work on
  // an object of its own. Without that, x would read "1 2 9".
  VLList shared(x);
  shared.append(9);
  EXPECT_EQ(text(x), "1 2");
  // The source is also the target here, so the elements to add must be settled before the list
  // grows. The next append adds the whole list as one nested element: 4 + 1 = 5.
  x.appendList(x);
  EXPECT_EQ(text(x), "1 2 1 2");
  x.append(x);
  EXPECT_EQ(x.length(), 5);
}

TEST(ShellLists, MalformedListsReadEmptyAndStayUnchanged) {
  // The text has an open brace and does not parse as a list. Reads then act as on an empty list,
  // and writes are dropped instead of replacing text that could not be understood.
  VLList bad("{unbalanced");
  EXPECT_EQ(bad.length(), 0);
  bad.append(1);
  bad.appendList(VLList("2 3"));
  EXPECT_EQ(text(bad), "{unbalanced");
  EXPECT_EQ(text(bad.element(0)), "");
  // The same rule holds for a point array made from the malformed value: setPoint and remove do
  // nothing, even at index 0.
  VLPointArray pa(bad);
  EXPECT_EQ(pa.count(), 0);
  pa.setPoint(0, 1, 1);
  pa.remove(0, 1);
  EXPECT_EQ(text(pa), "{unbalanced");
}

TEST(ShellPointArrays, SetAppendRemove) {
  VLPointArray a;
  // Setting a point past the end fills the gap with zero points. Index 2 in an empty array puts
  // points 0 and 1 at 0 0 first.
  a.setPoint(2, 5, 6);
  EXPECT_EQ(text(a), "0 0 0 0 5 6");
  VLPointArray b(VLList("1 2 3 4"));
  b.setPoint(0, 7, 8);
  EXPECT_EQ(text(b), "7 8 3 4");
  b.append(9, 9);
  EXPECT_EQ(text(b), "7 8 3 4 9 9");
  b.setPoint(5, 1, 1);
  EXPECT_EQ(text(b), "7 8 3 4 9 9 0 0 0 0 1 1");
  VLPointArray three(VLList("1 1 2 2 3 3"));
  // The second argument is a number of points, not an end index, and is cut to what is there: 5
  // are asked for from index 1, but two exist and go.
  three.remove(1, 5);
  EXPECT_EQ(text(three), "1 1");
  VLPointArray keep(VLList("1 1 2 2"));
  VLPointArray other(keep);
  other.remove(0, 1);
  EXPECT_EQ(text(keep), "1 1 2 2");
  EXPECT_EQ(text(other), "2 2");
  VLPointArray none;
  // Removing from an empty array is allowed; the count is checked at the end of this test.
  none.remove(0, 2);
  // Points set in an array that keeps its coordinates: at a kept point, at
  // the next one, after a gap, beyond two points, before the first. An
  // object handed out before keeps the old contents.
  struct Case {
    int kept;  // points kept at first: (1, 2), (3, 4)
    int at;
    const char* after;
  };
  // Each row is traced by index: with one point kept and a write at 2, point 1 becomes 0 0, giving
  // "1 2 0 0 9 9". The row with index -1 expects no change at all.
  const Case cases[] = {
      {0, 0, "9 9"},         {0, 1, "0 0 9 9"},     {0, 2, "0 0 0 0 9 9"}, {1, 0, "9 9"},
      {1, 1, "1 2 9 9"},     {1, 2, "1 2 0 0 9 9"}, {2, 0, "9 9 3 4"},     {2, 1, "1 2 9 9"},
      {2, 2, "1 2 3 4 9 9"}, {2, -1, "1 2 3 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kept) + " at " + std::to_string(c.at));
    VLPointArray p = c.kept == 0   ? VLPointArray()
                     : c.kept == 1 ? VLPointArray(1, 2)
                                   : VLPointArray(1, 2, 3, 4);
    Tcl_Obj* before = p.getTclObj();
    // This reference keeps the object alive when setPoint makes p let go of it; without it,
    // reading the old text afterwards could touch freed memory.
    Tcl_IncrRefCount(before);
    std::string old = Tcl_GetString(before);
    p.setPoint(c.at, 9, 9);
    EXPECT_EQ(text(p), c.after);
    EXPECT_EQ(Tcl_GetString(before), old);
    Tcl_DecrRefCount(before);
  }
  EXPECT_EQ(none.count(), 0);
}

TEST(ShellPointArrays, Reading) {
  // A trailing single coordinate does not count as a point, so three numbers make one point.
  EXPECT_EQ(VLPointArray(VLList("1 2 3")).count(), 1);
  // Fractions are cut towards zero, so -3.9 reads as -3, not -4. The third element is not a
  // number: getX gives the caller's default, while the y of the same point still reads 4.
  VLPointArray p(VLList("12.7 -3.9 x 4"));
  expectPoint(p.getPoint(0), 12, -3);
  EXPECT_EQ(p.getX(1, 99), 99);
  EXPECT_EQ(p.getY(1, 99), 4);
  EXPECT_EQ(p.getX(5, -1), -1);
  EXPECT_EQ(VLPointArray().getX(0, 42), 42);
  expectPoint(VLPointArray().last(), 0, 0);
  expectPoint(VLPointArray(1, 2, 3, 4).last(), 3, 4);
  expectPoint(VLPointArray(1, 2, 3, 4).first(), 1, 2);
  // toText writes "0 0" for an empty array, unlike getString, which gives an empty text for a
  // value without points.
  EXPECT_EQ(VLPointArray().toText(), "0 0");
  EXPECT_EQ(VLPointArray(5, -6).toText(), "5 -6");
  EXPECT_EQ(text(VLPointArray(1, 2, 3, 4).moved(VLPoint(10, 20))), "11 22 13 24");
  // Coordinates beyond the int range or not numbers never overflow.
  VLPointArray huge(VLList("1e300 -1e300 Inf NaN"));
  // Too large values stop at the ends of the int range, while NaN has no nearest int and gives the
  // default, here 7.
  EXPECT_EQ(huge.getX(0, 0), INT_MAX);
  EXPECT_EQ(huge.getY(0, 0), INT_MIN);
  EXPECT_EQ(huge.getY(1, 7), 7);
}

TEST(ShellPoints, Arithmetic) {
  expectPoint(VLPoint(false, 1, 2), 1, 2);
  // A true flag swaps the two axes, here and in coord and plusOriented: plusOriented(true, 10, 20)
  // adds 20 to x and 10 to y, so 3, 4 becomes 23, 14.
  expectPoint(VLPoint(true, 1, 2), 2, 1);
  VLPoint p(3, 4);
  EXPECT_EQ(p.coord(true), 4);
  EXPECT_EQ(p.coord(false), 3);
  EXPECT_EQ(p.otherCoord(true), 3);
  expectPoint(p.plusOriented(true, 10, 20), 23, 14);
  expectPoint(p.plusOriented(false, 10, 20), 13, 24);
  expectPoint(p.plus(1, 1), 4, 5);
  expectPoint(p.minus(VLPoint(5, 5)), -2, -1);
  expectPoint(p.negated(), -3, -4);
  // Integer division cuts towards zero: 5 / -2 is -2 and -5 / -2 is 2. A divisor of 0 gives the
  // zero point instead of a crash.
  expectPoint(VLPoint(5, -5).dividedBy(-2), -2, 2);
  expectPoint(VLPoint(5, -5).dividedBy(0), 0, 0);
  expectPoint(p.maxWith(VLPoint(1, 9)), 3, 9);
  expectPoint(maxPoint(p, VLPoint(1, 9)), 3, 9);
  expectPoint(VLPoint(3, 4).scaledToLength(10), 6, 8);
  expectPoint(VLPoint(-3, 4).scaledToLength(10), -5, 8);
  // A zero vector has no direction to scale along, so it stays zero and no division by its length
  // may happen.
  expectPoint(VLPoint(0, 0).scaledToLength(10), 0, 0);
  EXPECT_TRUE(VLPoint().isZero());
  // Equality is judged on the integer coordinates: 1.2 and 2.9 read as 1 and 2, though the texts
  // differ.
  EXPECT_TRUE(VLPoint(1, 2).equals(VLPoint(VLList("1.2 2.9"))));
  // The argument is a distance to each side: the origin is 10 - 3 = 7 and the size 2 * 3 = 6.
  expectRegion(VLPoint(10, 10).regionAround(3), 7, 7, 6, 6);
}

TEST(ShellRegions, Corners) {
  VLRegion r(VLPoint(10, 20), VLPoint(30, 40));
  EXPECT_EQ(text(r), "10 20 40 60");
  expectPoint(r.topRight(), 40, 20);
  expectPoint(r.bottomLeft(), 10, 60);
  expectPoint(r.bottomRight(), 40, 60);
  expectPoint(r.topCenter(), 25, 20);
  // The middle of 0 and 5 is cut to 2.
  expectPoint(regionFromCorners(VLPoint(0, 0), VLPoint(5, 5)).center(), 2, 2);
  VLRegion m(r);
  m.move(VLPoint(1, 2));
  expectRegion(m, 11, 22, 30, 40);
  expectRegion(r, 10, 20, 30, 40);
  // grow changes the size and leaves the origin alone: 30 + 5 = 35 and 40 - 5 = 35.
  m.grow(VLPoint(5, -5));
  expectRegion(m, 11, 22, 35, 35);
  m.setSize(VLPoint(1, 1));
  expectRegion(m, 11, 22, 1, 1);
  VLRegion e;
  expectRegion(e, 0, 0, 0, 0);
  e.setCorner(VLPoint(3, 3));
  expectRegion(e, 0, 0, 3, 3);
  // The amount is the total per axis, split over both sides: the origin moves by 4 / 2 and 6 / 2
  // to 8, 7, and the size grows by the full 4 and 6. shrunkBy undoes exactly this.
  expectRegion(VLRegion(VLPoint(10, 10), VLPoint(20, 20)).expandedBy(VLPoint(4, 6)), 8, 7, 24, 26);
  expectRegion(VLRegion(VLPoint(8, 7), VLPoint(24, 26)).shrunkBy(VLPoint(4, 6)), 10, 10, 20, 20);
  EXPECT_TRUE(r.equals(VLRegion(VLList("10 20 40 60"))));
}

TEST(ShellRegions, Intersects) {
  struct Case {
    int a[4];
    int b[4];
    bool hit;
  };  // origin x, y, size w, h
  // Sharing an edge is not a hit: the region at x -5 with width 5 ends at 0, where the other
  // begins. A region of width 0 strictly inside does count.
  const Case cases[] = {
      {{0, 0, 10, 10}, {10, 0, 10, 10}, false},  // touching
      {{0, 0, 10, 10}, {5, 0, 0, 10}, true},     // width 0 inside
      {{0, 0, 10, 10}, {9, 9, 5, 5}, true},     {{0, 0, 10, 10}, {-5, -5, 5, 20}, false},
      {{0, 0, 10, 10}, {2, 2, 2, 2}, true},
  };
  for (const Case& c : cases) {
    VLRegion a(VLPoint(c.a[0], c.a[1]), VLPoint(c.a[2], c.a[3]));
    VLRegion b(VLPoint(c.b[0], c.b[1]), VLPoint(c.b[2], c.b[3]));
    EXPECT_EQ(a.intersects(b), c.hit) << text(a) << " / " << text(b);
  }
}

TEST(ShellRegions, AlignedRegion) {
  VLRegion r(VLPoint(0, 0), VLPoint(10, 10));
  // The last two arguments choose the placement per axis: 0 centres, 1 puts at the start, 2 at the
  // end, 3 stretches to the full extent. Here x is (10 - 4) / 2 = 3 and y is 10 - 4 = 6.
  expectRegion(r.alignedRegion(VLPoint(4, 4), 0, 2), 3, 6, 4, 4);
  expectRegion(r.alignedRegion(VLPoint(4, 4), 3, 1), 0, 0, 10, 4);
  // A size larger than the region hangs over on both sides: (10 - 15) / 2 is cut towards zero to
  // -2.
  expectRegion(r.alignedRegion(VLPoint(15, 3), 0, 0), -2, 3, 15, 3);
  EXPECT_DEATH(r.alignedRegion(VLPoint(1, 1), 4, 0), "alignment kind");
}

TEST(ShellRegions, BorderPointTowards) {
  struct Case {
    int w, h, dx, dy, x, y;
  };
  // The point lies where a ray from the centre meets the border. For 20 by 10 and direction 1, 1
  // the centre is 10, 5 and the lower edge is reached after 5 steps, giving 15, 10. Direction 0, 0
  // is answered with the middle of the right edge.
  const Case cases[] = {
      {20, 10, 0, 0, 20, 5},
      {20, 10, 0, -1, 10, 0},
      {20, 10, 1, 1, 15, 10},
      {20, 10, -1, 0, 0, 5},
      // Degenerate regions: no division by zero.
      {0, 10, 0, 1, 0, 10},
      {0, 10, 0, -1, 0, 0},
      {0, 0, 3, 4, 0, 0},
      {10, -10, 1, 0, 10, -5},
      {-10, 10, 0, 1, -5, 10},
  };
  for (const Case& c : cases) {
    VLRegion r(VLPoint(0, 0), VLPoint(c.w, c.h));
    VLPoint p = r.borderPointTowards(VLPoint(c.dx, c.dy));
    EXPECT_EQ(p.x(), c.x) << c.w << "x" << c.h << " towards " << c.dx << "," << c.dy;
    EXPECT_EQ(p.y(), c.y) << c.w << "x" << c.h << " towards " << c.dx << "," << c.dy;
  }
}

// Points and regions keep their coordinates as integers and make their Tcl
// object on demand: every way the rest of the value layer takes one as a
// plain value must see its contents, and writes through the plain value
// must reach its coordinates.
TEST(ShellGeometryValues, SeenAsPlainValues) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since none of the lambdas in the table captures
    // anything.
    std::string (*convert)(const VLValue& v);
  };
  const Case cases[] = {
      {"copy", [](const VLValue& v) { return text(VLValue(v)); }},
      {"assignment",
       [](const VLValue& v) {
         VLValue a("old");
         a = v;
         return text(a);
       }},
      {"string", [](const VLValue& v) { return std::string(VLString(v).getString()); }},
      {"list", [](const VLValue& v) { return text(VLList(v)); }},
      {"list element", [](const VLValue& v) { return text(buildList(v).element(0)); }},
      {"object",
       [](const VLValue& v) {
         Tcl_Obj* o = v.getTclObj();
         Tcl_IncrRefCount(o);  // a null value's fresh object is released below
         std::string t = Tcl_GetString(o);
         Tcl_DecrRefCount(o);
         return t;
       }},
      {"string form", [](const VLValue& v) { return std::string(v.getString()); }},
      {"point array", [](const VLValue& v) { return text(VLPointArray(v)); }},
      {"region", [](const VLValue& v) { return text(VLRegion(v)); }},
  };
  const VLRegion region(VLPoint(10, 20), VLPoint(30, 40));
  // These values are changed after they were made, so a text or object left over from before the
  // change would show up in the conversions below.
  VLPointArray grown(1, 2, 3, 4);
  grown.append(5, 6);
  VLPointArray shrunk(grown);
  shrunk.remove(0, 2);
  VLRegion moved(region);
  moved.move(VLPoint(-10, -20));
  for (const Case& c : cases) {
    EXPECT_EQ(c.convert(VLPoint(3, -4)), "3 -4") << c.what;
    EXPECT_EQ(c.convert(region), "10 20 40 60") << c.what;
    EXPECT_EQ(c.convert(moved), "0 0 30 40") << c.what;
    EXPECT_EQ(c.convert(VLPointArray(VLPoint(1, 2), VLPoint(3, 4))), "1 2 3 4") << c.what;
    EXPECT_EQ(c.convert(grown), "1 2 3 4 5 6") << c.what;
    EXPECT_EQ(c.convert(shrunk), "5 6") << c.what;
    // A default point reads as 0, 0 but its text is empty, and every conversion must keep that
    // difference.
    EXPECT_EQ(c.convert(VLPoint()), "") << c.what;
    EXPECT_EQ(c.convert(VLPoint(VLList("1.5 2.5"))), "1.5 2.5") << c.what;
  }
  EXPECT_EQ(text(buildList(VLPoint(1, 2), region)), "{1 2} {10 20 40 60}");
}

TEST(ShellGeometryValues, ConversionsBetweenKinds) {
  // A region taken as a point reads its origin and keeps its text, as the
  // shared list did.
  VLRegion r(VLPoint(1, 2), VLPoint(10, 10));
  VLPoint p(r);
  expectPoint(p, 1, 2);
  EXPECT_EQ(text(p), "1 2 11 12");
  // Through this reference the static type is the base class, so the constructors below are chosen
  // for a plain value and not for a region.
  const VLValue& plain = r;
  expectPoint(VLPoint(plain), 1, 2);
  expectRegion(VLRegion(plain), 1, 2, 10, 10);
  // Corners are taken in the order given and not sorted, so the size may be negative: 1 - 5 = -4.
  expectRegion(regionFromCorners(VLPoint(5, 5), VLPoint(1, 1)), 5, 5, -4, -4);
  // Made from the text of a value, the coordinates read as before.
  expectRegion(VLRegion(VLValue(r.getTclObj())), 1, 2, 10, 10);
  expectPoint(VLPoint(VLString("7 -8")), 7, -8);
}

TEST(ShellGeometryValues, CopiesAreValues) {
  VLPoint p(1, 2);
  Tcl_Obj* before = p.getTclObj();
  Tcl_IncrRefCount(before);
  // One copy is made by construction and one by assignment, as either could wrongly share
  // coordinates with p.
  VLPoint q(p);
  VLPoint assigned;
  assigned = p;
  q.setPoint(0, 9, 9);
  assigned.setPoint(0, 8, 8);
  expectPoint(p, 1, 2);
  expectPoint(q, 9, 9);
  expectPoint(assigned, 8, 8);
  EXPECT_EQ(text(p), "1 2");
  EXPECT_EQ(text(q), "9 9");
  // An object handed out earlier keeps the contents it had.
  p.setPoint(0, 5, 5);
  EXPECT_STREQ(Tcl_GetString(before), "1 2");
  EXPECT_EQ(text(p), "5 5");
  Tcl_DecrRefCount(before);
  VLRegion r(VLPoint(0, 0), VLPoint(4, 4));
  VLRegion s = r;
  s.grow(VLPoint(1, 1));
  expectRegion(r, 0, 0, 4, 4);
  expectRegion(s, 0, 0, 5, 5);
}

TEST(ShellGeometryValues, WritesThroughThePlainValue) {
  VLPoint p(1, 2);
  // A reference to p itself, not a copy: writes made through the base class must replace the
  // integers p already holds.
  VLValue& v = p;
  v.setString("7 8");
  expectPoint(p, 7, 8);
  // The assignment brings four numbers into a point. It keeps them all, so its count is 2, and x
  // and y read the first pair.
  v = VLValue("5 6 9 9");
  expectPoint(p, 5, 6);
  EXPECT_EQ(p.count(), 2);
  v.setTclObj(Tcl_NewStringObj("x 3", -1));
  EXPECT_EQ(p.getX(0, 42), 42);
  EXPECT_EQ(p.getY(0, 42), 3);
  // A null object empties the value. It stays usable: it reads as 0, 0, and the next setPoint
  // fills it again.
  v.setTclObj(nullptr);
  EXPECT_EQ(text(p), "");
  expectPoint(p, 0, 0);
  p.setPoint(0, 4, 4);
  EXPECT_EQ(text(v), "4 4");
}

TEST(ShellGeometryValues, ReadObjectsKeepTheirText) {
  // A list of numbers from elsewhere reads as numbers and keeps its own text
  // until a point of it changes.
  VLRegion r(VLList("1.5 2 3.9 4"));
  expectRegion(r, 1, 2, 2, 2);
  EXPECT_EQ(text(r), "1.5 2 3.9 4");
  // A write replaces just the point it names; the other elements keep their text, so 3.9 stays 3.9
  // and is not cut to 3.
  r.setPoint(0, 0, 0);
  EXPECT_EQ(text(r), "0 0 3.9 4");
  expectPoint(r.corner(), 3, 4);
  VLPointArray odd(VLList("1 2 3"));
  EXPECT_EQ(odd.count(), 1);
  // Reading goes by single coordinate, not by count: index 1 is past the one full point, yet its x
  // exists and is 3, while its y is missing and gives the default.
  EXPECT_EQ(odd.getX(1, -1), 3);
  EXPECT_EQ(odd.getY(1, -1), -1);
  VLPointArray five(VLList("1 2 3 4 5 6"));
  five.remove(1, 1);
  EXPECT_EQ(text(five), "1 2 5 6");
  five.setPoint(0, 0, 0);
  EXPECT_EQ(text(five), "0 0 5 6");
}

TEST(ShellFreeFunctions, Helpers) {
  // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. NaN gives 0, and values
  // beyond the range stop at its ends.
  EXPECT_EQ(roundToInt(2.5), 2);
  EXPECT_EQ(roundToInt(3.5), 4);
  EXPECT_EQ(roundToInt(-1.4), -1);
  EXPECT_EQ(roundToInt(std::nan("")), 0);
  EXPECT_EQ(roundToInt(1e20), INT_MAX);
  EXPECT_EQ(roundToInt(-1e20), INT_MIN);
  EXPECT_TRUE(isEmptyString(""));
  EXPECT_FALSE(isEmptyString("a"));
  EXPECT_EQ(absInt(-3), 3);
  EXPECT_EQ(maxInt(2, 5), 5);
  // The result has the size of the second argument and the sign of the first, where 0 counts as
  // positive.
  EXPECT_EQ(withSignOf(-1, 4), -4);
  EXPECT_EQ(withSignOf(0, 4), 4);
}

}  // namespace
