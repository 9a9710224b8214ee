// Values built during static initialisation, before anything in this program
// has started Tcl (no Tcl_FindExecutable, no interpreter): the first value
// starts Tcl's subsystems, and every value reads and writes as usual.
#include "tcl/VLHashTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Built in this order before main; the first line is the program's first use
// of Tcl.
const VLInt number(VLString("42"));
const VLDouble ratio(VLString("2.5"));
const VLString twoBytes("\xc3\xa4x");
VLPoint point(VLList("12.7 -3.9"));
VLRegion region(VLPoint(1, 2), VLPoint(3, 4));
VLList list;
VLHashTable table;
const VLObjectPointer none(nullptr);

// Reads and writes during static initialisation as well.
struct Writer {
  int widest = 0;
  bool flag = true;
  Writer() {
    table.setMax(VLString("w"), 12);
    table.setMax(VLString("w"), 7);
    list.append("a b");
    list.append(7);
    point.append(5, 6);
    widest = VLInt(table.get("w")).get();
    flag = VLBoolean(VLString("maybe")).get();
  }
};
const Writer writer;

TEST(ShellStaticValues, BuiltBeforeTclIsStartedReadAndWrite) {
  EXPECT_EQ(number.get(), 42);
  EXPECT_DOUBLE_EQ(ratio.get(), 2.5);
  EXPECT_EQ(twoBytes.length(), 2);
  EXPECT_EQ(std::string(point.getString()), "12.7 -3.9 5 6");
  EXPECT_EQ(point.x(), 12);
  EXPECT_EQ(point.y(), -3);
  EXPECT_EQ(region.corner().y(), 6);
  EXPECT_EQ(std::string(list.getString()), "{a b} 7");
  EXPECT_EQ(writer.widest, 12);
  EXPECT_FALSE(writer.flag);
  EXPECT_STREQ(none.getString(), "0x0");
  EXPECT_TRUE(VLObjectPointer(VLString("0x0")).isNull());
}

}  // namespace
