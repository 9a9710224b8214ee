// The generic pointer lists (VoidPtrList and the editor's instantiations).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "patterns/VisContainerPosition2PtrList.h"
#include "runtime/VoidPtrList.h"
#include "tests/runtime/frameTest.h"

namespace {

// Elements are small numbers carried as pointers.
void* P(std::intptr_t v) { return reinterpret_cast<void*>(v); }
std::intptr_t V(void* p) { return reinterpret_cast<std::intptr_t>(p); }
// Subtraction gives the sign that the ordered insert, the set functions and the comparison go by:
// negative, zero or positive. The result narrows to int, so the elements must stay small.
int cmp(void* a, void* b) { return static_cast<int>(V(a) - V(b)); }
void* twice(void* a) { return P(V(a) * 2); }
long add(long acc, void* e) { return acc + static_cast<long>(V(e)); }

VoidPtrList make(std::vector<std::intptr_t> v) {
  // slot points at the link that the next cell goes into: first l itself, then the tail of the
  // newest cell. This keeps the order of v without walking the list, and an empty v leaves l null.
  VoidPtrList l = nullptr, *slot = &l;
  for (std::intptr_t x : v) slot = RefEndConsVoidPtrList(slot, P(x));
  return l;
}

std::vector<std::intptr_t> values(VoidPtrList l) {
  std::vector<std::intptr_t> r;
  for (; l; l = TailVoidPtrList(l)) r.push_back(V(HeadVoidPtrList(l)));
  return r;
}

typedef std::vector<std::intptr_t> Vals;

class Lists : public rttest::ThrowingTest {
 protected:
  void TearDown() override {
    // The cells go back to the store after each test, so no test may keep a list for a later one.
    FinlVoidPtrList();
    ThrowingTest::TearDown();
  }
};

TEST_F(Lists, BasicsOnEmptyAndShortLists) {
  // Unlike the head, which is fatal on an empty list, the tail of an empty list is just empty
  // again.
  EXPECT_EQ(TailVoidPtrList(nullptr), nullptr);
  EXPECT_EQ(LengthVoidPtrList(nullptr), 0);
  VoidPtrList l = ConsVoidPtrList(P(1), ConsVoidPtrList(P(2), nullptr));
  EXPECT_EQ(LengthVoidPtrList(l), 2);
  // Positions count from 1, so 2 is the last element here; 0 and 3 are the fatal cases further
  // down.
  EXPECT_EQ(V(IthElemVoidPtrList(l, 2)), 2);
  EXPECT_EQ(values(CopyVoidPtrList(l, twice)), (Vals{2, 4}));
  EXPECT_EQ(values(MapVoidPtrList(l, twice)), (Vals{2, 4}));
  // The sum starts from the third argument: 10 + 1 + 2 = 13.
  EXPECT_EQ(SumVoidPtrList<long>(l, add, 10), 13);
}

TEST_F(Lists, FailuresAreDeadlyWithTheInstantiationsName) {
  VoidPtrList l = make({1, 2});
  struct Case {
    // Lambdas without captures convert to this plain function pointer, which is why the list comes
    // in as a parameter even where a case ignores it.
    void (*op)(VoidPtrList);
    const char* text;
  } cases[] = {
      {[](VoidPtrList) { HeadVoidPtrList(nullptr); }, "HeadVoidPtrList: empty list"},
      {[](VoidPtrList x) { IthElemVoidPtrList(x, 3); }, "IthElemVoidPtrList: no such element"},
      {[](VoidPtrList x) { IthElemVoidPtrList(x, 0); }, "IthElemVoidPtrList: no such element"},
      {[](VoidPtrList) { InsertAfterVoidPtrList(nullptr, nullptr); },
       "InserAfterVoidPtrList: null list"},
      {[](VoidPtrList) { RefEndConsVoidPtrList(nullptr, nullptr); },
       "RefEndConsVoidPtrList: no VoidPtrList ref"},
      {[](VoidPtrList) { RefEndAppVoidPtrList(nullptr, nullptr); },
       "RefEndAppVoidPtrList: no VoidPtrList ref"},
      {[](VoidPtrList) { HeadVisContainerPosition2PtrList(nullptr); },
       "HeadVisContainerPosition2PtrList: empty list"},
  };
  for (const Case& c : cases) rttest::expectFatalReport([&] { c.op(l); }, c.text);
}

TEST(ListsExit, EmptyHeadEndsTheProgram) {
  // The statement runs in a child process, so its exit with code 1 doesn't end the test program.
  // The pattern is anchored at both ends, so nothing else may be written to stderr.
  EXPECT_EXIT(HeadVisContainerPosition2PtrList(nullptr), testing::ExitedWithCode(1),
              "^\"\\.\", line 0:0 DEADLY: HeadVisContainerPosition2PtrList: empty list\n$");
}

TEST_F(Lists, AppendSharesTheSecondList) {
  VoidPtrList ab = make({1, 2}), c = make({3});
  VoidPtrList abc = AppVoidPtrList(ab, c);
  EXPECT_EQ(values(abc), (Vals{1, 2, 3}));
  EXPECT_NE(abc, ab);                   // new cells for a and b
  EXPECT_EQ(abc->tail->tail, c);        // the cell of c is shared
  EXPECT_EQ(values(ab), (Vals{1, 2}));  // unchanged
  // With one side empty the other list itself comes back, with no cells copied.
  EXPECT_EQ(AppVoidPtrList(nullptr, c), c);
  EXPECT_EQ(AppVoidPtrList(ab, nullptr), ab);
  // In place: append an element, insert after the first.
  VoidPtrList x = make({1});
  // The head cell stays the same, and x is now 1, 3 until the insert puts 2 behind the first cell.
  EXPECT_EQ(AppElVoidPtrList(x, P(3)), x);
  InsertAfterVoidPtrList(x, P(2));
  EXPECT_EQ(values(x), (Vals{1, 2, 3}));
  // An empty list has no cell to change, so the caller must take the returned list.
  EXPECT_EQ(values(AppElVoidPtrList(nullptr, P(7))), (Vals{7}));
}

TEST_F(Lists, OrderedInsertAndSets) {
  VoidPtrList l = make({1, 2, 3});
  VoidPtrList old2 = l->tail;
  l = OrderedInsertVoidPtrList(l, P(2), cmp);
  EXPECT_EQ(values(l), (Vals{1, 2, 2, 3}));
  EXPECT_EQ(l->tail->tail, old2);  // the new 2 before the old one
  VoidPtrList s = make({1, 2, 3});
  // An equal element is already in the set, so the same list comes back and no second 2 appears.
  EXPECT_EQ(AddToOrderedSetVoidPtrList(P(2), s, cmp), s);
  EXPECT_EQ(values(s), (Vals{1, 2, 3}));
  VoidPtrList s0 = AddToOrderedSetVoidPtrList(P(0), s, cmp);
  EXPECT_EQ(values(s0), (Vals{0, 1, 2, 3}));
  // A new smallest element only gets a cell in front; the cells of s are shared.
  EXPECT_EQ(s0->tail, s);
  EXPECT_EQ(values(AddToOrderedSetVoidPtrList(P(9), s, cmp)), (Vals{1, 2, 3, 9}));
  EXPECT_EQ(values(OrderedInsertVoidPtrList(nullptr, P(4), cmp)), (Vals{4}));
  EXPECT_EQ(ElemInVoidPtrList(P(3), s, cmp), 1);
  EXPECT_EQ(ElemInVoidPtrList(P(5), s, cmp), 0);
  EXPECT_EQ(AddToSetVoidPtrList(P(3), s, cmp), s);
  // The unordered set puts a missing element at the front, without regard to cmp's order.
  EXPECT_EQ(values(AddToSetVoidPtrList(P(5), s, cmp)).front(), 5);
}

TEST_F(Lists, Compare) {
  // l1 still has cells after the first differing pair: 1.
  EXPECT_EQ(CompVoidPtrList(make({1, 5}), make({2}), cmp), 1);
  // Both lists end together here, so the first differing pair decides, 1 - 2 = -1, and the later 5
  // against 0 has no say.
  EXPECT_LT(CompVoidPtrList(make({1, 5}), make({2, 0}), cmp), 0);
  EXPECT_EQ(CompVoidPtrList(make({2, 5}), make({2}), cmp), 1);
  // All shared positions are equal, so the list that ends first is the smaller one.
  EXPECT_EQ(CompVoidPtrList(make({1}), make({1, 2}), cmp), -1);
  EXPECT_LT(CompVoidPtrList(make({1, 2}), make({1, 3}), cmp), 0);
  EXPECT_EQ(CompVoidPtrList(make({1, 2}), make({1, 2}), cmp), 0);
  EXPECT_EQ(CompVoidPtrList(nullptr, nullptr, cmp), 0);
}

TEST_F(Lists, RefEndBuildsFrontToBack) {
  VoidPtrList l = nullptr;
  VoidPtrList* slot = &l;
  slot = RefEndConsVoidPtrList(slot, P(1));
  EXPECT_EQ(RefEndAppVoidPtrList(slot, nullptr), slot);  // empty: slot unchanged
  slot = RefEndAppVoidPtrList(slot, make({2, 3}));
  slot = RefEndConsVoidPtrList(slot, P(4));
  EXPECT_EQ(values(l), (Vals{1, 2, 3, 4}));
  // After the last append the slot is the null tail of the cell with 4, ready for another element.
  EXPECT_EQ(*slot, nullptr);
}

TEST_F(Lists, FinlReleasesAllCellsAndTheStoreIsReused) {
  VoidPtrList first = ConsVoidPtrList(P(1), nullptr);
  for (int i = 0; i < 10000; ++i) ConsVoidPtrList(P(i), nullptr);
  FinlVoidPtrList();
  VoidPtrList again = ConsVoidPtrList(P(2), nullptr);
  // Only the addresses are compared. The cell behind first was released, so its old content must
  // not be read.
  EXPECT_EQ(again, first);
}

}  // namespace
