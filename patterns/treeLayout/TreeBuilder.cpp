#include "patterns/treeLayout/TreeBuilder.h"

#include "patterns/catalogue/TclText.h"
#include "patterns/treeLayout/DotCall.h"

namespace wm {

namespace {
TreeBuilder::DotRunner currentRunner = &runDotThroughScripts;
}

TreeBuilder::DotRunner TreeBuilder::setDotRunner(DotRunner runner) {
    DotRunner previous = currentRunner;
    currentRunner = runner ? runner : &runDotThroughScripts;
    return previous;
}

TreeBuilder::DotRunner TreeBuilder::dotRunner() { return currentRunner; }

TreeBuilder::TreeBuilder() = default;

void TreeBuilder::addNode(const std::string& key, int width, int height) {
    ++nodeCount_;
    dotText_ += "_";
    dotText_ += key;
    dotText_ += "[label=\"\" shape=box, width=";
    dotText_ += tclDoubleText(static_cast<double>(width) / 72);
    dotText_ += ", height=";
    dotText_ += tclDoubleText(static_cast<double>(height) / 72);
    dotText_ += "]\n";
}

void TreeBuilder::addEdge(const std::string& a, const std::string& b) {
    dotText_ += "_";
    dotText_ += b;
    dotText_ += " -> ";
    dotText_ += "_";
    dotText_ += a;
    dotText_ += "\n";
}

void TreeBuilder::layout(const std::string& ratio, int sizeX, int sizeY) {
    std::string body;
    body.swap(dotText_);
    dotText_ = "digraph G {\n edge [dir=none];\n";
    dotText_ += " graph [ratio = \"" + ratio + "\"];\n";
    dotText_ += " graph [size = \"" + std::to_string(sizeX) + "," + std::to_string(sizeY) + "\"];\n";
    dotText_ += body;
    dotText_ += "}\n";

    graph_ = DotLayout();
    std::string plain = currentRunner(dotText_);
    DotLayout parsed;
    std::string error;
    if (!parseDotPlain(plain, nodeCount_, parsed, error)) throwTreeLayoutError(error);
    graph_ = std::move(parsed);
}

DotBox TreeBuilder::nodeRegion(const std::string& key) const {
    auto it = graph_.nodes.find("_" + key);
    return it == graph_.nodes.end() ? DotBox() : it->second;
}

DotPoints TreeBuilder::edgePoints(const std::string& a, const std::string& b) const {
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
