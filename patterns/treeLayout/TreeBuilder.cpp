/*
 * Collects a tree as template nodes, has dot lay it out and answers queries from the parsed
 * result. Each add joins one more line to graphText_, and layout wraps the whole in a graph, so
 * adding comes first and layout runs once. The node count goes to the parser, which expects that
 * many node lines and one edge line fewer.
 */
#include "patterns/treeLayout/TreeBuilder.h"

#include "patterns/treeLayout/dotTemplates.h"
#include "patterns/catalogue/TclText.h"
#include "patterns/treeLayout/DotCall.h"

namespace wm {

namespace {
TreeBuilder::DotRunner currentRunner = &runDotThroughScripts;
}

TreeBuilder::DotRunner TreeBuilder::setDotRunner(DotRunner runner) {
  DotRunner previous = currentRunner;
  // One runner serves all builders; passing null brings back the default.
  currentRunner = runner ? runner : &runDotThroughScripts;
  return previous;
}

TreeBuilder::DotRunner TreeBuilder::dotRunner() { return currentRunner; }

TreeBuilder::TreeBuilder() : store_(new WovStore) {}

namespace {
WovNode leaf(WovStore& store, const std::string& text) {
  return wovMakeIn(store, kWovAsIs, {store.keep(text)});
}
}  // namespace

void TreeBuilder::addNode(const std::string& key, int width, int height) {
  ++nodeCount_;
  WovStore& s = *store_;
  // The casts keep the fraction: a width of 36 becomes 0.5, where integer division would give 0.
  WovNode line = wovMakeIn(s, kWovDotNode,
                           {leaf(s, key), leaf(s, tclDoubleText(static_cast<double>(width) / 72)),
                            leaf(s, tclDoubleText(static_cast<double>(height) / 72))});
  graphText_ = wovMakeIn(s, kWovSeq, {graphText_, line});
  dotTextStale_ = true;
}

void TreeBuilder::addEdge(const std::string& a, const std::string& b) {
  WovStore& s = *store_;
  // The second argument becomes the tail; edgePoints has to swap its arguments in the same way.
  graphText_ =
      wovMakeIn(s, kWovSeq, {graphText_, wovMakeIn(s, kWovDotEdge, {leaf(s, b), leaf(s, a)})});
  dotTextStale_ = true;
}

const std::string& TreeBuilder::dotText() const {
  // The text is rendered only when asked for, so a run of adds costs one rendering.
  if (dotTextStale_) {
    dotText_ = wovText(graphText_);
    dotTextStale_ = false;
  }
  return dotText_;
}

void TreeBuilder::layout(const std::string& ratio, int sizeX, int sizeY) {
  WovStore& s = *store_;
  graphText_ = wovMakeIn(s, kWovDotGraph, {graphText_, s.keep(ratio), sizeX, sizeY});
  dotTextStale_ = true;

  // Cleared before the run, so that a throw from the runner or the parser leaves no old results.
  // Parsing goes into a local because a failed parse may leave it half filled.
  graph_ = DotLayout();
  std::string plain = currentRunner(dotText());
  DotLayout parsed;
  std::string error;
  if (!parseDotPlain(plain, nodeCount_, parsed, error)) throwTreeLayoutError(error);
  graph_ = std::move(parsed);
}

DotBox TreeBuilder::nodeRegion(const std::string& key) const {
  // Nodes carry a leading underscore in the DOT text, so key "a" is found as "_a".
  auto it = graph_.nodes.find("_" + key);
  return it == graph_.nodes.end() ? DotBox() : it->second;
}

DotPoints TreeBuilder::edgePoints(const std::string& a, const std::string& b) const {
  // Must match the parser's key, the list of tail and head: edgePoints("a", "b") looks up "_b _a".
  auto it = graph_.edges.find(tclListText({"_" + b, "_" + a}));
  return it == graph_.edges.end() ? DotPoints() : it->second;
}

void TreeBuilder::addNode(const VLValue& key, const VLPoint& size) {
  addNode(std::string(key.getString()), size.x(), size.y());
}

void TreeBuilder::addEdge(const VLValue& a, const VLValue& b) {
  addEdge(std::string(a.getString()), std::string(b.getString()));
}

void TreeBuilder::layout(const VLString& ratio, const VLPoint& size) {
  layout(std::string(ratio.getString()), size.x(), size.y());
}

VLPoint TreeBuilder::getGraphSize() const { return VLPoint(graph_.width, graph_.height); }

VLRegion TreeBuilder::getNodeRegion(const VLValue& key) const {
  DotBox b = nodeRegion(key.getString());
  return VLRegion(VLPoint(b.x0, b.y0), VLPoint(b.x1 - b.x0, b.y1 - b.y0));
}

VLPointArray TreeBuilder::getEdgePoints(const VLValue& a, const VLValue& b) const {
  VLPointArray points;
  for (const auto& p : edgePoints(a.getString(), b.getString())) points.append(p.first, p.second);
  return points;
}

}  // namespace wm
