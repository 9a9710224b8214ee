// The frame's test processor `shelf`, a view in miniature: the node types
// and the class, leaf, chain and root constructors come from its grammar
// rows, its lists fold their elements' results in a loop, its class visits
// keep the enclosing element through rt::ClassVisit, and objects its run
// makes on the heap go with its tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/frame.h"
#include "tests/runtime/frameTest.h"
#include "tests/common/builderRows.h"

// Model elements (at global scope, like the model's classes).
struct MEShelf {
  std::string name;
};
struct MEBook {
  int pages;
};
struct MEBoard {
  int width;
};
// An element's handle (the editor's is VLObjectPointer).
struct Handle {
  const void* p = nullptr;
  Handle() = default;
  // Not explicit, so a plain element pointer converts to a handle wherever one is expected.
  Handle(const void* x) : p(x) {}
};
// A collected sequence of page counts.
struct Seq {
  int pages;
  // Null ends the sequence. Cells are linked to the rest they were given, never copied with it.
  const Seq* next;
};

namespace shelf {
#define WM_FRAME_NAME "shelf"
#define WM_FRAME_GRAMMAR "tests/runtime/shelf_grammar.def"
#define WM_FRAME_VISITS "tests/runtime/shelf_visits.def"
// The type in which enclosingElementHandle holds the current element, whatever its class.
#define WM_FRAME_ELEMENT_HANDLE Handle
#include "runtime/frame_decl.inc"
}  // namespace shelf

namespace shelf {

// The folds of the two lists.
static const Seq* collectBooks(NODEPTR, const Seq* const& book, const Seq* const& rest);
// The maximum doesn't depend on the direction of the fold. An empty list yields 0, so widths 4, 9,
// 7 give 9 and no widths give 0.
static int widest(NODEPTR, const int& width, const int& rest) { return std::max(width, rest); }

// The implementation is expanded from the same rows as the declarations, so that the rule numbers,
// node types and tables agree.
#define WM_FRAME_GRAMMAR "tests/runtime/shelf_grammar.def"
#define WM_FRAME_VISITS "tests/runtime/shelf_visits.def"
#include "runtime/frame_impl.inc"

// The element context (enclosingElementHandle, enclosingShelfElement,
// enclosingBookElement, enclosingBoardElement) comes from the class rows.

std::vector<std::string> trace;
// Switched off for the very long list, which would otherwise add several strings for each book.
bool tracing = true;
// Frame addresses of the visits of the books in the list: equal when the
// walk over the list is a loop.
bool inBookList = false;
// The lowest and highest frame seen so far; null means that no book of the list has been visited
// since SetUp.
const void* lowestBookFrame = nullptr;
const void* highestBookFrame = nullptr;

// Made on the heap by the book visits, adopted by the run.
struct Bookmark {
  // Counts the objects now alive, which lets the tests see when a tree's heap objects are deleted.
  // A copy would bypass the counting constructor and upset the balance.
  static int live;
  Bookmark() { ++live; }
  ~Bookmark() { --live; }
};
int Bookmark::live = 0;

// Called from the last book to the first, with rest holding what is already collected. For 10, 20,
// 30 it links 30 to null, then 20 to 30, then 10 to 20, so the result stands in list order.
static const Seq* collectBooks(NODEPTR, const Seq* const& book, const Seq* const& rest) {
  if (tracing) trace.push_back("combine " + std::to_string(book->pages));
  // A new cell is linked in, and the one from the book's visit is only read. The cell must outlive
  // this call, because the tests walk the sequence after the visits.
  Seq* s = Own<Seq>();
  s->pages = book->pages;
  s->next = rest;
  return s;
}

void _VS1pshelf_Shelf(NODEPTR node, const rt::Out& out) {
  // Must come before the child visits: while n lives, this shelf is the enclosing element that the
  // name and title visits read. The first visit also stores the element and its handle in the
  // node, where they were null before.
  rt::ClassVisit<_TPpshelf_Shelf, Handle> n(node, enclosingElementHandle, enclosingShelfElement,
                                            rt::firstVisit);
  Visit(VS1MAP, n->_desc1);
  // The flag covers the books list alone. The featured book is reached through a chain node,
  // possibly at another stack depth, and would spoil the comparison of frames.
  inBookList = true;
  Visit(VS1MAP, n->_desc2, &n->books);
  inBookList = false;
  Visit(VS1MAP, n->_desc3, &n->widest);
  // The child is the chain node rule_1 over a book, and the book's own one-element sequence
  // arrives here as the result.
  Visit(VS1MAP, n->_desc4, &n->featured);
  // The books' context is gone again.
  if (tracing)
    trace.push_back(std::string("shelf ") +
                    ((*enclosingElementHandle).p == n->element ? "again" : "lost"));
  // Result 0 is what a caller gets through the pointer it passes to Visit, as widestSeen does in a
  // test below.
  out.put<int>(0, n->widest);
}

void _VS1pshelf_Shelf_name(NODEPTR node, const rt::Out&) {
  _TPpshelf_Shelf_name* n = static_cast<_TPpshelf_Shelf_name*>(node);
  // The first star fetches the current element pointer from the context, the arrow then reads the
  // shelf. This works only inside a shelf's visit.
  n->seen = (*enclosingShelfElement)->name;
  if (tracing) trace.push_back("name " + n->seen);
}

void _VS1pshelf_Book(NODEPTR node, const rt::Out& out) {
  // Replaces the shelf as the enclosing element until this visit returns, but leaves
  // enclosingShelfElement alone, so the title can still ask for the shelf's name.
  rt::ClassVisit<_TPpshelf_Book, Handle> n(node, enclosingElementHandle, enclosingBookElement,
                                           rt::firstVisit);
  const void* frame = __builtin_frame_address(0);
  // The null test lets the first book set both bounds. Later books widen them only if their frame
  // lies elsewhere.
  if (inBookList && (!lowestBookFrame || frame < lowestBookFrame)) lowestBookFrame = frame;
  if (inBookList && (!highestBookFrame || frame > highestBookFrame)) highestBookFrame = frame;
  // The pointer is not kept because the tree owns the object. Each visit makes one, so three
  // listed books and the featured one make four.
  AdoptNew<Bookmark>();
  Visit(VS1MAP, n->_desc1);
  Seq* s = Own<Seq>();
  // Only pages is filled in. The tests follow next for the featured book too, so this relies on
  // Own handing out a zeroed Seq.
  s->pages = n->element->pages;
  out.put<const Seq*>(0, s);
}

void _VS1pshelf_Book_title(NODEPTR, const rt::Out&) {
  if (!tracing) return;
  // The untyped handle and the typed element are set by the same class visit and must name the
  // same book; a mismatch shows up in the trace text.
  const bool own = (*enclosingElementHandle).p == *enclosingBookElement;
  trace.push_back("book " + std::to_string((*enclosingBookElement)->pages) + " on " +
                  (*enclosingShelfElement)->name + (own ? "" : " (wrong handle)"));
}

void _VS1pshelf_Board(NODEPTR node, const rt::Out& out) {
  // Only the handle is given as context: a board has no children that could ask for the typed
  // element.
  rt::ClassVisit<_TPpshelf_Board, Handle> n(node, enclosingElementHandle, rt::firstVisit);
  out.put<int>(0, n->element->width);
}

void _VS1pshelf_Shelf_books_end(NODEPTR, const rt::Out& out) {
  if (tracing) trace.push_back("end");
  // The end cell is visited after the last element and before the first combine; its null is the
  // rest that the last book is linked to.
  out.put<const Seq*>(0, nullptr);
}

// A builder in the form of model/builderBodies.inc: children in rule order.
NODEPTR buildShelf(MEShelf* s, std::vector<MEBook>& books, std::vector<MEBoard>& boards,
                   MEBook* featured) {
  NODEPTR name = Mkpshelf_Shelf_name(nullptr);
  // Null stands for the list with no elements yet. If the vector is empty it goes on as it is, and
  // the list constructor accepts it.
  NODEPTR l = nullptr;
  // The reference matters: the node stores the address of b, which must be the vector's element
  // and not a loop copy. The vectors must therefore outlive the visits and must not grow after
  // this.
  for (MEBook& b : books)
    l = Mkpshelf_Shelf_books_concat(nullptr, l,
                                    Mkpshelf_Book(nullptr, &b, Mkpshelf_Book_title(nullptr)));
  NODEPTR bookList = Mkpshelf_Shelf_books(nullptr, l);
  l = nullptr;
  for (MEBoard& b : boards)
    l = Mkpshelf_Shelf_widths_concat(nullptr, l, Mkpshelf_Board(nullptr, &b));
  NODEPTR boardList = Mkpshelf_Shelf_widths(nullptr, l);
  // A plain book node; the shelf's constructor adds the chain node that makes it a featured child.
  NODEPTR f = Mkpshelf_Book(nullptr, featured, Mkpshelf_Book_title(nullptr));
  return Mkpshelf_Shelf(nullptr, s, name, bookList, boardList, f);
}

}  // namespace shelf

namespace {

using namespace shelf;

class Shelf : public rttest::FrameTest<InitTree, FreeTree, &trace> {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Restored for each test, since the long list's test leaves tracing off and the frame bounds
    // set.
    tracing = true;
    lowestBookFrame = highestBookFrame = nullptr;
  }
  std::vector<int> pagesOf(const Seq* s) {
    std::vector<int> v;
    for (; s; s = s->next) v.push_back(s->pages);
    return v;
  }
};

TEST_F(Shelf, NumbersAndTablesComeFromTheRows) {
  // Rule numbers run from 0 to 13, so the first and the last rule are checked against these two
  // ends below.
  EXPECT_EQ(Rule::_COUNT, 14);
  EXPECT_EQ(Sym::_COUNT, 11);
  EXPECT_EQ(Rule::pshelf_Shelf_widths_end, 0);
  EXPECT_EQ(Rule::pVIEWROOT_shelf_2, 13);
  EXPECT_EQ(LHSMAP[Rule::pshelf_Shelf_books_end], Sym::shelf_Shelf_books_chain);
  EXPECT_EQ(LHSMAP[Rule::pshelf_Shelf_books_elem], Sym::shelf_Shelf_books_chain);
  EXPECT_EQ(LHSMAP[Rule::rule_1], Sym::shelf_Shelf_featured);
  EXPECT_STREQ(_RuleName[Rule::pshelf_Book_title], "pshelf_Book_title");
  EXPECT_STREQ(_SymbolName[Sym::shelf_Shelf_widths_chain], "shelf_Shelf_widths_chain");
  EXPECT_EQ(_RhsCount(Rule::pshelf_Shelf), 4);
  // Child positions count from 1, so 4 is the last child of a shelf.
  EXPECT_EQ(_RhsSymbol(Rule::pshelf_Shelf, 4), Sym::shelf_Shelf_featured);
  EXPECT_EQ(_RhsCount(Rule::pshelf_Board), 0);
  EXPECT_EQ(_RuleKind[Rule::pshelf_Board], rt::RuleKind::Class);
  EXPECT_EQ(_RuleKind[Rule::pshelf_Shelf_books_end], rt::RuleKind::End);
  EXPECT_EQ(_VisitCount[Rule::pshelf_Shelf_books_end], 1);
  EXPECT_STREQ(_Grammar().modelClass[Rule::pshelf_Book], "MEBook");
  // Only class rules carry a model class; for a leaf like the title the entry is null.
  EXPECT_EQ(_Grammar().modelClass[Rule::pshelf_Book_title], nullptr);
  // Node layout: _prod, members, children, model element last.
  static_assert(std::is_same_v<decltype(_TPpshelf_Shelf::_desc4), NODEPTR>);
  static_assert(std::is_same_v<decltype(_TPpshelf_Shelf::_model), MEShelf*>);
  static_assert(std::is_same_v<_TPpshelf_Shelf_books_elem, _Cell>);
}

TEST_F(Shelf, ClassRowsAgreeWithTheirBuilders) {
  std::vector<wmtest::BuilderRow> right = {
#define WM_BUILDER_TABLE "tests/runtime/shelf_builders.def"
#include "tests/common/builderRows.inc"
  };
  // The check returns one line of text per disagreement, so an empty vector means that rows and
  // grammar match.
  EXPECT_EQ(wmtest::checkClassRows(_Grammar(), right), std::vector<std::string>());
#define WM_SHELF_BUILDERS_WRONG
  // With the macro defined the same table yields faulty rows: a shelf with two children swapped, a
  // book without its title, a page unknown to the grammar, and no board.
  std::vector<wmtest::BuilderRow> wrong = {
#define WM_BUILDER_TABLE "tests/runtime/shelf_builders.def"
#include "tests/common/builderRows.inc"
  };
  EXPECT_EQ(
      wmtest::checkClassRows(_Grammar(), wrong),
      (std::vector<std::string>{
          "pshelf_Shelf: child 2 is shelf_Shelf_books, the builder row has shelf_Shelf_widths",
          "pshelf_Shelf: child 3 is shelf_Shelf_widths, the builder row has shelf_Shelf_books",
          "pshelf_Book: 1 children, the builder row gives 0",
          "pshelf_Page: a builder row builds it, the grammar has no class rule of that name",
          "pshelf_Board: a class rule that no builder row builds"}));
}

TEST_F(Shelf, TheModelsBuilderRowsAreRead) {
  std::vector<wmtest::BuilderRow> rows = wmtest::modelBuilderRows();
  // The exact number catches a table that is skipped or read in part. It has to follow when
  // builder rows are added or removed.
  EXPECT_EQ(rows.size(), 338u);
  auto page = std::find_if(rows.begin(), rows.end(), [](const wmtest::BuilderRow& r) {
    return r.type == "WebPage" && r.processor == "rootView";
  });
  // Must stop the test here, because the next check dereferences page.
  ASSERT_NE(page, rows.end());
  EXPECT_EQ(page->children, (std::vector<std::string>{
                                "rootView_WebPage_name", "rootView_WebPage_formalParameter",
                                "rootView_WebPage_title", "rootView_WebPage_frame",
                                "rootView_WebPage_styleSheetBlock", "rootView_WebPage_position"}));
}

TEST_F(Shelf, GeneratedConstructorsCoerceStoreAndKeepTheElement) {
  MEBook book{12};
  MEShelf s{"top"};
  NODEPTR b = Mkpshelf_Book(nullptr, &book, Mkpshelf_Book_title(nullptr));
  EXPECT_EQ(b->_prod, Rule::pshelf_Book);
  EXPECT_EQ(static_cast<_TPpshelf_Book*>(b)->_model, &book);
  EXPECT_EQ(static_cast<_TPpshelf_Book*>(b)->_desc1->_prod, Rule::pshelf_Book_title);
  EXPECT_EQ(static_cast<_TPpshelf_Book*>(b)->element, nullptr);  // zeroed until visited
  _TPpshelf_Book* bn = static_cast<_TPpshelf_Book*>(b);
  // Both sides are cast to void* because pointers to different types can't be compared directly.
  EXPECT_LT(static_cast<void*>(&bn->elementHandle), static_cast<void*>(&bn->_desc1));
  EXPECT_LT(static_cast<void*>(&bn->_desc1), static_cast<void*>(&bn->_model));
  NODEPTR shelf = Mkpshelf_Shelf(nullptr, &s, Mkpshelf_Shelf_name(nullptr),
                                 Mkpshelf_Shelf_books(nullptr, nullptr),
                                 Mkpshelf_Shelf_widths(nullptr, nullptr), b);
  _TPpshelf_Shelf* n = static_cast<_TPpshelf_Shelf*>(shelf);
  // The featured book got its chain node.
  EXPECT_EQ(n->_desc4->_prod, Rule::rule_1);
  EXPECT_EQ(static_cast<_TPrule_1*>(n->_desc4)->_desc1, b);
  EXPECT_EQ(n->_model, &s);
  NODEPTR root = MkpVIEWROOT_shelf(nullptr, shelf);
  // The shelf already has the symbol that the root wants, so it is stored directly, with no chain
  // node between as for the featured book.
  EXPECT_EQ(static_cast<_TPpVIEWROOT_shelf*>(root)->_desc1, shelf);
  EXPECT_EQ(MkpVIEWROOT_shelf_2(nullptr)->_prod, Rule::pVIEWROOT_shelf_2);
}

TEST_F(Shelf, MisfitsAreFatalWithTheExactTexts) {
  MEBook book{1};
  MEBoard board{2};
  MEShelf s{"s"};
  // Builds a new node per call, so a case creates its nodes only when it runs and shares none with
  // another case.
  auto bookNode = [&] { return Mkpshelf_Book(nullptr, &book, Mkpshelf_Book_title(nullptr)); };
  auto empty = [&](bool books) {
    return books ? Mkpshelf_Shelf_books(nullptr, nullptr) : Mkpshelf_Shelf_widths(nullptr, nullptr);
  };
  struct Case {
    // These cases capture local objects, which a plain function pointer couldn't hold.
    std::function<void()> make;
    const char* text;
  };
  Case cases[] = {
      {[&] { MkpVIEWROOT_shelf(nullptr, bookNode()); },
       "RULE pVIEWROOT_shelf: root of subtree no. 1 can not be made a shelf_Shelf node "},
      {[&] { Mkpshelf_Book(nullptr, &book, nullptr); },
       "RULE pshelf_Book: root of subtree no. 1 can not be made a shelf_Book_title node "},
      {[&] {
         // The widths list fits place 3 but not place 2, and the report names the place that
         // fails.
         Mkpshelf_Shelf(nullptr, &s, Mkpshelf_Shelf_name(nullptr), empty(false), empty(false),
                        bookNode());
       },
       "RULE pshelf_Shelf: root of subtree no. 2 can not be made a shelf_Shelf_books node "},
      {[&] {
         // A chain rule leads from a book to the featured symbol but none from a board, so the
         // fourth child can't be adapted.
         Mkpshelf_Shelf(nullptr, &s, Mkpshelf_Shelf_name(nullptr), empty(true), empty(false),
                        Mkpshelf_Board(nullptr, &board));
       },
       "RULE pshelf_Shelf: root of subtree no. 4 can not be made a shelf_Shelf_featured node "},
      {[&] { Mkpshelf_Shelf_books_concat(nullptr, bookNode(), Mkpshelf_Board(nullptr, &board)); },
       "a pshelf_Shelf_books list element node can not be generated "},
      {[&] { Mkpshelf_Shelf_widths(nullptr, bookNode()); },
       "a pshelf_Shelf_widths list element node can not be generated "},
  };
  for (const Case& c : cases) rttest::expectFatalReport(c.make, c.text);
}

TEST_F(Shelf, ListsFoldInTheOrderOfARecursiveWalkAndClassVisitsKeepTheirContext) {
  MEShelf s{"top"};
  std::vector<MEBook> books = {{10}, {20}, {30}};
  std::vector<MEBoard> boards = {{4}, {9}, {7}};
  MEBook featured{99};
  Voss_ATTREVAL(MkpVIEWROOT_shelf(nullptr, buildShelf(&s, books, boards, &featured)));
  // The boards write nothing to the trace, so their visits between "combine 10" and "book 99"
  // don't show.
  std::vector<std::string> want = {"name top",
                                   // the elements in list order, the end cell, then the
                                   // cells from the back to the front
                                   "book 10 on top", "book 20 on top", "book 30 on top", "end",
                                   "combine 30", "combine 20", "combine 10",
                                   // the chain rule's child
                                   "book 99 on top", "shelf again"};
  EXPECT_EQ(trace, want);
  // Each class visit takes its context back when it ends, so nothing is provided once the
  // outermost one has returned.
  EXPECT_FALSE(enclosingElementHandle.provided());
  EXPECT_FALSE(enclosingShelfElement.provided());
  EXPECT_FALSE(enclosingBookElement.provided());
}

TEST_F(Shelf, ResultsOfBothListKinds) {
  MEShelf s{"s"};
  MEBook featured{5};
  struct Case {
    std::vector<int> pages, widths;
    int widest;
  };
  // The cases are empty lists, single elements, and a maximum that occurs twice and is neither
  // first nor last.
  Case cases[] = {{{}, {}, 0}, {{3}, {8}, 8}, {{1, 2, 3, 4}, {4, 11, 2, 11, 0}, 11}};
  for (const Case& c : cases) {
    std::vector<MEBook> books;
    for (int p : c.pages) books.push_back({p});
    std::vector<MEBoard> boards;
    for (int w : c.widths) boards.push_back({w});
    NODEPTR root = buildShelf(&s, books, boards, &featured);
    // No case yields -1, so a result that was never delivered would be noticed.
    int widestSeen = -1;
    // Visits the shelf node itself rather than a root above it, in order to receive its result
    // directly.
    Visit(VS1MAP, root, &widestSeen);
    _TPpshelf_Shelf* n = static_cast<_TPpshelf_Shelf*>(root);
    EXPECT_EQ(pagesOf(n->books), c.pages);
    EXPECT_EQ(n->widest, c.widest);
    EXPECT_EQ(widestSeen, c.widest);
    EXPECT_EQ(pagesOf(n->featured), std::vector<int>{5});
    // The first visit kept the element and its handle in the node.
    EXPECT_EQ(n->element, &s);
    EXPECT_EQ(n->elementHandle.p, &s);
  }
}

TEST_F(Shelf, ACollectingListOf200000ElementsFoldsWithoutRecursion) {
  tracing = false;
  const int count = 200000;
  MEShelf s{"long"};
  std::vector<MEBook> books(count);
  for (int i = 0; i < count; ++i) books[i].pages = i;
  std::vector<MEBoard> boards(count);
  // The largest product is 199999 * 7919 = 1583792081, which still fits a 32-bit int.
  for (int i = 0; i < count; ++i) boards[i].width = (i * 7919) % 100003;
  MEBook featured{0};
  NODEPTR root = buildShelf(&s, books, boards, &featured);
  Voss_ATTREVAL(MkpVIEWROOT_shelf(nullptr, root));
  _TPpshelf_Shelf* n = static_cast<_TPpshelf_Shelf*>(root);
  std::vector<int> pages = pagesOf(n->books);
  // The loop below indexes pages up to count, so a wrong length must end the test first.
  ASSERT_EQ(static_cast<int>(pages.size()), count);
  for (int i = 0; i < count; ++i)
    if (pages[i] != i) FAIL() << "element " << i << " is " << pages[i];
  // 7919 and 100003 have no common factor, so any 100003 successive values of i give every
  // remainder once. With 200000 boards the largest, 100002, is sure to occur.
  EXPECT_EQ(n->widest, 100002);
  // Every book's visit ran at the same depth of the stack: the list walk
  // is a loop, not one call per element.
  ASSERT_NE(lowestBookFrame, nullptr);
  EXPECT_EQ(lowestBookFrame, highestBookFrame);
}

TEST_F(Shelf, HeapObjectsOfARunGoWithItsTree) {
  // Objects left by an earlier tree must be gone before the count is taken, or their later release
  // would shift it.
  FreeTree();
  MEShelf s{"s"};
  std::vector<MEBook> books = {{1}, {2}, {3}};
  std::vector<MEBoard> boards;
  MEBook featured{4};
  int before = Bookmark::live;
  {
    RunScope run;
    Voss_ATTREVAL(MkpVIEWROOT_shelf(nullptr, buildShelf(&s, books, boards, &featured)));
  }
  // Leaving the scope ends the run but frees nothing, so results can still be read; the next run's
  // start or FreeTree does the release.
  EXPECT_EQ(Bookmark::live, before + 4);  // a finished run keeps its tree and objects
  {
    RunScope run;  // releases the previous run's
    EXPECT_EQ(Bookmark::live, before);
    Voss_ATTREVAL(MkpVIEWROOT_shelf(nullptr, buildShelf(&s, books, boards, &featured)));
    EXPECT_EQ(Bookmark::live, before + 4);
  }
  FreeTree();
  EXPECT_EQ(Bookmark::live, before);
  // Adopting null is allowed and hands null back.
  EXPECT_EQ(Adopt<Bookmark>(nullptr), nullptr);
}

}  // namespace
