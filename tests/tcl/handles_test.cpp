// Object handles, the live-object registry and the temporary strings.
#include "tcl/BasicTypes.h"
#include "tcl/Tclinter_Object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct Thing : Tclinter_Object {
  int payload = 5;
};

// Only the constructor stands in the try block, so a text returned from here shows that a bad
// handle is refused as soon as it is converted, not at its first use.
std::string thrownText(const VLValue& v) {
  try {
    VLObjectPointer p(v);
    (void)p;
  } catch (const VLString& e) {
    return e.getString();
  }
  return "(no error)";
}

TEST(ShellHandles, NullHandleRoundTrip) {
  VLObjectPointer null(nullptr);
  EXPECT_STREQ(null.getString(), "0x0");
  // Null read back from text is a valid handle: isValid and isNull hold together.
  VLObjectPointer back(VLString("0x0"));
  EXPECT_TRUE(back.isNull());
  EXPECT_TRUE(back.isValid());
  EXPECT_EQ(back.get(), nullptr);
  EXPECT_TRUE(VLObjectPointer().isNull());
}

TEST(ShellHandles, NullHandlesAreValuesOfTheirOwn) {
  // Null handles may share one object: writing one, or a script reading
  // the object as something else, leaves the others null handles.
  Thing t;
  VLObjectPointer a(nullptr), b(nullptr);
  VLVoidPointer plain(nullptr);
  a.setPointer(&t);
  EXPECT_EQ(a.get(), static_cast<Tclinter_Object*>(&t));
  int length = -1;
  // Reading the object as a list makes Tcl replace its internal pointer form by a list of one
  // element. b then has to find its null again from the text "0x0".
  ASSERT_EQ(Tcl_ListObjLength(nullptr, b.getTclObj(), &length), TCL_OK);
  EXPECT_EQ(length, 1);
  plain.setPointer(&t);
  // Checks both the handle that was read as a list and one made after the others were written to.
  for (const VLObjectPointer& null : {b, VLObjectPointer(nullptr)}) {
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.get(), nullptr);
    EXPECT_STREQ(null.getString(), "0x0");
  }
  EXPECT_TRUE(VLVoidPointer(nullptr).isNull());
}

TEST(ShellHandles, LiveObjectRoundTrip) {
  Thing t;
  VLObjectPointer out(&t);
  std::string text = out.getString();
  VLObjectPointer in(VLString(text.c_str()));
  ASSERT_EQ(in.get(), static_cast<Tclinter_Object*>(&t));
  // The cast and the payload show that the handle leads back to the complete Thing and not just to
  // an equal address.
  EXPECT_EQ(dynamic_cast<Thing*>(in.get())->payload, 5);
  // The converted object keeps its pointer.
  VLValue textValue(text.c_str());
  VLObjectPointer first(textValue);
  // The conversion happens in the caller's own Tcl object, which now carries the pointer type, so
  // a later reading need not parse the text again.
  EXPECT_EQ(textValue.getTclObj()->typePtr, &voidPointerType);
}

TEST(ShellHandles, BadHandleTexts) {
  struct Case {
    const char* text;
    const char* message;
  };
  // "abc" consists of hex digits and reads as an address even without 0x, so it fails one step
  // later than "hello": no live object is registered there.
  const Case cases[] = {
      {"", "Invalid pointer value: "},
      {"hello", "Invalid pointer value: hello"},
      {"abc", "Not a valid object pointer: abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(thrownText(VLString(c.text)), c.message) << c.text;

  std::string dead;
  {
    Thing t;
    dead = VLObjectPointer(&t).getString();
    // The same text is accepted while the object lives; after the block only its lifetime has
    // changed.
    EXPECT_EQ(thrownText(VLString(dead.c_str())), "(no error)");
  }
  EXPECT_EQ(thrownText(VLString(dead.c_str())), "Not a valid object pointer: " + dead);
  EXPECT_THROW(VLVoidPointer(VLString("zz")).isNull(), VLString);
}

TEST(ShellHandles, RegistryFollowsLifetime) {
  Thing* t = new Thing;
  EXPECT_TRUE(Tclinter_Object::isRegistered(static_cast<Tclinter_Object*>(t)));
  // A copy is an object at an address of its own, so copying has to register it too, and deleting
  // the original must leave it registered.
  Thing copy(*t);
  EXPECT_TRUE(Tclinter_Object::isRegistered(static_cast<Tclinter_Object*>(&copy)));
  // Keep only the address: the object itself is gone after the delete.
  volatile std::uintptr_t base = reinterpret_cast<std::uintptr_t>(static_cast<Tclinter_Object*>(t));
  delete t;
  EXPECT_FALSE(Tclinter_Object::isRegistered(reinterpret_cast<const void*>(base)));
  EXPECT_TRUE(Tclinter_Object::isRegistered(static_cast<Tclinter_Object*>(&copy)));
  Tclinter_Object::unregisterObject(
      reinterpret_cast<const Tclinter_Object*>(base));  // absent: no change
}

TEST(ShellHandles, LongTextConversionMessage) {
  // Long enough to show that the message carries the whole text uncut.
  std::string text(5000, 'z');
  Tcl_Obj* o = Tcl_NewStringObj(text.c_str(), -1);
  Tcl_IncrRefCount(o);
  void* p = nullptr;
  // With an interpreter the failure leaves its message as the result; other tests here pass null
  // and look at the return code alone.
  EXPECT_EQ(getVoidPointerFromObj(theInterpreter, o, &p), TCL_ERROR);
  EXPECT_EQ(std::string(Tcl_GetStringResult(theInterpreter)),
            "conversion to voidpointer type failed for '" + text + "'");
  Tcl_DecrRefCount(o);
}

TEST(ShellHandles, DuplicateAndSharedSet) {
  int a = 0, b = 0;
  Tcl_Obj* o = newVoidPointerObj(&a);
  Tcl_IncrRefCount(o);
  Tcl_Obj* d = Tcl_DuplicateObj(o);
  Tcl_IncrRefCount(d);
  void* p = nullptr;
  ASSERT_EQ(getVoidPointerFromObj(nullptr, d, &p), TCL_OK);
  EXPECT_EQ(p, &a);
  // v1 and the test both refer to o, and v2 is a copy of v1. Writing through v2 must therefore
  // give it an object of its own, or v1 would change with it.
  VLVoidPointer v1(o), v2(v1);
  v2.setPointer(&b);
  EXPECT_EQ(v1.getPointer(), &a);
  EXPECT_EQ(v2.getPointer(), &b);
  Tcl_DecrRefCount(d);
  Tcl_DecrRefCount(o);
}

TEST(ShellHandles, HandleEntriesInLists) {
  Thing t;
  VLList l;
  l.append("-owner", &t);
  // The cast picks the pointer form of append for null. Each append adds a name and a value, which
  // makes four elements out of two calls.
  l.append("-none", static_cast<const void*>(nullptr));
  ASSERT_EQ(l.length(), 4);
  EXPECT_STREQ(l.element(0).getString(), "-owner");
  EXPECT_EQ(VLObjectPointer(l.element(1)).get(), static_cast<Tclinter_Object*>(&t));
  EXPECT_STREQ(l.element(3).getString(), "0x0");
}

// A handle's text is what glibc's "%p" prints (null aside, which is "0x0"),
// and reads back as the same pointer.
TEST(ShellHandles, HandleTextMatchesPrintf) {
  // The values cover one and two digits on either side of 0x10, the top bit alone and all bits
  // set, where a signed conversion would go wrong. They are only printed and compared, never
  // followed.
  const std::uintptr_t addresses[] = {
      0,
      1,
      0xf,
      0x10,
      0xabc,
      0x7ffd12345678,
      0x55d0c0ffee00,
      static_cast<std::uintptr_t>(1) << (8 * sizeof(void*) - 1),
      ~static_cast<std::uintptr_t>(0),
  };
  for (std::uintptr_t a : addresses) {
    void* p = reinterpret_cast<void*>(a);
    char printed[64];
    std::snprintf(printed, sizeof printed, "%p", p);
    const std::string expected = a == 0 ? "0x0" : printed;
    Tcl_Obj* o = newVoidPointerObj(p);
    Tcl_IncrRefCount(o);
    EXPECT_EQ(Tcl_GetString(o), expected) << expected;
    // The length leaves out the terminating zero: "0xabc" has 5.
    EXPECT_EQ(o->length, static_cast<int>(expected.size())) << expected;
    // A fresh text object holds no pointer yet, so reading it has to parse the digits.
    Tcl_Obj* text = Tcl_NewStringObj(expected.c_str(), -1);
    Tcl_IncrRefCount(text);
    void* back = nullptr;
    EXPECT_EQ(getVoidPointerFromObj(nullptr, text, &back), TCL_OK) << expected;
    EXPECT_EQ(back, p) << expected;
    Tcl_DecrRefCount(text);
    Tcl_DecrRefCount(o);
  }
}

TEST(ShellTempStrings, CleanupInOrder) {
  testing::internal::CaptureStdout();
  // Nothing may be printed here, so a temporary string left behind by an earlier test in the same
  // process would show up as a failure.
  cleanupTemp();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The strdup copy is handed over to the list; the test does not free it.
  registerTempString(strdup("first"));
  registerTempString(VLString("second"));
  EXPECT_EQ(tempStrings().size(), 2u);
  testing::internal::CaptureStdout();
  cleanupTemp();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Deleting string: first\nDeleting string: second\n");
  EXPECT_TRUE(tempStrings().empty());
}

}  // namespace

// The registry of live objects answers as a set of addresses does, over
// runs of entries and removals that fill it, wrap its probes round its end,
// empty it again and shrink it (addresses of one block, as objects lie).
TEST(AddressSet, AnswersAsASetOverEntriesAndRemovals) {
  std::vector<char> block(1 << 16);
  // 8192 slots of 8 bytes fill the block of 65536 exactly, and the remainder keeps larger numbers
  // inside it.
  auto at = [&](std::size_t i) { return static_cast<const void*>(&block[8 * (i % 8192)]); };
  AddressSet set;
  std::set<const void*> reference;
  std::uint64_t state = 12345;
  // The fixed start value makes a failing run repeatable. The shift keeps the upper bits, since
  // the low bits of such a generator repeat after short periods.
  auto next = [&] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>(state >> 33);
  };
  for (int round = 0; round < 4; ++round) {
    // Mostly entries in the first half of a round, mostly removals after.
    for (int step = 0; step < 40000; ++step) {
      // Even rounds draw from all 8192 addresses, odd ones from the first 600 only, which brings
      // many repeated entries and removals of absent addresses.
      const void* p = at(next() % (round % 2 ? 600 : 8192));
      bool enter = (next() % 100) < (step < 20000 ? 80 : 20);
      if (enter) {
        // insert tells whether the address was new and erase whether it was there, so both answers
        // must match the reference at every step.
        ASSERT_EQ(set.insert(p), reference.insert(p).second);
      } else {
        ASSERT_EQ(set.erase(p), reference.erase(p) == 1);
      }
      ASSERT_EQ(set.size(), reference.size());
    }
    // Asks for every address, so an entry lost or left over by a removal elsewhere in the table is
    // found as well.
    for (std::size_t i = 0; i < 8192; ++i) ASSERT_EQ(set.count(at(i)), reference.count(at(i)));
  }
  for (const void* p : std::vector<const void*>(reference.begin(), reference.end())) {
    ASSERT_TRUE(set.erase(p));
  }
  EXPECT_EQ(set.size(), 0u);
  EXPECT_EQ(set.count(at(1)), 0u);
  // Null is never an entry: insert refuses it, and it does not count as present.
  EXPECT_FALSE(set.insert(nullptr));
  EXPECT_EQ(set.count(nullptr), 0u);
}
