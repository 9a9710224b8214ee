// String table, definition table with typed properties, obstack saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/csm.h"
#include "runtime/deftbl.h"
#include "runtime/obsave.h"
#include "runtime/str.h"

namespace {

std::string printed(void (*f)(FILE*, const char*), const char* text) {
  FILE* out = std::tmpfile();
  f(out, text);
  std::rewind(out);
  std::string s;
  int c;
  while ((c = std::fgetc(out)) != EOF) s += static_cast<char>(c);
  std::fclose(out);
  return s;
}

// Tests share the module state; the first text stored in the process
// decides the first-index case, so it runs first in this file's order.
TEST(StringTable, IndexZeroIsEmptyAndTextsAreCopied) {
  EXPECT_STREQ(strng[0], "");
  int first = stostr("abc", 3);
  EXPECT_GE(first, 1);
  if (first == 1) SUCCEED() << "first text of the run got index 1";
  int again = stostr("abc", 3);
  EXPECT_EQ(again, first + 1);  // no lookup: equal texts, two indices
  EXPECT_STREQ(strng[first], "abc");
  const char withNul[] = {'x', '\0', 'y'};
  int cut = stostr(withNul, 3);
  EXPECT_STREQ(strng[cut], "x");
  EXPECT_EQ(numstr, cut + 1);
  // A text finished in the text obstack by a scanner is stored as it is.
  obstack_grow0(&Csm_obstk, "tok", 3);
  CsmStrPtr = static_cast<char*>(obstack_finish(&Csm_obstk));
  int own = stostr(CsmStrPtr, 3);
  EXPECT_EQ(strng[own], CsmStrPtr);
  int copied = stostr("tok", 3);
  EXPECT_NE(strng[copied], CsmStrPtr);
  // mkstr stores a token's text and leaves the code alone.
  int code = 42, value = 0;
  mkstr("ident", 5, &code, &value);
  EXPECT_EQ(code, 42);
  EXPECT_STREQ(strng[value], "ident");
}

TEST(StringTable, ManyTextsMoveTheIndexButKeepTheTexts) {
  int first = stostr("t0", 2);
  const char* p = strng[first];
  for (int i = 1; i < 20000; ++i) {
    std::string t = "t" + std::to_string(i);
    stostr(t.c_str(), static_cast<int>(t.size()));
  }
  EXPECT_EQ(strng[first], p);
  EXPECT_STREQ(strng[first + 19999], "t19999");
}

TEST(StringTable, SaveAndRestore) {
  int before = numstr;
  void* snap = SaveModuleCsm();
  stostr("gone", 4);
  stostr("gone too", 8);
  RestoreModuleCsm(snap);
  EXPECT_EQ(numstr, before);
  int idx = stostr("back", 4);
  EXPECT_EQ(idx, before);
  EXPECT_STREQ(strng[idx], "back");
}

TEST(StringTable, PrintsWithEscapes) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"a\tb", "a\\tb"},      {"\b\n\f\r", "\\b\\n\\f\\r"}, {"q\"s\\", "q\\\"s\\\\"},
      {"\177", "\\177"},      {"\001\013", "\\001\\013"},   {"\200", "\\37777777600"},
      {"plain ~", "plain ~"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(prtstcon, c.text), c.want) << c.want;
}

TEST(StringTable, DumpListsEveryEntry) {
  stostr("a\tb", 3);
  FILE* out = std::tmpfile();
  dmpstr(out);
  std::rewind(out);
  std::string s;
  int c;
  while ((c = std::fgetc(out)) != EOF) s += static_cast<char>(c);
  std::fclose(out);
  EXPECT_EQ(s.rfind("\n String Table Contents-\n \"\"\n", 0), 0u);
  EXPECT_NE(s.find(" \"a\\tb\"\n"), std::string::npos);
  EXPECT_EQ(s.substr(s.size() - 4), "\"\n\n\n");
}

TEST(DefTable, FindKeepsDescendingOrder) {
  DefTableKey k = NewKey();
  PropElt* r = nullptr;
  ASSERT_EQ(find(k, 5, &r, sizeof(rt::TypedElt<int>)), 0);
  ASSERT_EQ(find(k, 2, &r, sizeof(rt::TypedElt<int>)), 0);
  ASSERT_EQ(find(k, 3, &r, sizeof(rt::TypedElt<int>)), 0);  // between 5 and 2
  ASSERT_EQ(find(k, 7, &r, sizeof(rt::TypedElt<int>)), 0);  // first
  std::string order;
  rt::forEachProp(k, [&](int sel, PropElt*) { order += std::to_string(sel); });
  EXPECT_EQ(order, "7532");
  // Looking up 4 stops at the first smaller selector, 3, and reports absence.
  EXPECT_EQ(find(k, 4, &r, 0), 0);
  EXPECT_EQ(r->selector, 3);
  EXPECT_EQ(find(k, 3, &r, 0), 1);
  EXPECT_EQ(r->selector, 3);
  // The null key: 0, r untouched.
  PropElt* untouched = reinterpret_cast<PropElt*>(0x1);
  EXPECT_EQ(find(nullptr, 1, &untouched, 8), 0);
  EXPECT_EQ(untouched, reinterpret_cast<PropElt*>(0x1));
}

TEST(DefTable, TypedPropertiesGetSetResetClone) {
  EXPECT_EQ(rt::GetProp<int>(1, nullptr, 7), 7);
  rt::SetProp<int>(1, nullptr, 1, 2);  // nothing for the null key
  DefTableKey k = NewKey();
  EXPECT_EQ(rt::GetProp<int>(1, k, 7), 7);
  rt::SetProp<int>(1, k, 5, 9);
  EXPECT_EQ(rt::GetProp<int>(1, k, 0), 5);
  rt::SetProp<int>(1, k, 5, 9);
  EXPECT_EQ(rt::GetProp<int>(1, k, 0), 9);
  rt::ResetProp<int>(1, k, 42);
  EXPECT_EQ(rt::GetProp<int>(1, k, 0), 42);
  // Properties of other types on the same key, and a clone of property 1.
  rt::SetProp<std::string>(4, k, "add", "replace");
  rt::SetProp<std::string>(4, k, "add", "replace");
  EXPECT_EQ(rt::GetProp<std::string>(4, k, ""), "replace");
  DefTableKey c = NewKey();
  rt::forEachProp(k, [&](int sel, PropElt* e) {
    if (sel == 1) rt::ResetProp<int>(1, c, reinterpret_cast<rt::TypedElt<int>*>(e)->PropVal);
  });
  EXPECT_NE(c, k);
  EXPECT_EQ(rt::GetProp<int>(1, c, 0), 42);
  EXPECT_EQ(rt::GetProp<std::string>(4, c, "none"), "none");
}

TEST(DefTable, SaveAndRestore) {
  DefTableKey k = NewKey();
  rt::ResetProp<int>(2, k, 1);
  void* snap = SaveModuleDeftbl();
  rt::ResetProp<int>(2, k, 2);
  rt::ResetProp<int>(6, k, 3);
  RestoreModuleDeftbl(snap);
  EXPECT_EQ(rt::GetProp<int>(2, k, 0), 1);
  EXPECT_EQ(rt::GetProp<int>(6, k, 0), 0);
}

TEST(Obsave, DataBlocksComeBack) {
  int block[4] = {1, 2, 3, 4};
  void* snap = SaveData(block, sizeof block);
  block[0] = 9;
  block[3] = 9;
  RestoreData(snap);
  EXPECT_EQ(block[0], 1);
  EXPECT_EQ(block[3], 4);
}

}  // namespace
