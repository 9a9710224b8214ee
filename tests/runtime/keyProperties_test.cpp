// Typed properties of definition-table keys: the table's rows and their
// accessors, Set/Get/Reset and SetMaxint, null keys, CloneKey and the start
// of a run, against stand-in property scripts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "runtime/keyProperties.h"
#include "tcl/BasicTypes.h"
#include "tcl/definitionKey.h"
#include "tests/common/tclScript.h"

namespace {

// Drives one set of property accessors in two ways: a template check run over every entry of
// keyProperties.def, and hand-written cases for the numbers and edge values. Overloads taking a
// KeyProperty of T supply the test values, so the type of a property constant selects both the
// accessor and its data, while static_asserts probe which accessors accept which constants. The
// tests share one interpreter, whose scripts are installed once, and one node store. A call of
// WovStartRun drops the template values held by keys, so values needed later must be set after it.
class KeyProperties : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, not before each one, so anything a script stores
  // in ::props stays there for the later tests.
  static void SetUpTestSuite() {
    useTestInterpreter();
    // Inside the namespace a plain "set" would find ::vlProperty::set, which takes three
    // arguments; the leading colons of ::set reach Tcl's own command.
    tclEval(R"(
      namespace eval ::vlProperty {}
      proc ::vlProperty::get {element key default} {
          if {[info exists ::props($element,$key)]} { return $::props($element,$key) }
          return $default
      }
      proc ::vlProperty::set {element key value} { ::set ::props($element,$key) $value }
    )");
  }
};

// A constant handed to the accessors of another value type does not compile.
template <class P>
constexpr auto readsAsNode(P p, int) -> decltype(GetWovNode(p, DefTableKey(), WovNode()), true) {
  return true;
}
// The callers pass 0, an int, so the overload above is the better match whenever its return type
// compiles. If GetWovNode does not take a P, substitution removes that overload without an error
// and the 0 converts to long for this one.
template <class P>
constexpr bool readsAsNode(P, long) {
  return false;
}
// The same probe for SetMaxint. The call stands only inside decltype, so it is type-checked but
// not run, and no property is raised.
template <class P>
constexpr auto raisesAsInt(P p, int) -> decltype(SetMaxint(p, DefTableKey(), 0), true) {
  return true;
}
template <class P>
constexpr bool raisesAsInt(P, long) {
  return false;
}
static_assert(readsAsNode(PropFileName, 0) && !readsAsNode(PropCellWidth, 0) &&
                  !readsAsNode(PropRegion, 0),
              "only template properties read as nodes");
static_assert(raisesAsInt(PropCellWidth, 0) && !raisesAsInt(PropFormCode, 0),
              "only int properties are raised");
// Here P is int, not a KeyProperty, so the type check made for the named constants does not apply.
static_assert(readsAsNode(8, 0) && raisesAsInt(14, 0), "a plain number is taken with any type");

// Two distinct values of each value type, made from a seed.
WovNode sample(KeyProperty<WovNode>, int seed) { return WovAsIs(seed ? "second" : "first"); }
// Gives 40 and 41, both different from the -1 that absent returns for int.
int sample(KeyProperty<int>, int seed) { return 40 + seed; }
// The array is static so that each call with the same seed returns the same address; the checks
// compare pointers, not region contents.
VLRegion* sample(KeyProperty<VLRegion*>, int seed) {
  static VLRegion regions[2];
  return &regions[seed];
}
// The defaults handed to the getters. Each must differ from both samples of its type, or a missing
// property could not be told from a stored one.
WovNode absent(KeyProperty<WovNode>) { return _WovNULL; }
int absent(KeyProperty<int>) { return -1; }
VLRegion* absent(KeyProperty<VLRegion*>) { return nullptr; }

// Every row: its constant names its number, Set stores the first value into
// a new property and the second into an existing one, Reset overwrites, a
// clone reads the same, and a null key reads the default.
template <class T>
void readsBackWhatItWrites(KeyProperty<T> prop, const char* name) {
  // Adds the property's name to failure messages, since the checks of all rows fail at the same
  // source lines.
  SCOPED_TRACE(name);
  const KeyPropertyRow* row = keyPropertyRow(prop.number);
  // A failed ASSERT leaves only this function, before row is dereferenced; the calling test goes
  // on with the next row.
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->name, name);
  DefTableKey key = NewKey();
  T none = absent(prop), first = sample(prop, 0), second = sample(prop, 1);
  EXPECT_EQ(getKeyProperty(prop, key, none), none);
  setKeyProperty(prop, key, first, second);
  EXPECT_EQ(getKeyProperty(prop, key, none), first);
  setKeyProperty(prop, key, first, second);
  EXPECT_EQ(getKeyProperty(prop, key, none), second);
  resetKeyProperty(prop, key, first);
  EXPECT_EQ(getKeyProperty(prop, key, none), first);
  EXPECT_EQ(getKeyProperty(prop, CloneKey(key), none), first);
  // The null key must drop this write: the next read has to give none, not first.
  resetKeyProperty(prop, nullptr, first);
  EXPECT_EQ(getKeyProperty(prop, nullptr, none), none);
}

TEST_F(KeyProperties, RowsAreUniqueAndEveryAccessorReadsBackWhatItWrites) {
  std::set<int> numbers;
  std::set<std::string> names;
  for (size_t k = 0; k < kKeyPropertyCount; ++k) {
    // insert returns false in second when the value is already there, so a repeated number or name
    // fails and is printed.
    EXPECT_TRUE(numbers.insert(kKeyProperties[k].number).second) << kKeyProperties[k].number;
    EXPECT_TRUE(names.insert(kKeyProperties[k].name).second) << kKeyProperties[k].name;
  }
  EXPECT_EQ(keyPropertyRow(0), nullptr);
  EXPECT_EQ(keyPropertyRow(18), nullptr);
// Each KEY_PROPERTY entry of the included list becomes one call. For FileName that is
// readsBackWhatItWrites(PropFileName, "FileName"), with T deduced from the constant; the Type and
// owner columns are not used.
#define KEY_PROPERTY(number, Name, Type, owner) readsBackWhatItWrites(Prop##Name, #Name);
#include "runtime/keyProperties.def"
  WovStartRun();
}

// The numbers the views and the code generator rely on.
TEST_F(KeyProperties, TheViewsColumnAndRegionProperties) {
  // The named constants convert to int here, so a renumbered entry in the list fails against the
  // literal beside it.
  struct Case {
    int number, expected;
    KeyPropertyType type;
  } cases[] = {
      {PropFileName, 1, KeyPropertyType::WovNodeValue},
      {PropFormMethod, 13, KeyPropertyType::WovNodeValue},
      {PropCellWidth, 14, KeyPropertyType::intValue},
      {PropColumnAllottedWidth, 15, KeyPropertyType::intValue},
      {PropColumnXOffset, 16, KeyPropertyType::intValue},
      {PropRegion, 17, KeyPropertyType::VLRegionValue},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.number, c.expected);
    ASSERT_NE(keyPropertyRow(c.number), nullptr);
    EXPECT_EQ(keyPropertyRow(c.number)->type, c.type);
  }
}

TEST_F(KeyProperties, PropertiesSetGetReset) {
  DefTableKey key = NewKey();
  WovNode x = WovAsIs("x"), y = WovAsIs("y"), empty = WovAsIs("");
  EXPECT_EQ(GetWovNode(PropClassName, key, empty), empty);  // a key without the property
  EXPECT_EQ(wovText(GetWovNode(PropClassName, key, empty)), "");
  SetWovNode(PropFileName, key, x, y);
  EXPECT_EQ(GetWovNode(PropFileName, key, _WovNULL), x);
  SetWovNode(PropFileName, key, x, y);
  EXPECT_EQ(GetWovNode(PropFileName, key, _WovNULL), y);
  ResetWovNode(PropFormCode, key, x);
  ResetWovNode(PropFormCode, key, y);
  EXPECT_EQ(GetWovNode(PropFormCode, key, _WovNULL), y);
  // Two resets of one property must leave a single element on the key, the second overwriting the
  // first. The comparison adds 1 for each element with that selector.
  int elements = 0;
  rt::forEachProp(key,
                  [&elements](int selector, PropElt*) { elements += selector == PropFormCode; });
  EXPECT_EQ(elements, 1);

  Setint(PropColumnAllottedWidth, key, 1, 2);
  EXPECT_EQ(Getint(PropColumnAllottedWidth, key, -1), 1);
  Setint(PropColumnAllottedWidth, key, 1, 2);
  EXPECT_EQ(Getint(PropColumnAllottedWidth, key, -1), 2);
  Resetint(PropColumnXOffset, key, 9);
  EXPECT_EQ(Getint(PropColumnXOffset, key, 0), 9);

  // Pairs of the value offered and the value then read: 12 gives 12, 40 raises it to 40, and 25
  // leaves 40.
  const int maxima[][2] = {{12, 12}, {40, 40}, {25, 40}};
  for (const auto& m : maxima) {
    SetMaxint(PropCellWidth, key, m[0]);
    EXPECT_EQ(Getint(PropCellWidth, key, -1), m[1]);
  }
  DefTableKey fresh = NewKey();
  // On a key without the property the maximum is taken against 0, so -5 stores 0; the default of
  // -1 would show that nothing was stored.
  SetMaxint(PropCellWidth, fresh, -5);
  EXPECT_EQ(Getint(PropCellWidth, fresh, -1), 0);
}

TEST_F(KeyProperties, NullKeysReadDefaultsAndIgnoreWrites) {
  WovNode x = WovAsIs("x");
  SetWovNode(PropFileName, nullptr, x, x);
  ResetWovNode(PropFileName, nullptr, x);
  SetMaxint(PropCellWidth, nullptr, 5);
  EXPECT_EQ(GetWovNode(PropFileName, nullptr, _WovNULL), _WovNULL);
  EXPECT_EQ(Getint(PropCellWidth, nullptr, 3), 3);
  EXPECT_EQ(CloneKey(nullptr), nullptr);
  // The null handle has no key, and asking makes none.
  VLObjectPointer none(nullptr);
  EXPECT_EQ(getDefinitionKey(none), nullptr);
  // An array that does not exist also has size 0. The check covers the whole suite so far, so a
  // test that writes through ::vlProperty::set would break it.
  EXPECT_EQ(tclResult("array size ::props"), "0");
}

TEST_F(KeyProperties, CloneKeyCopiesTheTypedProperties) {
  DefTableKey key = NewKey();
  VLRegion region;
  WovNode cls = WovAsIs("title");
  ResetWovNode(PropClassName, key, cls);
  Resetint(PropCellWidth, key, 14);
  ResetVLRegion(PropRegion, key, &region);
  // Number 18 has no row in the table, so CloneKey does not carry it over and the copy reads the
  // default -1 instead of 99.
  Resetint(18, key, 99);
  DefTableKey copy = CloneKey(key);
  ASSERT_NE(copy, key);
  EXPECT_EQ(GetWovNode(PropClassName, copy, _WovNULL), cls);
  EXPECT_EQ(Getint(PropCellWidth, copy, 0), 14);
  EXPECT_EQ(GetVLRegion(PropRegion, copy, nullptr), &region);
  EXPECT_EQ(Getint(18, copy, -1), -1);
}

// A thousand runs: the template properties of the previous run read as
// absent, the integer ones stay, and the node store stays flat.
TEST_F(KeyProperties, RunStartClearsTemplatePropertiesAndNodes) {
  DefTableKey key = NewKey();
  Resetint(PropColumnXOffset, key, 7);
  size_t bytes = 0;
  for (int run = 0; run < 1000; ++run) {
    WovStartRun();
    EXPECT_EQ(GetWovNode(PropFormCode, key, _WovNULL), _WovNULL);
    WovNode code = _WovNULL;
    for (int k = 0; k < 100; ++k) code = WovSeq(code, WovAsIs(wovGlobalStore().keep("&lt;x&gt;")));
    // The property is absent after the run start, so the first value is stored; the second would
    // be used only if an old value had survived.
    SetWovNode(PropFormCode, key, code, WovSeq(GetWovNode(PropFormCode, key, _WovNULL), code));
    EXPECT_EQ(GetWovNode(PropFormCode, key, _WovNULL), code);
    // Measured in the second run, after a run start has already had a filled store to clear. The
    // same work 998 runs later may not use more.
    if (run == 1) bytes = wovGlobalStore().bytesUsed();
  }
  EXPECT_LE(wovGlobalStore().bytesUsed(), bytes);
  EXPECT_EQ(Getint(PropColumnXOffset, key, 0), 7);
  WovStartRun();
  EXPECT_EQ(CloneKey(key) != nullptr, true);
  EXPECT_EQ(GetWovNode(PropFormCode, CloneKey(key), _WovNULL), _WovNULL);
}

}  // namespace
