// The string-keyed value table.
#include "tcl/VLHashTable.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellValueTable, MissingKeyIsNull) {
  VLHashTable t;
  VLValue v = t.get("nothing");
  EXPECT_EQ(VLInt(v).get(), 0);
  EXPECT_STREQ(VLString(v).getString(), "");
  EXPECT_TRUE(v.isEmpty());
}

// A missing entry and a text that is no integer both count as 0 in the comparison. So -5 leaves
// "a" reading 0, 7 does not replace 12, and 3 replaces "wide".
TEST(ShellValueTable, SetMax) {
  VLHashTable t;
  t.setMax(VLString("a"), -5);
  EXPECT_EQ(VLInt(t.get("a")).get(), 0);
  t.setMax(VLString("b"), 12);
  t.setMax(VLString("b"), 7);
  EXPECT_EQ(VLInt(t.get("b")).get(), 12);
  t.set("c", VLString("wide"));
  t.setMax(VLString("c"), 3);  // not an integer: counts as 0
  EXPECT_EQ(VLInt(t.get("c")).get(), 3);
}

// The entry may share its object with i, so i.set must write to an object of its own; otherwise
// the stored 3 would turn into 4.
TEST(ShellValueTable, EntryIsNotChangedByLaterWrites) {
  VLHashTable t;
  VLInt i(3);
  t.set("k", i);
  i.set(4);
  EXPECT_EQ(VLInt(t.get("k")).get(), 3);
  EXPECT_EQ(i.get(), 4);
}

TEST(ShellValueTable, KeysAreWholeTexts) {
  VLHashTable t;
  t.set(VLInt(12), VLString("twelve"));
  EXPECT_STREQ(t.get("12").getString(), "twelve");
  EXPECT_TRUE(t.get("1").isEmpty());
  // A key holding nothing reads as the empty text, so it is found again under "".
  t.set(VLValue(), VLString("empty key"));
  EXPECT_STREQ(t.get("").getString(), "empty key");
  t.set("null", VLValue());
  EXPECT_STREQ(t.get("null").getString(), "");
}

TEST(ShellValueTable, ReferencesAreGivenBack) {
  Tcl_Obj* o = Tcl_NewStringObj("x", -1);
  // The test's own reference keeps o alive, so its count can still be read after both tables are
  // gone.
  Tcl_IncrRefCount(o);
  {
    VLHashTable t;
    t.set("a", VLValue(o));
    EXPECT_EQ(o->refCount, 2);
    t.set("a", VLValue(o));  // set again: still one reference for the table
    EXPECT_EQ(o->refCount, 2);
    VLHashTable copy(t);
    EXPECT_EQ(o->refCount, 3);
    // Overwriting releases only the reference of t (3 to 2); the copy has its own and still reads
    // "x".
    t.set("a", VLString("other"));
    EXPECT_EQ(o->refCount, 2);
    EXPECT_STREQ(copy.get("a").getString(), "x");
  }
  EXPECT_EQ(o->refCount, 1);
  Tcl_DecrRefCount(o);
}

}  // namespace
