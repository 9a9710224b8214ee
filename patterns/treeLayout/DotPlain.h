// Reading dot's plain output format (dot -Tplain).
//
// The format is line based:
//   graph <scale> <width> <height>
//   node <name> <x> <y> <width> <height> <label> <style> <shape> <colour> <fill>
//   edge <tail> <head> <n> <x1> <y1> ... <xn> <yn> [<label> <xl> <yl>] <style> <colour>
//   stop
// Numbers are in inches with y pointing upwards. The reader converts them to
// diagram units (72 to the inch) with y pointing downwards. Words are of any
// length; a quoted word ("...", with \" inside) is unquoted.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace wm {

struct DotBox {
  int x0 = 0, y0 = 0;  // origin: the top-left corner
  int x1 = 0, y1 = 0;  // the opposite corner
};

using DotPoints = std::vector<std::pair<int, int>>;

struct DotLayout {
  int width = 0, height = 0;            // graph size in diagram units
  std::map<std::string, DotBox> nodes;  // by node name as dot wrote it
  // by the Tcl list text of {tail head}
  std::map<std::string, DotPoints> edges;
};

// Reads the graph line, then nodeCount node lines, then nodeCount - 1 edge
// lines. Returns false with a message in `error` when the text does not have
// that shape (missing or short lines, wrong line kinds, numbers that cannot
// be read or are out of range); `out` is then left unspecified.
bool parseDotPlain(const std::string& text, int nodeCount, DotLayout& out, std::string& error);

}  // namespace wm
