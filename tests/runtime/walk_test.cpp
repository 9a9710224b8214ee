// The frame's defaults, on a grammar whose visit table names none of them:
// cells visit their elements and lists and chain rules their child in every
// visit they have, the class rules without a visit 1 of their own walk their
// children in order with their element context, a row of the processor's
// own replaces a default, and a list of 5,000 walked elements is visited
// from one stack depth.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "runtime/frame.h"
#include "tests/runtime/frameTest.h"

// Model elements (at global scope, like the model's classes).
struct MECase {
  std::string name;
};
struct MEItem {
  int n;
};
struct METag {};
struct MESkip {};
// An element's handle (the editor's is VLObjectPointer).
struct Handle {
  const void* p = nullptr;
  Handle() = default;
  Handle(const void* x) : p(x) {}
};

namespace walk {
#define WM_FRAME_NAME "walk"
#define WM_FRAME_GRAMMAR "tests/runtime/walk_grammar.def"
#define WM_FRAME_VISITS "tests/runtime/walk_visits.def"
#define WM_FRAME_ELEMENT_HANDLE Handle
#include "runtime/frame_decl.inc"

#define WM_FRAME_GRAMMAR "tests/runtime/walk_grammar.def"
#define WM_FRAME_VISITS "tests/runtime/walk_visits.def"
#include "runtime/frame_impl.inc"

std::vector<std::string> trace;
bool tracing = true;
// The frame addresses of the label visits: one value when the walk over the
// list is a loop.
const void* lowestLabel = nullptr;
const void* highestLabel = nullptr;

std::string caseName() {
  return enclosingCaseElement.provided() ? (*enclosingCaseElement)->name : "no case";
}
// Whose handle the context holds: "own" when it is `element`'s.
std::string handleOf(const void* element) {
  if (!enclosingElementHandle.provided()) return "no handle";
  return (*enclosingElementHandle).p == element ? "own handle" : "other handle";
}

void _VS1pwalk_Case_note(NODEPTR, const rt::Out&) {
  trace.push_back("note in " + caseName() + ", " + handleOf(*enclosingCaseElement));
}

void _VS1pwalk_Item_label(NODEPTR, const rt::Out&) {
  const void* frame = __builtin_frame_address(0);
  if (!lowestLabel || frame < lowestLabel) lowestLabel = frame;
  if (!highestLabel || frame > highestLabel) highestLabel = frame;
  if (tracing)
    trace.push_back("label " + std::to_string((*enclosingItemElement)->n) + " in " + caseName() +
                    ", " + handleOf(*enclosingItemElement));
}

void _VS1pwalk_Tag_text(NODEPTR, const rt::Out&) {
  trace.push_back(
      "tag text in " + caseName() + ", " +
      ((*enclosingElementHandle).p == *enclosingCaseElement ? "case handle" : "tag handle"));
}

void _VS1pwalk_Skip(NODEPTR, const rt::Out&) { trace.push_back("skip, children not walked"); }
void _VS1pwalk_Skip_text(NODEPTR, const rt::Out&) { trace.push_back("skip text"); }

void _VS2pwalk_Item(NODEPTR node, const rt::Out&) {
  trace.push_back("visit 2 of item " +
                  std::to_string(static_cast<_TPpwalk_Item*>(node)->_model->n));
}

}  // namespace walk

namespace {

using namespace walk;

class Walk : public rttest::FrameTest<InitTree, FreeTree, &trace> {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    tracing = true;
    lowestLabel = highestLabel = nullptr;
  }
  // A case with items numbered 1 .. items (the elements live as long as the
  // test).
  NODEPTR build(int items) {
    elements.resize(items);
    NODEPTR list = nullptr;
    for (int i = 0; i < items; ++i) {
      elements[i].n = i + 1;
      list = Mkpwalk_Case_items_concat(
          nullptr, list, Mkpwalk_Item(nullptr, &elements[i], Mkpwalk_Item_label(nullptr)));
    }
    return Mkpwalk_Case(nullptr, &theCase, Mkpwalk_Case_note(nullptr),
                        Mkpwalk_Case_items(nullptr, list),
                        Mkpwalk_Tag(nullptr, &tag, Mkpwalk_Tag_text(nullptr)),
                        Mkpwalk_Skip(nullptr, &skip, Mkpwalk_Skip_text(nullptr)));
  }
  MECase theCase{"c1"};
  METag tag;
  MESkip skip;
  std::vector<MEItem> elements;
};

TEST_F(Walk, KindDefaultsFillEveryVisitTheRuleHasAndRowsOverrideThem) {
  for (VisitTable* t : {&VS1MAP, &VS2MAP}) {
    SCOPED_TRACE(t->visit());
    EXPECT_EQ((*t)[Rule::pwalk_Case_items], t == &VS1MAP ? &_VS1Child1 : &_VS2Child1);
    EXPECT_EQ((*t)[Rule::pwalk_Case_items_elem],
              t == &VS1MAP ? &_VS1listElement : &_VS2listElement);
    EXPECT_EQ((*t)[Rule::pwalk_Case_items_end], &_VS0Empty);  // an end cell ends the walk
  }
  EXPECT_EQ(VS1MAP[Rule::rule_1], &_VS1Child1);
  EXPECT_EQ(VS1MAP[Rule::pwalk_Skip], &_VS1pwalk_Skip);  // the row, not the walk
  EXPECT_EQ(VS2MAP[Rule::pwalk_Item], &_VS2pwalk_Item);
  EXPECT_EQ(VS1MAP[Rule::pwalk_Item_label], &_VS1pwalk_Item_label);
}

TEST_F(Walk, ClassRowsGiveTheElementContext) {
  EXPECT_STREQ(enclosingElementHandle.name(), "enclosingElementHandle");
  EXPECT_STREQ(enclosingCaseElement.name(), "enclosingCaseElement");
  static_assert(std::is_same_v<decltype(enclosingItemElement), rt::Remote<MEItem*>>);
  // A class rule whose node keeps no element has no remote of its element.
  static_assert(std::is_same_v<decltype(enclosingTagElement), _G::NoElement>);
}

TEST_F(Walk, TheWalkVisitsChildrenInOrderWithTheirElementContext) {
  Voss_ATTREVAL(MkpVIEWROOT_walk(nullptr, build(3)));
  const std::vector<std::string> want = {
      "note in c1, own handle",     "label 1 in c1, own handle",
      "label 2 in c1, own handle",  "label 3 in c1, own handle",
      "tag text in c1, tag handle",  // a handle of its own, no element remote
      "skip, children not walked"};
  EXPECT_EQ(trace, want);
  EXPECT_FALSE(enclosingElementHandle.provided());
  EXPECT_FALSE(enclosingCaseElement.provided());
  EXPECT_FALSE(enclosingItemElement.provided());
  // Visit 2 of the list through the defaults of the list and its cells.
  trace.clear();
  NODEPTR c = build(2);
  Visit(VS2MAP, child<Sym::walk_Case_items>(static_cast<_TPpwalk_Case*>(c)));
  EXPECT_EQ(trace, (std::vector<std::string>{"visit 2 of item 1", "visit 2 of item 2"}));
}

TEST_F(Walk, FiveThousandWalkedElementsAreVisitedFromOneStackDepth) {
  tracing = false;
  Voss_ATTREVAL(MkpVIEWROOT_walk(nullptr, build(5000)));
  ASSERT_NE(lowestLabel, nullptr);
  EXPECT_EQ(lowestLabel, highestLabel);
}

}  // namespace
