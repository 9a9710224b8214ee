// Two processors in one program and in one source file: the test grammar's
// and a second one with rule names of its own numbering. Their runs nest, and
// each keeps its own tree store.
#include <gtest/gtest.h>

#include <string>

#include "runtime/VoidPtrList.h"
#include "tests/runtime/toy.h"

namespace second {
#define WM_FRAME_NAME "second"
#define WM_FRAME_GRAMMAR "tests/runtime/second_grammar.def"
#define WM_FRAME_VISITS "tests/runtime/second_visits.def"
#include "runtime/frame_decl.inc"
NODEPTR MkpLeaf(const char* text);
}  // namespace second

namespace second {
#define WM_FRAME_GRAMMAR "tests/runtime/second_grammar.def"
#define WM_FRAME_VISITS "tests/runtime/second_visits.def"
#include "runtime/frame_impl.inc"

std::string seen;
void _VS1pLeaf(NODEPTR node, const rt::Out&) { seen = static_cast<_TPpLeaf*>(node)->text.text; }

NODEPTR MkpLeaf(const char* text) {
  _TPpLeaf* n = FrameNode<_TPpLeaf>(Rule::pLeaf);
  n->text.text = text;
  return n;
}
}  // namespace second

namespace {

TEST(TwoProcessors, KeepTheirOwnNumbersStoresAndRuns) {
  EXPECT_EQ(second::Rule::pRoot, 1);
  EXPECT_EQ(toy::Rule::pRoot, 10);
  rt::setFatalMode(rt::FatalMode::Throw);
  toy::FreeTree();
  second::FreeTree();
  int before = Counted::live;
  {
    toy::RunScope outer;
    toy::MkpText(nullptr, "toy");
    {
      second::RunScope inner;  // another processor may start inside
      EXPECT_TRUE(toy::Running());
      EXPECT_EQ(rt::currentRunStore(), &second::TreeSpace);
      VoidPtrList l = ConsVoidPtrList(nullptr, nullptr);
      EXPECT_EQ(static_cast<void*>(l), second::TreeSpace.base());
      second::Voss_ATTREVAL(second::MkpRoot(nullptr, second::MkpLeaf("leaf")));
      EXPECT_EQ(second::seen, "leaf");
      // A misfit in the second processor names its own rule and symbol.
      testing::internal::CaptureStderr();
      second::NODEPTR root = second::MkpRoot(nullptr, second::MkpLeaf("x"));
      EXPECT_THROW(second::MkpRoot(nullptr, root), rt::FatalError);
      EXPECT_EQ(testing::internal::GetCapturedStderr(),
                "\".\", line 0:0 DEADLY: RULE pRoot: root of subtree no. 1 can not be made a "
                "Leaf node \n");
      // (caught inside the run: its tree stays until its next run)
    }
    EXPECT_EQ(rt::currentRunStore(), &toy::TreeSpace);  // the outer run's again
    EXPECT_EQ(Counted::live, before + 3);               // both trees live
    {
      second::RunScope again;  // releases only the second processor's tree
      EXPECT_EQ(Counted::live, before + 1);
    }
  }
  EXPECT_EQ(rt::currentRunStore(), nullptr);
  toy::FreeTree();
  second::FreeTree();
  EXPECT_EQ(Counted::live, before);
  rt::setFatalMode(rt::FatalMode::Exit);
}

}  // namespace
