// Tree layout through dot: the DOT text, the reading of dot's plain output
// (well-formed, malformed and truncated answers) and a run of the real dot
// through the scripts' TreeBuilder::runDot.
#include "patterns/treeLayout/TreeBuilder.h"
#include "tcl/BasicTypes.h"
#include "tests/common/testInterpreter.h"

#include <gtest/gtest.h>
#include <tcl.h>

#include <stdexcept>
#include <string>

using wm::DotBox;
using wm::DotPoints;
using wm::TreeBuilder;

namespace {

// The value types hold Tcl objects, which need Tcl's subsystems.
const bool tclStarted = (Tcl_FindExecutable(nullptr), true);

// A runner that answers with a fixed text and remembers what it was given.
std::string cannedAnswer;
std::string lastDotText;
std::string cannedRunner(const std::string& text) {
  lastDotText = text;
  return cannedAnswer;
}
std::string failingRunner(const std::string&) {
  throw VLString("Error while executing command: dot failed");
}

struct RunnerGuard {
  explicit RunnerGuard(TreeBuilder::DotRunner r) : previous(TreeBuilder::setDotRunner(r)) {}
  ~RunnerGuard() { TreeBuilder::setDotRunner(previous); }
  TreeBuilder::DotRunner previous;
};

}  // namespace

TEST(TreeLayoutDot, TextOfASmallTree) {
  TreeBuilder tb;
  tb.addNode("root", 144, 72);
  tb.addNode("a", 36, 18);
  tb.addEdge("a", "root");
  tb.addNode("b", 100, 20);
  tb.addEdge("b", "root");
  EXPECT_EQ(tb.dotText(),
            "_root[label=\"\" shape=box, width=2.0, height=1.0]\n"
            "_a[label=\"\" shape=box, width=0.5, height=0.25]\n"
            "_root -> _a\n"
            "_b[label=\"\" shape=box, width=1.3888888888888888, height=0.2777777777777778]\n"
            "_root -> _b\n");
  cannedAnswer =
      "graph 1 3 2\n"
      "node _root 1.5 1.5 2 1 \"\" solid box black lightgrey\n"
      "node _a 0.5 0.25 0.5 0.25 \"\" solid box black lightgrey\n"
      "node _b 2 0.25 1.3889 0.27778 \"\" solid box black lightgrey\n"
      "edge _root _a 4 1 1 0.9 0.8 0.7 0.6 0.5 0.375 solid black\n"
      "edge _root _b 4 2 1 2 0.8 2 0.6 2 0.38889 solid black\n"
      "stop\n";
  RunnerGuard guard(&cannedRunner);
  tb.layout("compress", 7, 10);
  EXPECT_EQ(lastDotText,
            "digraph G {\n edge [dir=none];\n"
            " graph [ratio = \"compress\"];\n"
            " graph [size = \"7,10\"];\n"
            "_root[label=\"\" shape=box, width=2.0, height=1.0]\n"
            "_a[label=\"\" shape=box, width=0.5, height=0.25]\n"
            "_root -> _a\n"
            "_b[label=\"\" shape=box, width=1.3888888888888888, height=0.2777777777777778]\n"
            "_root -> _b\n"
            "}\n");
  EXPECT_EQ(tb.dotText(), lastDotText);
  EXPECT_EQ(tb.graphWidth(), 216);
  EXPECT_EQ(tb.graphHeight(), 144);
  // x = 1.5, y = 1.5, 2 x 1 inches in a graph 2 inches high.
  DotBox r = tb.nodeRegion("root");
  EXPECT_EQ(r.x0, 108 - 72);
  EXPECT_EQ(r.y0, 144 - 108 - 36);
  EXPECT_EQ(r.x1 - r.x0, 144);
  EXPECT_EQ(r.y1 - r.y0, 72);
  DotBox b = tb.nodeRegion("b");
  EXPECT_EQ(b.x1 - b.x0, 100);  // 1.3889 inches
  EXPECT_EQ(b.y1 - b.y0, 20);
  // Edges are asked for with the arguments in the order of addEdge.
  DotPoints e = tb.edgePoints("a", "root");
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0], std::make_pair(72, 144 - 72));
  EXPECT_EQ(e[3], std::make_pair(36, 144 - 27));
  EXPECT_TRUE(tb.edgePoints("root", "a").empty());
  EXPECT_TRUE(tb.edgePoints("a", "b").empty());
  DotBox none = tb.nodeRegion("nobody");
  EXPECT_EQ(none.x0 | none.y0 | none.x1 | none.y1, 0);
}

TEST(TreeLayoutDot, NodeReportedAtOneHalfGetsOriginZero) {
  TreeBuilder tb;
  tb.addNode("n", 144, 72);
  cannedAnswer = "graph 1 2 1\nnode _n 1 0.5 2 1 \"\" solid box black lightgrey\nstop\n";
  RunnerGuard guard(&cannedRunner);
  tb.layout("auto", 1, 1);
  DotBox r = tb.nodeRegion("n");
  EXPECT_EQ(r.x0, 0);
  EXPECT_EQ(r.y0, 0);
  EXPECT_EQ(r.x1, 144);
  EXPECT_EQ(r.y1, 72);
  EXPECT_TRUE(tb.edgePoints("n", "n").empty());
}

TEST(TreeLayoutDot, LongWordsAndQuotedNamesAreRead) {
  // Keys far longer than any fixed word buffer; the edge has a label.
  const std::string key(300, 'k');
  TreeBuilder tb;
  tb.addNode(key, 72, 72);
  tb.addNode("p", 72, 72);
  tb.addEdge(key, "p");
  cannedAnswer =
      "graph 1 1 3\n"
      "node _" +
      key +
      " 0.5 0.5 1 1 \"a long label with blanks\" solid box black lightgrey\n"
      "node \"_p\" 0.5 2.5 1 1 \"\" solid box black lightgrey\n"
      "edge \"_p\" _" +
      key +
      " 2 0.5 2 0.5 1 lbl 0.5 1.5 solid black\n"
      "stop\n";
  RunnerGuard guard(&cannedRunner);
  tb.layout("auto", 7, 10);
  EXPECT_EQ(tb.nodeRegion(key).y0, 216 - 36 - 36);
  EXPECT_EQ(tb.nodeRegion("p").y0, 0);
  DotPoints e = tb.edgePoints(key, "p");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1], std::make_pair(36, 216 - 72));
}

TEST(TreeLayoutDot, MalformedAnswersAreErrorValues) {
  const char* const answers[] = {
      "",                                                  // nothing at all
      "stop\n",                                            // no graph line
      "graph 1 2\n",                                       // short graph line
      "graph 1 x 1\n",                                     // not a number
      "graph 1 2 1\n",                                     // node lines missing
      "graph 1 2 1\nnode _a 1 1 1 1\nnode _b 1 1 1 1\n",   // edge line missing
      "graph 1 2 1\nedge _a _b 1 0 0\nnode _b 1 1 1 1\n",  // lines in the wrong order
      "graph 1 2 1\nnode _a 1 1 1\n",                      // short node line
      "graph 1 2 1\nnode _a 1 nan 1 1\nnode _b 1 1 1 1\nedge _b _a 1 0 0\n",
      "graph 1 2 1\nnode _a 1 1e30 1 1\nnode _b 1 1 1 1\nedge _b _a 1 0 0\n",
      "graph 1 2 1\nnode _a 1 1 1 1\nnode _b 1 1 1 1\nedge _b _a 3 0 0 1 1\n",  // truncated points
      "graph 1 2 1\nnode _a 1 1 1 1\nnode _b 1 1 1 1\nedge _b _a -1\n",
      "graph 1 2 1\nnode _a 1 1 1 1\nnode _b 1 1 1 1\nedge _b _a 99999999999999999999 0 0\n",
      "graph 1 2 1\nnode \"_a 1 1 1 1\nnode _b 1 1 1 1\nedge _b _a 1 0 0\n",  // open quote
      // Coordinates far beyond any diagram, whose sums would overflow an int.
      "graph 1 2 13888888\nnode _a 1 -13888888 1 -13888888\nnode _b 1 1 1 1\nedge _b _a 1 0 0\n",
  };
  RunnerGuard guard(&cannedRunner);
  for (const char* answer : answers) {
    SCOPED_TRACE(answer);
    TreeBuilder tb;
    tb.addNode("a", 72, 72);
    tb.addNode("b", 72, 72);
    tb.addEdge("b", "a");
    cannedAnswer = answer;
    try {
      tb.layout("auto", 7, 10);
      ADD_FAILURE() << "no error";
    } catch (const VLString& e) {
      EXPECT_EQ(std::string(e.getString()).rfind("TreeBuilder: unreadable layout from dot", 0), 0u)
          << e.getString();
    }
    EXPECT_EQ(tb.nodeRegion("a").x1, 0);
    EXPECT_EQ(tb.graphWidth(), 0);
    EXPECT_TRUE(tb.edgePoints("b", "a").empty());
  }
}

TEST(TreeLayoutDot, FailingRunnerLeavesTablesEmpty) {
  RunnerGuard guard(&failingRunner);
  TreeBuilder tb;
  tb.addNode("a", 72, 72);
  try {
    tb.layout("auto", 7, 10);
    FAIL() << "no error";
  } catch (const VLString& e) {
    EXPECT_STREQ(e.getString(), "Error while executing command: dot failed");
  }
  EXPECT_EQ(tb.nodeRegion("a").x1, 0);
}

// ---- the real dot, through the scripts' procedure -------------------------

namespace {

Tcl_Interp* interp = nullptr;

class RealDot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    interp = newTestInterpreter();
    ASSERT_EQ(Tcl_Init(interp), TCL_OK) << Tcl_GetStringResult(interp);
    ASSERT_EQ(Tcl_EvalFile(interp, WM_SOURCE_DIR "/scripts/layers/common/treeBuilder.tcl"), TCL_OK)
        << Tcl_GetStringResult(interp);
  }
  static void TearDownTestSuite() {
    theInterpreter = nullptr;
    Tcl_DeleteInterp(interp);
    interp = nullptr;
  }
};

bool overlap(const DotBox& a, const DotBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

TEST_F(RealDot, TreeOfFourNodes) {
  TreeBuilder tb;
  tb.addNode("root", 144, 72);
  tb.addNode("left", 100, 36);
  tb.addNode("right", 72, 36);
  tb.addNode("leaf", 72, 36);
  tb.addEdge("left", "root");
  tb.addEdge("right", "root");
  tb.addEdge("leaf", "left");
  tb.layout("auto", 10, 10);

  DotBox root = tb.nodeRegion("root"), left = tb.nodeRegion("left"), right = tb.nodeRegion("right"),
         leaf = tb.nodeRegion("leaf");
  // dot keeps the given sizes (up to the truncation of its rounded inches).
  EXPECT_NEAR(root.x1 - root.x0, 144, 1);
  EXPECT_NEAR(root.y1 - root.y0, 72, 1);
  EXPECT_NEAR(left.x1 - left.x0, 100, 1);
  EXPECT_NEAR(leaf.y1 - leaf.y0, 36, 1);
  // The root is on top with y pointing downwards; children below parents.
  EXPECT_GE(root.y0, 0);
  EXPECT_LT(root.y1, left.y0 + 1);
  EXPECT_LT(left.y1, leaf.y0 + 1);
  EXPECT_EQ(left.y0, right.y0);
  EXPECT_FALSE(overlap(left, right));
  EXPECT_LE(leaf.y1, tb.graphHeight());
  EXPECT_LE(std::max({root.x1, left.x1, right.x1, leaf.x1}), tb.graphWidth());

  // Each edge runs from the parent's bottom to the child's top.
  DotPoints e = tb.edgePoints("leaf", "left");
  ASSERT_GE(e.size(), 2u);
  EXPECT_NEAR(e.front().second, left.y1, 3);
  EXPECT_NEAR(e.back().second, leaf.y0, 3);
  EXPECT_GE(tb.edgePoints("left", "root").size(), 2u);
  EXPECT_GE(tb.edgePoints("right", "root").size(), 2u);
}

TEST_F(RealDot, SingleNodeThroughTheValueInterface) {
  TreeBuilder tb;
  tb.addNode(VLString("only"), VLPoint(144, 72));
  tb.layout(VLString("auto"), VLPoint(7, 10));
  VLRegion region = tb.getNodeRegion(VLString("only"));
  EXPECT_STREQ(region.getString(), "0 0 144 72");
  EXPECT_STREQ(tb.getGraphSize().getString(), "144 72");
  EXPECT_EQ(tb.getEdgePoints(VLString("only"), VLString("x")).count(), 0);
  DotBox r = tb.nodeRegion("only");
  EXPECT_EQ(r.x0, 0);
  EXPECT_EQ(r.y0, 0);
  EXPECT_EQ(r.x1, 144);
  EXPECT_EQ(r.y1, 72);
  EXPECT_EQ(tb.graphWidth(), 144);
  EXPECT_EQ(tb.graphHeight(), 72);
}

TEST_F(RealDot, SyntaxErrorOfDotIsAnError) {
  TreeBuilder tb;
  tb.addNode("x{", 72, 72);  // a key that DOT cannot read unquoted
  try {
    tb.layout("auto", 7, 10);
    ADD_FAILURE() << "no error";
  } catch (const VLString& e) {
    EXPECT_STREQ(e.getString(),
                 "Error while executing command: TreeBuilder::runDot: dot failed: "
                 "child process exited abnormally");
  }
  EXPECT_EQ(tb.nodeRegion("x{").x1, 0);
}
