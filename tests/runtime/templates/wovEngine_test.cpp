// The template engine: construction rules, the notation, the outputs, the
// literal printers, indentation, deep trees, file failures and the store, on
// the predefined rows and a few rows of the tests' own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/templates/wov.h"
#include "runtime/templates/wovOutFile.h"
#include "runtime/csm.h"
#include "runtime/fatal.h"
#include "tests/common/tempFile.h"
#include "tests/runtime/templates/wovTestNodes.h"

namespace {

// Builds small output trees from template rows, prints them and compares the exact bytes. Rows
// become constructors, constructors make nodes, and text or at prints a node into a string; later
// tests go through outputs, files and a separate store. Indentation depth and step are shared
// state, so a test that changes them sets them back. Faults can be caught as exceptions because
// this environment selects the throwing mode before the first test runs.
struct ThrowMode : ::testing::Environment {
  void SetUp() override { rt::setFatalMode(rt::FatalMode::Throw); }
};
// Registered during static initialization, before the tests run; the framework then owns the
// object and deletes it.
const auto* throwMode = ::testing::AddGlobalTestEnvironment(new ThrowMode);

// Rows of the tests' own, in the form of the code generator's.
const WovTemplate kLine = {"Line", "n", 0, "%1%n", nullptr};
// The %n prints even when both arguments are empty, so this row must not carry WOV_NULLCUT.
const WovTemplate kConcat = {"Concat", "nn", 0, "%1%n%2", nullptr};
const WovTemplate kDoubleQuoted = {"DoubleQuoted", "n", 0, "\"%1\"", nullptr};
const WovTemplate kOptional = {"Optional", "n", WOV_NULLCUT, "%1", nullptr};
// %+ and %- stand before the %n they affect: a line break writes the indentation in force at that
// moment, so the echo line is one step deeper and the closing tag is back at the outer level.
const WovTemplate kEchoVariable = {"EchoVariable", "n", 0,
                                   "<?php%+%n"
                                   "echo htmlspecialchars($%1, ENT_QUOTES);%-%n"
                                   "?>%n",
                                   nullptr};
WOV_CONSTRUCTOR(Line, kLine, "n")
WOV_CONSTRUCTOR(Concat, kConcat, "nn")
WOV_CONSTRUCTOR(DoubleQuoted, kDoubleQuoted, "n")
WOV_CONSTRUCTOR(Optional, kOptional, "n")
WOV_CONSTRUCTOR(EchoVariable, kEchoVariable, "n")

using wovtest::a;
using wovtest::at;
using wovtest::b;
using wovtest::text;

TEST(WovRules, EmptyShortCutOnlyForSequenceRows) {
  EXPECT_EQ(WovCommaSeq(_WovNULL, _WovNULL), _WovNULL);
  EXPECT_EQ(WovSeq(_WovNULL, _WovNULL), _WovNULL);
  EXPECT_EQ(WovOptional(_WovNULL), _WovNULL);
  EXPECT_NE(WovConcat(_WovNULL, _WovNULL), _WovNULL);
  EXPECT_NE(WovEol(_WovNULL), _WovNULL);
  // One non-empty argument keeps the node; the cut needs all of them empty.
  EXPECT_NE(WovSeq(a(), _WovNULL), _WovNULL);
  // A constructor serves as a function pointer too.
  WovNode (*join)(WovNode, WovNode) = WovConcat;
  EXPECT_NE(join(_WovNULL, _WovNULL), _WovNULL);
  // A row without arguments is one static node.
  static const WovTemplate fixed = {"Fixed", "", 0, "x", nullptr};
  EXPECT_EQ(wovMake(fixed, {}), wovMake(fixed, {}));
}

TEST(WovRules, SeparatorsAndFragments) {
  // Only line breaks write indentation, so the first line has none. For the echo row at 3, the
  // body gets 3 + 3 = 6 spaces, the closing tag 3, and the final break leaves 3 trailing ones.
  wovtest::expectPrinted({
      {"comma, empty left", WovCommaSeq(_WovNULL, b()), 0, "b"},
      {"comma, both", WovCommaSeq(a(), b()), 0, "a, b"},
      {"seq, empty right", WovSeq(a(), _WovNULL), 0, "a"},
      {"concat at 0", WovConcat(a(), b()), 0, "a\nb"},
      {"concat at 3", WovConcat(a(), b()), 3, "a\n   b"},
      {"eol of empty", WovEol(_WovNULL), 0, "\n"},
      {"line at 3", WovLine(a()), 3, "a\n   "},
      {"echo variable at 0", WovEchoVariable(WovAsIs("x")), 0,
       "<?php\n   echo htmlspecialchars($x, ENT_QUOTES);\n?>\n"},
      {"echo variable at 3", WovEchoVariable(WovAsIs("x")), 3,
       "<?php\n      echo htmlspecialchars($x, ENT_QUOTES);\n   ?>\n   "},
      {"numb", WovNumb(-5), 0, "-5"},
  });
}

TEST(WovLiterals, CAndPascalForms) {
  struct Case {
    WovNode node;
    const char* bytes;
  } cases[] = {
      {WovCString(""), "\"\""},
      {WovCString("\t\"\\\xe4"), "\"\\t\\\"\\\\\\344\""},
      {WovCString("\x0b\x7f"), "\"\\013\\177\""},
      {WovCChar(0), "''"},
      {WovCChar('\''), "'''"},
      {WovCChar('\n'), "'\\n'"},
      {WovPString("it's"), "'it''s'"},
      {WovPString("\xe4"), "'d'"},
      {WovPString("ab\x80z"), "'ab'"},
  };
  // C strings write a byte without a short escape as three octal digits: 0xe4 becomes \344. In the
  // Pascal cases the top bit is dropped: 0xe4 gives 0x64, 'd', and 0x80 gives 0, which ends the
  // text after ab.
  for (const Case& c : cases) EXPECT_EQ(text(c.node), c.bytes);
}

TEST(WovLiterals, Filters) {
  EXPECT_EQ(wovPhpDoubleQuoted("a\"$b\\"), "a\\\"\\$b\\\\");
  EXPECT_EQ(wovPhpSingleQuoted("it's \\"), "it\\'s \\\\");
  // A ?> ends PHP code even inside a one-line comment, so it is split, and the line break becomes
  // a space.
  EXPECT_EQ(wovPhpComment("a\nb ?> c"), "a b ? > c");
  EXPECT_EQ(wovHtml("\"&<>'"), "&quot;&amp;&lt;&gt;&#39;");
  EXPECT_EQ(wovTclWord("Foo"), "Foo");
  EXPECT_EQ(wovTclWord("a b"), "{a b}");
  EXPECT_EQ(wovTclWord("a}"), "a\\}");
  EXPECT_EQ(wovTclBracedWord("x"), "{x}");
}

TEST(WovLiterals, StringTableTextsAndConcatenation) {
  int i = CsmConcatStore("ab", "cd");
  EXPECT_STREQ(strng[i], "abcd");
  EXPECT_EQ(text(WovId(i)), "abcd");
}

TEST(WovNotation, FaultsNameTheRow) {
  static const WovTemplate bad[] = {
      {"BadArg", "n", 0, "%2", nullptr},    {"BadOpen", "n", 0, "%[x", nullptr},
      {"BadClose", "n", 0, "x%]", nullptr}, {"BadMark", "n", 0, "%q", nullptr},
      {"BadLetter", "z", 0, "%1", nullptr}, {"BadFilter", "i", 0, "%D1", nullptr},
  };
  for (const WovTemplate& row : bad) {
    SCOPED_TRACE(row.name);
    try {
      wovCompile(row);
      ADD_FAILURE() << "no fault";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("Wov") + row.name), std::string::npos);
    }
  }
  // The argument list's length is known only at run time, so one node for a row of two is a fault
  // when the node is made.
  EXPECT_THROW(wovMake(kWovSeq, {a()}), std::logic_error);
  static const WovTemplate pct = {"Percent", "", 0, "100%%", nullptr};
  EXPECT_EQ(text(wovMake(pct, {})), "100%");
}

TEST(WovOutputs, NullRootAndDefaults) {
  EXPECT_EQ(WovProcess(nullptr, nullptr), nullptr);
  std::string s;
  // The lambda captures nothing, so it converts to a plain function pointer and finds the string
  // through state. The default number printers end up in it too; 70000 as a short is 70000 - 65536
  // = 4464.
  WovOutput* o = WovNewOutput(
      &s, [](WovOutput* out, const char* t) { static_cast<std::string*>(out->state)->append(t); });
  o->printInt(o, 7);
  o->printLong(o, -8L);
  o->printShort(o, static_cast<short>(70000));
  o->printChar(o, 'c');
  o->printFloat(o, 0.5f);
  o->printDouble(o, 1e20);
  WovFreeOutput(o);
  EXPECT_EQ(s, "7-84464c0.51e+20");
}

TEST(WovOutputs, StringArena) {
  WovOutStringReset();  // before or after any use: harmless
  const char* one = WovOutString(a());
  const char* two = WovOutString(WovCommaSeq(a(), b()));
  // The first text must still be readable after a second one was made.
  EXPECT_STREQ(one, "a");
  EXPECT_STREQ(two, "a, b");
  WovOutStringReset();
  EXPECT_STREQ(WovOutString(_WovNULL), "");
}

TEST(WovOutputs, IndentNewLineAtZeroOrBelow) {
  IndentDecr();
  EXPECT_EQ(text(WovLine(a())), "a\n");
  IndentIncr();
  EXPECT_EQ(IndentSetStep(2), 2);
  // The helper at raises the depth once per three columns, which fits a step of 3 only; depth 0
  // avoids that here.
  EXPECT_EQ(at(0, WovEchoVariable(a())), "<?php\n  echo htmlspecialchars($a, ENT_QUOTES);\n?>\n");
  IndentSetStep(3);
}

// A list of a million elements, joined to the right as the list visits do,
// and a nest as deep, print without a deep C stack.
TEST(WovOutputs, LongSequencesPrintIteratively) {
  const int n = 1000000;
  WovNode right = _WovNULL, left = _WovNULL;
  for (int k = 0; k < n; ++k) {
    right = WovCommaSeq(WovAsIs("x"), right);
    left = WovConcat(left, _WovNULL);
  }
  std::string r = text(right);
  // There are n elements and n - 1 separators of two bytes, n + 2(n - 1) = 3n - 2, as the
  // innermost call has an empty right side.
  EXPECT_EQ(r.size(), static_cast<size_t>(3 * n - 2));
  EXPECT_EQ(text(left), std::string(n, '\n'));
  WovNode nest = a();
  for (int k = 0; k < n; ++k) nest = WovDoubleQuoted(nest);
  EXPECT_EQ(text(nest).size(), static_cast<size_t>(2 * n + 1));
  WovFree();
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WovFiles, WrittenAndFailures) {
  testfiles::TempFile out("");
  WovOutFile(out.name(), WovEol(WovAsIs("f\374r")));
  EXPECT_EQ(fileText(out.name()), "f\xfcr\n");

  std::string missing = "/nonexistent-dir/x.php";
  try {
    WovOutFile(missing.c_str(), a());
    ADD_FAILURE() << "no error";
  } catch (const WovError& e) {
    EXPECT_STREQ(e.what(),
                 "output file '/nonexistent-dir/x.php' can't be opened: No such file or directory");
  }
  // This device opens normally but refuses writes for lack of space, so the error comes after the
  // open. Systems without it leave this part out.
  if (access("/dev/full", W_OK) == 0) {
    WovNode big = _WovNULL;
    for (int k = 0; k < 10000; ++k) big = WovSeq(WovAsIs("0123456789"), big);
    try {
      WovOutFile("/dev/full", big);
      ADD_FAILURE() << "no error";
    } catch (const WovError& e) {
      EXPECT_STREQ(e.what(), "output file '/dev/full' can't be written: No space left on device");
    }
  }
  // The next run works.
  WovOutFile(out.name(), b());
  EXPECT_EQ(fileText(out.name()), "b");
  EXPECT_THROW(WovOutFPtr(nullptr, a()), WovError);
}

TEST(WovStores, FreedStoresStayFlat) {
  WovStore store;
  size_t after = 0;
  for (int run = 0; run < 1000; ++run) {
    store.free();
    WovNode list = _WovNULL;
    for (int k = 0; k < 200; ++k)
      list = wovMakeIn(store, kWovSeq, {wovMakeIn(store, kWovAsIs, {store.keep("t")}), list});
    // Measured in the second run, when a filled store has been freed once, so memory held for
    // reuse is already counted.
    if (run == 1) after = store.bytesUsed();
  }
  EXPECT_LE(store.bytesUsed(), after);
  EXPECT_EQ(wovText(wovMakeIn(store, kWovAsIs, {store.keep(std::string("kept"))})), "kept");
}

}  // namespace
