// Tree layout through Graphviz dot.
//
// A TreeBuilder collects the boxes of a tree and the edges between them,
// writes the tree as a DOT graph, hands the text to the scripts' procedure
// TreeBuilder::runDot (which runs dot -Tplain) and reads back every box's
// region, the graph's size and every edge's route, in diagram units (72 to
// the inch) with y pointing downwards.
//
// Call order: construct; addNode for every node and addEdge for every edge,
// in any mix; layout once; then the queries. The graph must be a tree: n
// nodes joined by n - 1 edges.
#pragma once

#include "runtime/templates/wov.h"
#include "patterns/treeLayout/DotPlain.h"
#include "tcl/BasicTypes.h"

#include <memory>
#include <string>

namespace wm {

class TreeBuilder {
 public:
  // How the DOT text reaches dot: given the graph text, returns dot's plain
  // output, or throws the error of the call. The default evaluates the
  // command list {TreeBuilder::runDot <text>} at global level in the
  // application's interpreter. Tests may install another runner; the
  // previous one is returned.
  using DotRunner = std::string (*)(const std::string& dotText);
  static DotRunner setDotRunner(DotRunner runner);
  static DotRunner dotRunner();

  TreeBuilder();

  // Appends the node line "_<key>[label="" shape=box, width=<w>, height=<h>]"
  // with the size given in diagram units and written in inches.
  void addNode(const std::string& key, int width, int height);
  // Appends the edge line "_<b> -> _<a>" (from the second argument to the first).
  void addEdge(const std::string& a, const std::string& b);
  void addEdge(const char* a, const char* b) { addEdge(std::string(a), std::string(b)); }

  // Wraps the lines into the graph (ratio inserted unchanged, size passed
  // through in inches), runs dot and reads its answer. A failing run or an
  // answer that cannot be read throws an error value and leaves the tables
  // empty.
  void layout(const std::string& ratio, int sizeX, int sizeY);

  // The graph text: the node and edge lines before layout, the whole graph after.
  const std::string& dotText() const;

  int graphWidth() const { return graph_.width; }
  int graphHeight() const { return graph_.height; }
  // The laid-out box of a node; all zeros for a key that names no node.
  DotBox nodeRegion(const std::string& key) const;
  // The route of the edge added as addEdge(a, b); empty for no such edge.
  DotPoints edgePoints(const std::string& a, const std::string& b) const;

  // The same with the system's values: a key is a value's text, sizes and
  // points are VLPoints, a node's box a VLRegion (origin and corner).
  void addNode(const VLValue& key, const VLPoint& size);
  void addEdge(const VLValue& a, const VLValue& b);
  void layout(const VLString& ratio, const VLPoint& size);
  VLPoint getGraphSize() const;
  VLRegion getNodeRegion(const VLValue& key) const;
  VLPointArray getEdgePoints(const VLValue& a, const VLValue& b) const;

  int nodeCount() const { return nodeCount_; }
  double scale() const { return scale_; }

 private:
  double scale_ = 72.0;
  // The graph as output templates (WovDotNode, WovDotEdge joined with
  // WovSeq, then WovDotGraph), in a node store of the builder's own.
  std::unique_ptr<WovStore> store_;
  WovNode graphText_ = _WovNULL;
  mutable std::string dotText_;
  mutable bool dotTextStale_ = false;
  DotLayout graph_;
  int nodeCount_ = 0;
};

}  // namespace wm
