// Tile patterns and the form-list layout.
#include "patterns/formList/FormListFunctions.h"
#include "patterns/tiles/VisTileDrawing.h"

#include "tests/common/scriptRecorder.h"

#include <gtest/gtest.h>
#include <tcl.h>

#include <string>
#include <vector>

namespace {

// Objects at namespace scope in one file are initialised in the order of their definitions, so Tcl
// is up before the ListPattern objects further down are built.
const bool tclStarted = (Tcl_FindExecutable(nullptr), true);

void startInterpreter() { ScriptRecorder::start(); }
std::string eval(const char* script) { return ScriptRecorder::eval(script); }

// Copies the values into strings so that a whole array is compared at once, its length included.
std::vector<std::string> intsOf(const IntArray& a) {
  std::vector<std::string> out;
  for (int i = 0; i < a.getSize(); i++) out.push_back(std::to_string(a[i]));
  return out;
}

// A 3 x 3 grid whose top row holds images 10, 20 and 10 wide, with the middle
// column and the (empty) middle row stretchable, and one container over the
// whole grid.
class FrameTiles : public VisTileDrawing {
 public:
  // images is pointed at this member, so the names must stay in place for as long as the pattern
  // is in use.
  const char* cells[9];
  explicit FrameTiles(const char* middle = "img::b", int middleCount = 1) {
    // The cells run row by row: index 1 is the middle of the top row and index 8 the bottom right
    // corner. A null cell draws nothing.
    const char* grid[9] = {"img::a", middle,  "img::c", nullptr, nullptr,
                           nullptr,  nullptr, nullptr,  "img::c"};
    for (int i = 0; i < 9; i++) cells[i] = grid[i];
    columns = 3;
    rows = 3;
    images = cells;
    // Column 1 starts with middleCount repetitions. The step is left at 0 here and holds the
    // measured tile width, such as 20 for img::b, once createTrafo has prepared the pattern.
    stretchColumns.add(VisTileStretch{1, middleCount, 0, 0});
    stretchRows.add(VisTileStretch{1, 1, 0, 0});  // the empty middle row, 1 high
    containerNames.add("content");
    // Corners are given in grid units, so (3, 3) is the far edge of the last column and row, not a
    // cell.
    container.add(VisTileContainer{nullptr, FloatPair(0, 0), FloatPair(3, 3), FloatPair(0, 0),
                                   IntPair(VisAlignFill, VisAlignFill)});
    gridBuoy = FloatPair(0, 0);
  }
  // Counts the preparations, so that a test can tell whether a second createTrafo prepares the
  // pattern again.
  void onPrepare() override { prepared++; }
  int prepared = 0;
};

}  // namespace

TEST(TilePattern, PreparationLayoutAndDrawing) {
  startInterpreter();
  FrameTiles pattern;
  VisTileDrawing* t = static_cast<VisTileDrawing*>(pattern.createTrafo());
  EXPECT_EQ(pattern.prepared, 1);
  // The bounds leave out the stretchable column: column 1 runs from 10 to 10, and column 2 follows
  // at 10..20. Its repetitions are added on top, which gives 10 + 1 * 20 + 10 = 40 for the layout
  // below.
  EXPECT_EQ(intsOf(pattern.columnBounds), (std::vector<std::string>{"0", "10", "10", "20"}));
  EXPECT_EQ(intsOf(pattern.columnWidths), (std::vector<std::string>{"10", "20", "10"}));
  // Row 1 has no image: 1 high. Rows 0 and 2 are 7 high.
  EXPECT_EQ(intsOf(pattern.rowHeights), (std::vector<std::string>{"7", "1", "7"}));
  EXPECT_EQ(t->layout()->naturalSize, IntPair(40, 15));
  delete t;

  // A sub-element 85 wide: (45 + 19) / 20 = 3 more repetitions, 100 wide.
  t = static_cast<VisTileDrawing*>(pattern.createTrafo());
  EXPECT_EQ(pattern.prepared, 1);  // prepared once only
  VisContainerInterface2 sub(85, 10, VLObjectPointer());
  t->setSubElement(&sub, "content");
  EXPECT_EQ(t->layout()->naturalSize, IntPair(100, 15));
  EXPECT_EQ(t->stretchColumns[0].count, 4);
  EXPECT_EQ(pattern.stretchColumns[0].count, 1);  // the copy is independent

  // The place is set by hand, as an enclosing layout would do before drawing. The size equals the
  // natural size, so drawing has no reason to add a fifth tile.
  t->ownInterface.position = IntPair(100, 200);
  t->ownInterface.size = IntPair(100, 15);
  t->ownInterface.alignment = IntPair(VisAlignFill, VisAlignFill);
  t->draw(0, VLObjectPointer());
  // img::a, four img::b, img::c at the top right and img::c at the bottom right.
  EXPECT_EQ(eval("::drawn"),
            "{image {100 200} {-anchor nw -image img::a}} "
            "{image {110 200} {-anchor nw -image img::b}} "
            "{image {130 200} {-anchor nw -image img::b}} "
            "{image {150 200} {-anchor nw -image img::b}} "
            "{image {170 200} {-anchor nw -image img::b}} "
            "{image {190 200} {-anchor nw -image img::c}} "
            "{image {190 208} {-anchor nw -image img::c}}");
  EXPECT_EQ(sub.position, IntPair(100, 200));
  EXPECT_EQ(sub.size, IntPair(100, 15));
  // columnX truncates its argument; W rounds a container's far end up.
  EXPECT_EQ(t->columnX(2.7f), 100 + 90);
  // The far end 2.5 counts as 3, so the result covers all columns: 10 + 4 * 20 + 10 = 100. A need
  // of 0 adds no repetitions.
  EXPECT_EQ(t->distributeWidth(0, 2.5f, 0), 100);
  delete t;
  // Other tests compare ::drawn and ::logged by exact content or by index, so entries left in the
  // record would shift their results.
  eval("set ::calls {}");
}

TEST(TilePattern, ColumnWithCountZeroTakesNoRoom) {
  startInterpreter();
  FrameTiles pattern("img::b", 0);
  VisTileDrawing* t = static_cast<VisTileDrawing*>(pattern.createTrafo());
  // Only the two outer columns remain: 10 + 0 * 20 + 10 = 20.
  EXPECT_EQ(t->layout()->naturalSize.x, 20);
  t->ownInterface.position = IntPair(0, 0);
  t->ownInterface.alignment = IntPair(VisAlignStart, VisAlignStart);
  t->draw(0, VLObjectPointer());
  // With -all, lsearch returns an empty list when nothing matches, so a length of 0 means that no
  // img::b was drawn.
  EXPECT_EQ(eval("llength [lsearch -all [::drawn] *img::b*]"), "0");
  EXPECT_EQ(eval("lindex [::drawn] 1 1"), "10 0");  // img::c right after img::a
  delete t;
  eval("set ::calls {}");
}

TEST(TilePattern, ShortfallSpreadOverTwoColumns) {
  startInterpreter();
  FrameTiles pattern;
  // The list is replaced before createTrafo, because preparation fills in the steps and the
  // instance then works on its own copy.
  pattern.stretchColumns = DynamicalArray<VisTileStretch>(0, 1);
  pattern.stretchColumns.add(VisTileStretch{1, 0, 0, 0});
  pattern.stretchColumns.add(VisTileStretch{2, 0, 0, 0});
  VisTileDrawing* t = static_cast<VisTileDrawing*>(pattern.createTrafo());
  EXPECT_EQ(t->stretchColumns[0].step, 20);
  EXPECT_EQ(t->stretchColumns[1].step, 10);
  // Width without the two columns: 10. A need of 35 leaves 25 missing.
  EXPECT_EQ(t->distributeWidth(0, 3, 35), 10);
  // The missing 25 is shared over two columns, 25 / 2 = 12 for the first, and one tile of 20
  // covers that. The call above returned 10, the width before this growth; the call below sees 10
  // + 20 + 10 = 40.
  EXPECT_EQ(t->stretchColumns[0].count, 1);  // ceil(12 / 20)
  EXPECT_EQ(t->stretchColumns[1].count, 1);  // the remaining 5 as one tile of 10
  EXPECT_EQ(t->distributeWidth(0, 3, 0), 40);
  delete t;
}

TEST(TilePattern, ZeroSizeImageAndQuotedNames) {
  startInterpreter();
  // A stretchable column whose tile measures 0 cannot grow: the layout
  // keeps the width it has instead of dividing by zero.
  FrameTiles pattern("img::zero");
  VisTileDrawing* t = static_cast<VisTileDrawing*>(pattern.createTrafo());
  VisContainerInterface2 sub(85, 10, VLObjectPointer());
  t->setSubElement(&sub, "content");
  EXPECT_EQ(t->layout()->naturalSize.x, 20);
  EXPECT_EQ(t->stretchColumns[0].count, 1);
  t->ownInterface.position = IntPair(0, 0);
  // Filling 85 leaves a shortfall of 65 that a tile 0 wide can't cover, so drawing must get past
  // the zero step just as the layout did.
  t->ownInterface.size = IntPair(85, 15);
  t->ownInterface.alignment = IntPair(VisAlignFill, VisAlignFill);
  t->draw(0, VLObjectPointer());
  delete t;
  eval("set ::calls {}");

  // An image name with a blank stays one element of the option list.
  FrameTiles spaced("img::my frame");
  t = static_cast<VisTileDrawing*>(spaced.createTrafo());
  t->layout();
  t->ownInterface.position = IntPair(0, 0);
  t->ownInterface.alignment = IntPair(VisAlignStart, VisAlignStart);
  t->draw(0, VLObjectPointer());
  EXPECT_EQ(eval("lindex [::drawn] 1 2"), "-anchor nw -image {img::my frame}");
  // Two option names and two values make 4. Without the braces, the blank would split the image
  // name and give 5.
  EXPECT_EQ(eval("llength [lindex [::drawn] 1 2]"), "4");
  delete t;
  eval("set ::calls {}");
}

TEST(TilePattern, UnknownContainerIsReportedAndHidden) {
  startInterpreter();
  FrameTiles pattern;
  // Must be added before createTrafo so that the instance knows the name. "extra" is then an
  // optional name without a container: its sub-element is hidden like an unknown one, but without
  // a message.
  pattern.optionalContainerNames.add("extra");
  VisTileDrawing* t = static_cast<VisTileDrawing*>(pattern.createTrafo());
  VisContainerInterface2 a(5, 5, VLObjectPointer()), b(5, 5, VLObjectPointer());
  testing::internal::CaptureStdout();
  t->setSubElement(&a, "nothing");
  t->setSubElement(&b, "extra");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Container \"nothing\" nicht gefunden! Vorhanden sind:\ncontent\n");
  EXPECT_EQ(eval("::logged"),
            "{VisTileDrawing::setSubElement: Container nicht gefunden VisAutoPatternCode}");
  EXPECT_EQ(a.position, IntPair(-20000, 0));
  EXPECT_EQ(b.position, IntPair(-20000, 0));
  EXPECT_EQ(t->containerExists("content"), 1);
  EXPECT_EQ(t->containerExists("extra"), 0);
  delete t;
  eval("set ::calls {}");
}

// ---- form lists -------------------------------------------------------------

namespace {

// Filled by every SpyTrafo and never reset on its own, so a test must clear it before the draw it
// wants to observe.
std::vector<int> drawnIndexes;

class SpyTrafo : public VisVectorDrawingTrafo {
 public:
  void draw(int index, VLObjectPointer object) override {
    // Recorded before the base class draws, so an instance is listed ahead of anything its own
    // drawing sets off.
    drawnIndexes.push_back(index);
    VisVectorDrawingTrafo::draw(index, object);
  }
};

// A box 20 x 20 with the given containers side by side, each 10 wide and
// growing through its own interval.
class ListPattern : public VisVectorDrawing {
 public:
  // The width follows from the number of names: two give 0..10 and 10..20, while one gives a
  // pattern only 10 wide.
  explicit ListPattern(std::vector<const char*> names) {
    int x = 0;
    for (const char* name : names) {
      addContainer(name, x, 0, x + 10, 20, VisAlignment(VisAlignFill), VisAlignment(VisAlignFill));
      x += 10;
    }
    // One interval per container keeps growth local: an element 32 wide in the first container
    // leaves the second at 10, a total of 42.
    for (size_t i = 0; i < names.size(); i++)
      addStretchX(static_cast<int>(10 * i), static_cast<int>(10 * i + 10), 0, 1);
    // A single vertical interval spans all containers, so the highest sub-element sets the height
    // of the pattern.
    addStretchY(0, 20, 0, 1);
  }
  VisDrawingTrafo* createTrafo() override {
    // Preparation has to come first, because the instance takes over the state of the drawing in
    // copyFromDrawing.
    prepare(false, 0);
    SpyTrafo* t = new SpyTrafo;
    t->copyFromDrawing(this);
    return t;
  }
};

ListPattern rootPattern({"listelement", "sublist"});
ListPattern rootWithDefault({"listelement", "default"});
ListPattern middlePattern({"listelement", "sublist"});
ListPattern termPattern({"listelement", "extra"});
ListPattern bareTerm({"extra"});

// The interface filling the named container. The container index of the drawing also indexes the
// instance's interface array, so the name must be one of the pattern's containers. The cast holds
// because ListPattern creates SpyTrafo instances.
VisContainerInterface2* slot(VisDrawingTrafo* t, const char* name) {
  auto* v = static_cast<VisVectorDrawingTrafo*>(t);
  return v->interface[v->drawing->getContainerIndex(name)];
}

// A form list of n elements with its root and term instances. The elements are 30, 31, 32... wide,
// so that a sum of widths shows which elements went into it.
struct Chain {
  std::vector<VisContainerInterface2*> elements;
  FormList list;
  Chain(int n, VisDrawing& root, VisDrawing& term) {
    for (int i = 0; i < n; i++)
      elements.push_back(new VisContainerInterface2(30 + i, 25, VLObjectPointer()));
    // Each cons puts an element in front, so going backwards leaves elements[0] at the head of the
    // list.
    for (int i = n - 1; i >= 0; i--)
      list.elements = ConsVisContainerInterface2PtrList(elements[i], list.elements);
    list.optRoot = root.createTrafo();
    list.optTerm = term.createTrafo();
    // A pattern rather than an instance: formListLayout creates as many middle instances from it
    // as the elements require.
    list.listDrawing = &middlePattern;
  }
  // Frees what the constructor created. The middle instances come from formListLayout and are not
  // touched here.
  ~Chain() {
    for (auto* e : elements) delete e;
    delete list.optRoot;
    delete list.optTerm;
  }
};

}  // namespace

TEST(FormList, ThreeElementsRootAndTermShowOneEach) {
  startInterpreter();
  Chain c(3, rootPattern, termPattern);
  VisContainerInterface2 extra(7, 7, VLObjectPointer());
  VisContainerPosition2 pos(&extra, "extra");
  c.list.positions = ConsVisContainerPosition2PtrList(&pos, nullptr);
  VisContainerInterface2* own = c.list.formListLayout();
  FormList& l = c.list;
  ASSERT_EQ(l.trafos.getSize(), 3);
  EXPECT_EQ(l.trafos[0], l.optRoot);
  EXPECT_EQ(l.trafos[2], l.optTerm);
  EXPECT_EQ(slot(l.trafos[0], "listelement"), c.elements[0]);
  EXPECT_EQ(slot(l.trafos[1], "listelement"), c.elements[1]);
  EXPECT_EQ(slot(l.trafos[2], "listelement"), c.elements[2]);
  // The chain is linked from the outside in: the "sublist" of an instance holds the ownInterface
  // of the next one. Sizes thus add up towards the root, and places are handed down towards the
  // term.
  EXPECT_EQ(slot(l.trafos[1], "sublist"),
            &static_cast<VisVectorDrawingTrafo*>(l.optTerm)->ownInterface);
  EXPECT_EQ(slot(l.trafos[0], "sublist"),
            &static_cast<VisVectorDrawingTrafo*>(l.trafos[1])->ownInterface);
  EXPECT_EQ(slot(l.optTerm, "extra"), &extra);
  EXPECT_EQ(l.positions, nullptr);
  // Nested sizes: the term 32 + 10 wide, the middle 31 + 42, the root 30 + 73.
  EXPECT_EQ(own->naturalSize, IntPair(103, 25));
  EXPECT_EQ(eval("llength [::logged]"), "0");

  drawnIndexes.clear();
  own->position = IntPair(0, 0);
  own->size = own->naturalSize;
  own->alignment = IntPair(VisAlignFill, VisAlignFill);
  l.formListDraw();
  // The root is drawn with index 0, the middle instance with 1 and the term with -1.
  EXPECT_EQ(drawnIndexes, (std::vector<int>{0, 1, -1}));
  // The term's interface was placed by the middle instance's draw.
  VisContainerInterface2& termOwn = static_cast<VisVectorDrawingTrafo*>(l.optTerm)->ownInterface;
  // The root's "sublist" starts behind its element at 30 and the middle's another 31 further on,
  // so the term lies at 61. Its "listelement" is its first container and shares that position.
  EXPECT_EQ(termOwn.position, IntPair(61, 0));
  EXPECT_EQ(c.elements[2]->position, IntPair(61, 0));
  eval("set ::calls {}");
}

TEST(FormList, TermWithoutListElementGetsAnotherMiddle) {
  startInterpreter();
  Chain c(3, rootWithDefault, bareTerm);
  c.list.formListLayout();
  FormList& l = c.list;
  // The root takes the first element and the term can take none, so the other two need a middle
  // instance each: 1 + 2 + 1 = 4.
  ASSERT_EQ(l.trafos.getSize(), 4);
  EXPECT_EQ(slot(l.trafos[1], "listelement"), c.elements[1]);
  EXPECT_EQ(slot(l.trafos[2], "listelement"), c.elements[2]);
  // This root has no "sublist" container, so the rest of the chain goes into "default" instead.
  EXPECT_EQ(slot(l.optRoot, "default"),
            &static_cast<VisVectorDrawingTrafo*>(l.trafos[1])->ownInterface);
  EXPECT_EQ(eval("llength [::logged]"), "0");
}

TEST(FormList, TooFewElementsAreReported) {
  startInterpreter();
  {
    Chain c(1, rootPattern, termPattern);
    c.list.formListLayout();
    // The root takes the only element, and the term follows directly without a middle instance.
    // The term's empty "listelement" causes the one message.
    EXPECT_EQ(c.list.trafos.getSize(), 2);
    EXPECT_EQ(slot(c.list.optRoot, "listelement"), c.elements[0]);
    EXPECT_EQ(eval("::logged"),
              "{FormList-Layout: Too few list elements to fill rootDrawing and termDrawing "
              "'listelement' containers}");
    eval("set ::calls {}");
  }
  {
    Chain c(0, rootPattern, termPattern);
    c.list.formListLayout();
    // With no element at all, root and term both stay unfilled, which gives a message for each.
    EXPECT_EQ(eval("llength [::logged]"), "2");
    EXPECT_EQ(eval("lindex [::logged] 0"),
              "FormList-Layout: RootDrawing has 'listelement' container, but the List is empty");
    eval("set ::calls {}");
  }
}

TEST(FormList, SecondLayoutReplacesTheChain) {
  startInterpreter();
  Chain c(3, rootPattern, termPattern);
  c.list.formListLayout();
  // Good only for the null check: the second layout releases this instance, and a new one may get
  // the same address, so comparing the pointers later would prove nothing.
  VisDrawingTrafo* firstMiddle = c.list.trafos[1];
  ASSERT_NE(firstMiddle, nullptr);
  // The same elements again: the old middle instance is released (the
  // leak check would see it otherwise), and the chain is root, middle, term.
  c.list.elements = nullptr;  // the first layout left the last element in it
  for (int i = 2; i >= 0; i--)
    c.list.elements = ConsVisContainerInterface2PtrList(c.elements[i], c.list.elements);
  c.list.formListLayout();
  ASSERT_EQ(c.list.trafos.getSize(), 3);
  EXPECT_EQ(c.list.trafos[0], c.list.optRoot);
  EXPECT_EQ(c.list.trafos[2], c.list.optTerm);
  EXPECT_EQ(slot(c.list.trafos[1], "listelement"), c.elements[1]);
  // Refilling containers that the first layout had already filled must not be reported as an
  // error.
  EXPECT_EQ(eval("llength [::logged]"), "0");
}
