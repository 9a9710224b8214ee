#include "patterns/treeLayout/DotPlain.h"

#include "patterns/catalogue/TclText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace wm {

namespace {

const double kUnitsPerInch = 72.0;
// Coordinates beyond this (in diagram units, some 1.4 million inches) are no
// layout of a diagram. Refusing them keeps the box corners, which add up to
// three such numbers (G - Y - H / 2, then + H), and every later sum a caller
// forms far inside the range of int.
const double kLimit = 1.0e8;

// Splits one line into words. A word in double quotes may hold blanks and \"
// and \\; the quotes are removed. Returns false on an unterminated quote.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= n) break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        char c = line[i++];
        if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) {
          w += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          w += c;
        }
      }
      if (!closed) return false;
    } else {
      while (i < n && line[i] != ' ' && line[i] != '\t') w += line[i++];
    }
    words.push_back(std::move(w));
  }
  return true;
}

// A number of the plain format, read as a single-precision float and turned
// into diagram units, truncated toward zero.
bool readUnits(const std::string& word, int& result) {
  if (word.empty()) return false;
  const char* begin = word.c_str();
  char* end = nullptr;
  errno = 0;
  float f = std::strtof(begin, &end);
  if (end != begin + word.size() || errno == ERANGE || !std::isfinite(f)) return false;
  double v = std::trunc(static_cast<double>(f) * kUnitsPerInch);
  if (!(v >= -kLimit && v <= kLimit)) return false;
  result = static_cast<int>(v);
  return true;
}

bool readCount(const std::string& word, long& result) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || v < 0) return false;
  result = v;
  return true;
}

class LineReader {
 public:
  explicit LineReader(const std::string& text) : text_(text) {}
  // The next line without its line feed (and a carriage return before it).
  bool next(std::string& line) {
    if (pos_ >= text_.size()) return false;
    size_t nl = text_.find('\n', pos_);
    size_t end = nl == std::string::npos ? text_.size() : nl;
    line.assign(text_, pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos_ = nl == std::string::npos ? text_.size() : nl + 1;
    ++number_;
    return true;
  }
  int number() const { return number_; }

 private:
  const std::string& text_;
  size_t pos_ = 0;
  int number_ = 0;
};

}  // namespace

bool parseDotPlain(const std::string& text, int nodeCount, DotLayout& out, std::string& error) {
  out = DotLayout();
  LineReader reader(text);
  std::string line;
  std::vector<std::string> w;
  auto fail = [&](const std::string& what) {
    error = "TreeBuilder: unreadable layout from dot, line " + std::to_string(reader.number()) +
            ": " + what;
    return false;
  };

  if (!reader.next(line)) return fail("the graph line is missing");
  if (!splitWords(line, w)) return fail("unterminated quoted word");
  if (w.size() < 4 || w[0] != "graph") return fail("expected: graph scale width height");
  if (!readUnits(w[2], out.width) || !readUnits(w[3], out.height)) return fail("bad graph size");
  const int g = out.height;

  for (int i = 0; i < nodeCount; ++i) {
    if (!reader.next(line)) return fail("a node line is missing");
    if (!splitWords(line, w)) return fail("unterminated quoted word");
    if (w.size() < 6 || w[0] != "node") return fail("expected: node name x y width height ...");
    int x, y, wd, ht;
    if (!readUnits(w[2], x) || !readUnits(w[3], y) || !readUnits(w[4], wd) || !readUnits(w[5], ht))
      return fail("bad node geometry");
    DotBox box;
    box.x0 = x - wd / 2;
    box.y0 = g - y - ht / 2;
    box.x1 = box.x0 + wd;
    box.y1 = box.y0 + ht;
    out.nodes[w[1]] = box;
  }

  for (int i = 0; i + 1 < nodeCount; ++i) {
    if (!reader.next(line)) return fail("an edge line is missing");
    if (!splitWords(line, w)) return fail("unterminated quoted word");
    if (w.size() < 4 || w[0] != "edge") return fail("expected: edge tail head n points ...");
    long n = 0;
    if (!readCount(w[3], n)) return fail("bad point count");
    if (static_cast<unsigned long>(n) > (w.size() - 4) / 2) return fail("too few edge points");
    DotPoints points;
    points.reserve(static_cast<size_t>(n));
    for (long k = 0; k < n; ++k) {
      int x, y;
      if (!readUnits(w[4 + 2 * k], x) || !readUnits(w[5 + 2 * k], y)) return fail("bad edge point");
      points.emplace_back(x, g - y);
    }
    out.edges[tclListText({w[1], w[2]})] = std::move(points);
  }
  return true;
}

}  // namespace wm
