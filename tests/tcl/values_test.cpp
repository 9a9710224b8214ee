// Value layer: sharing, copy on write, reading that never fails.
#include "tcl/BasicTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Meant for values that hold an object: one holding nothing hands out a fresh object with count 0
// at each call.
int refs(const VLValue& v) { return v.getTclObj()->refCount; }

TEST(ShellValues, ConvertingConstructorSharesAndWriteUnshares) {
  VLString s("42");
  VLInt i(s);
  EXPECT_EQ(i.get(), 42);
  EXPECT_EQ(s.getTclObj(), i.getTclObj());
  EXPECT_EQ(refs(s), 2);
  // The object has two holders here, so the write must go to a new one. Changing it in place would
  // make s read "7" as well.
  i.set(7);
  EXPECT_EQ(i.get(), 7);
  EXPECT_STREQ(s.getString(), "42");
  EXPECT_EQ(refs(s), 1);
  EXPECT_EQ(refs(i), 1);
}

TEST(ShellValues, SelfAssignmentAndSameObjectKeepCounts) {
  VLString a("x");
  VLString b(a);
  EXPECT_EQ(refs(a), 2);
  VLValue& ra = a;
  // Assigning a value to itself takes and gives up the same reference, so the count stays at 2 for
  // a and b.
  a = ra;
  EXPECT_EQ(refs(a), 2);
  // Different values but one object: again one reference taken and one released. Only c below,
  // which gives up "y", raises the count to 3.
  a = b;
  EXPECT_EQ(refs(a), 2);
  VLString c("y");
  c = a;
  EXPECT_EQ(refs(a), 3);
  EXPECT_STREQ(c.getString(), "x");
}

TEST(ShellValues, NullValueGivesFreshEmptyObjects) {
  VLValue v;
  Tcl_Obj* o1 = v.getTclObj();
  // The fresh object arrives with count 0 and belongs to nobody, so the caller takes a reference
  // before it can release the object. Holding o1 also keeps its address in use while o2 is
  // compared with it.
  Tcl_IncrRefCount(o1);
  EXPECT_EQ(o1->refCount, 1);  // it carried none
  Tcl_Obj* o2 = v.getTclObj();
  EXPECT_NE(o1, o2);
  EXPECT_EQ(o2->refCount, 0);
  Tcl_DecrRefCount(o1);
  // Taking the count from 0 to 1 and back to 0 frees an object that nobody held.
  Tcl_IncrRefCount(o2);
  Tcl_DecrRefCount(o2);
  EXPECT_TRUE(v.isEmpty());
  EXPECT_STREQ(v.getString(), "");
}

TEST(ShellValues, ReadingNeverFails) {
  struct Case {
    const char* text;
    int i;
    bool b;
    double d;
  };
  // Each reading converts the text by its own rule and falls back to 0 or false. "2.5" is no
  // integer but a nonzero number, so it gives 0, true and 2.5; "yes" is only a boolean word;
  // "0x10" is hexadecimal for 16.
  const Case cases[] = {
      {"abc", 0, false, 0.0}, {"maybe", 0, false, 0.0}, {"2.5", 0, true, 2.5},
      {"", 0, false, 0.0},    {"12", 12, true, 12.0},   {"yes", 0, true, 0.0},
      {"off", 0, false, 0.0}, {"-3", -3, true, -3.0},   {"0x10", 16, true, 16.0},
  };
  for (const Case& c : cases) {
    VLString s(c.text);
    EXPECT_EQ(VLInt(s).get(), c.i) << c.text;
    EXPECT_EQ(VLBoolean(s).get(), c.b) << c.text;
    EXPECT_DOUBLE_EQ(VLDouble(s).get(), c.d) << c.text;
    EXPECT_EQ(VLLong(s).get(), static_cast<long>(c.i)) << c.text;
  }
  EXPECT_EQ(VLInt().get(), 0);
  EXPECT_EQ(VLLong(VLValue()).get(), 0L);
  EXPECT_DOUBLE_EQ(VLDouble(VLValue()).get(), 0.0);
  EXPECT_STREQ(VLString().getString(), "");
  EXPECT_EQ(VLList().length(), 0);
}

// Unlike a plain VLValue, a default boolean owns a real object from the start: the count is 1,
// where a fresh object handed out would show 0.
TEST(ShellValues, DefaultBooleanHoldsFalseObject) {
  VLBoolean b;
  EXPECT_FALSE(b.get());
  EXPECT_STREQ(b.getString(), "0");
  EXPECT_EQ(refs(b), 1);
}

TEST(ShellValues, StringFromIntAndCopies) {
  // The copy dies in the inner block and gives back its reference; the original must still read
  // its text and number afterwards.
  VLString* s = new VLString(12);
  {
    VLString copy(*s);
    EXPECT_EQ(refs(*s), 2);
  }
  EXPECT_STREQ(s->getString(), "12");
  EXPECT_EQ(VLInt(*s).get(), 12);
  delete s;
}

TEST(ShellValues, StringOperations) {
  struct Case {
    const char* text;
    int first, count;
    const char* result;
  };
  // The range is cut to the positions that exist: start -2 with count 3 covers -2, -1 and 0, so
  // only "a" remains, while start -5 with count 2 ends before the text. The literals are split
  // because b and c are hex digits and would otherwise join the \xa4 escape.
  const Case cases[] = {
      {nullptr, 0, 3, ""},
      {"abcdef", 2, 3, "cde"},
      {"abcdef", 2, 0, ""},
      {"\xc3\xa4"
       "bc",
       0, 1, "\xc3\xa4"},  // characters, not bytes
      // Ranges that stray outside the text give the part inside it.
      {"abcdef", 4, 10, "ef"},
      {"abcdef", 10, 2, ""},
      {"abcdef", -2, 3, "a"},
      {"abcdef", -5, 2, ""},
      {"\xc3\xa4"
       "bc",
       1, 5, "bc"},
  };
  for (const Case& c : cases) {
    VLString s = c.text ? VLString(c.text) : VLString();
    EXPECT_STREQ(s.substring(c.first, c.count).getString(), c.result)
        << (c.text ? c.text : "(null)") << " " << c.first << " " << c.count;
  }
  EXPECT_EQ(VLString("\xc3\xa4").length(), 1);  // one two-byte character
  EXPECT_EQ(VLString().length(), 0);
  VLString ab("ab"), cd("cd");
  // Joining builds a new text; neither part may be changed by it.
  VLString abcd(ab, cd);
  EXPECT_STREQ(abcd.getString(), "abcd");
  EXPECT_STREQ(ab.getString(), "ab");
  EXPECT_STREQ(cd.getString(), "cd");
  EXPECT_TRUE(abcd == VLString("abcd"));
  EXPECT_TRUE(abcd == "abcd");
  EXPECT_TRUE(VLString() == VLString(""));
  EXPECT_FALSE(abcd.equals(ab));
  // The conversion to char* hands over a malloc'd copy that the caller must free, as newCopy does
  // below, even for a value holding nothing.
  char* copy = abcd;
  EXPECT_STREQ(copy, "abcd");
  std::free(copy);
  char* empty = VLString().newCopy();
  EXPECT_STREQ(empty, "");
  std::free(empty);
}

TEST(ShellValues, AppendToSharedStringLeavesOtherHolder) {
  VLString a("base");
  VLString b(a);
  // a and b share one object here, so append has to work on a copy of its own.
  b.append("+more");
  EXPECT_STREQ(a.getString(), "base");
  EXPECT_STREQ(b.getString(), "base+more");
  VLString n;
  n.append("x");
  EXPECT_STREQ(n.getString(), "x");
}

TEST(ShellValues, SetTclObjAndSetString) {
  Tcl_Obj* o = Tcl_NewStringObj("held", -1);
  VLValue v(o);
  EXPECT_EQ(o->refCount, 1);
  // Setting the object already held must not release it first: v has the only reference, so the
  // count would reach 0 and the object would be freed before it is taken again.
  v.setTclObj(o);
  EXPECT_EQ(o->refCount, 1);
  Tcl_IncrRefCount(o);  // someone else holds it too
  // With two holders the text may not be changed in place, so v moves to a new object and gives up
  // its reference to o, leaving the test's own.
  v.setString("changed");
  EXPECT_STREQ(Tcl_GetString(o), "held");
  EXPECT_STREQ(v.getString(), "changed");
  // Null makes v drop its "changed" object; o is no longer involved and keeps count 1.
  v.setTclObj(nullptr);
  EXPECT_EQ(o->refCount, 1);
  Tcl_DecrRefCount(o);
}

TEST(ShellValues, ExitingValueLeavesObjectAlone) {
  Tcl_Obj* o = Tcl_NewStringObj("kept", -1);
  Tcl_IncrRefCount(o);
  VLValue* v = new VLValue(o);
  EXPECT_EQ(o->refCount, 2);
  // Once the program is marked as exiting, a destructor no longer releases its object, so the
  // count stays at 2 after the delete.
  markProgramExiting();
  delete v;
  // The flag is global; left set, it would stop values in later tests from giving back their
  // references.
  programExiting = 0;
  EXPECT_EQ(o->refCount, 2);
  // Two releases: one for the test's own reference, one for the reference the deleted value left
  // behind.
  Tcl_DecrRefCount(o);
  Tcl_DecrRefCount(o);
}

TEST(ShellValues, EvalGlobalResultAndError) {
  // Each list element becomes one word of the command, so "a b" needs no quoting to arrive as a
  // single argument.
  Tcl_Obj* r = evalGlobal(buildList(VLString("set"), VLString("::evalTestVar"), VLString("a b")));
  EXPECT_STREQ(Tcl_GetString(r), "a b");
  ASSERT_EQ(Tcl_Eval(theInterpreter, "proc ::boom {} {error boom}"), TCL_OK);
  try {
    evalGlobal(buildList(VLString("::boom")));
    FAIL() << "no error thrown";
  } catch (const VLString& e) {
    EXPECT_STREQ(e.getString(), "Error while executing command: boom");
  }
  // The words are never reparsed as script text.
  ASSERT_EQ(Tcl_Eval(theInterpreter, "proc ::echo {a} {return $a}"), TCL_OK);
  // If the words were parsed again, the brackets would run the error command and this call would
  // throw; instead the text comes back as it went in.
  r = evalGlobal(buildList(VLString("::echo"), VLString("[error injected]")));
  EXPECT_STREQ(Tcl_GetString(r), "[error injected]");
  // break and continue codes count as failures too.
  EXPECT_THROW(evalGlobal(buildList(VLString("break"))), VLString);
}

TEST(ShellValues, SetResult) {
  VLString("answer").setResult();
  EXPECT_STREQ(Tcl_GetStringResult(theInterpreter), "answer");
  // A value holding nothing still sets the result, to the empty text, so the earlier "answer" does
  // not linger.
  VLValue().setResult();
  EXPECT_STREQ(Tcl_GetStringResult(theInterpreter), "");
}

// Every arity of buildList gives the list of its arguments, each one element
// whatever its text (spaces, braces, a nested list, a point, nothing), the
// element objects shared with the arguments.
TEST(ShellValues, BuildListEveryArity) {
  VLList nested = buildList(VLString("a"), VLString("b c"));
  const VLValue v[12] = {VLString("-text"),
                         VLString("two words"),
                         VLValue(),
                         VLInt(42),
                         VLPoint(3, -4),
                         nested,
                         VLString(""),
                         VLString("{"),
                         VLDouble(2.5),
                         VLString("x"),
                         VLRegion(VLPoint(1, 2), VLPoint(3, 4)),
                         VLString("last}")};
  // The region reads as its two corners, not origin and size: (1, 2) plus (3, 4) gives "1 2 4 6".
  // The value holding nothing and the empty string both read as "".
  const char* texts[12] = {"-text", "two words", "",    "42", "3 -4",    "a {b c}",
                           "",      "{",         "2.5", "x",  "1 2 4 6", "last}"};
  const VLList built[12] = {
      buildList(v[0]),
      buildList(v[0], v[1]),
      buildList(v[0], v[1], v[2]),
      buildList(v[0], v[1], v[2], v[3]),
      buildList(v[0], v[1], v[2], v[3], v[4]),
      buildList(v[0], v[1], v[2], v[3], v[4], v[5]),
      buildList(v[0], v[1], v[2], v[3], v[4], v[5], v[6]),
      buildList(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]),
      buildList(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]),
      buildList(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]),
      buildList(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]),
      buildList(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]),
  };
  for (int n = 1; n <= 12; ++n) {
    const VLList& l = built[n - 1];
    ASSERT_EQ(l.length(), n);
    // The text is Tcl's own list of the element texts.
    Tcl_Obj* expected = Tcl_NewListObj(0, nullptr);
    // The reference taken here lets the release at the end of the loop body free the list and its
    // elements.
    Tcl_IncrRefCount(expected);
    for (int i = 0; i < n; ++i) {
      EXPECT_STREQ(l.element(i).getString(), texts[i]) << n << " " << i;
      if (i != 2) {  // v[2] holds nothing: each element it gives is new
        EXPECT_EQ(l.element(i).getTclObj(), v[i].getTclObj()) << n << " " << i;
      }
      Tcl_ListObjAppendElement(nullptr, expected, Tcl_NewStringObj(texts[i], -1));
    }
    // Comparing with a list Tcl builds itself also checks the quoting, for instance of the lone
    // brace, without spelling it out here.
    EXPECT_STREQ(l.getString(), Tcl_GetString(expected)) << n;
    Tcl_DecrRefCount(expected);
  }
  EXPECT_EQ(buildList().length(), 0);
  EXPECT_STREQ(buildList().getString(), "");
  // The same value twice is two elements; the arguments stay as they were.
  VLString same("s t");
  EXPECT_STREQ(buildList(same, same).getString(), "{s t} {s t}");
  EXPECT_STREQ(same.getString(), "s t");
  EXPECT_STREQ(nested.getString(), "a {b c}");
}

// A value put before the elements of a list: none when the rest is nothing or
// no list, the rest itself unchanged.
TEST(ShellValues, ListOfFirstAndRest) {
  struct Case {
    const char* rest;  // null: a value holding nothing
    const char* result;
  };
  // "{unbalanced" is not a valid list, so it adds no elements and only the first value remains;
  // its own text must still read the same afterwards.
  const Case cases[] = {
      {nullptr, "-fill"},
      {"", "-fill"},
      {"{unbalanced", "-fill"},
      {"a", "-fill a"},
      {"a {b c} d", "-fill a {b c} d"},
  };
  for (const Case& c : cases) {
    VLList rest = c.rest ? VLList(c.rest) : VLList();
    VLList l(VLString("-fill"), rest);
    EXPECT_STREQ(l.getString(), c.result) << (c.rest ? c.rest : "(null)");
    EXPECT_STREQ(rest.getString(), c.rest ? c.rest : "");
  }
  VLList self = buildList(VLString("x"), VLString("y"));
  // The same list serves in both roles: as first value it becomes one element, {x y}, and as rest
  // it adds x and y singly, which makes three elements.
  VLList twice(self, self);
  EXPECT_STREQ(twice.getString(), "{x y} x y");
  EXPECT_STREQ(self.getString(), "x y");
}

}  // namespace
