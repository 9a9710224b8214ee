// Exact tables for the rounded-rectangle outline, label positions on
// connection lines and text wrapping against fixed measures, and the wrapper
// against a plain form of its algorithm on random texts.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "patterns/geometry/labelPositioning.h"
#include "patterns/geometry/roundedRectangle.h"
#include "patterns/geometry/textWrapper.h"

namespace {

std::string joined(const std::array<int, 40>& pts) {
  std::string s;
  for (int v : pts) {
    if (!s.empty()) s += ' ';
    s += std::to_string(v);
  }
  return s;
}

struct RectCase {
  int x1, y1, x2, y2, radius;
  const char* points;
};

TEST(RoundedRectangle, OutlineTable) {
  const RectCase cases[] = {
      // no clamping, k = 4
      {0, 0, 100, 50, 10,
       "4 0 10 0 50 0 90 0 96 0 100 4 100 10 100 25 100 40 100 46 96 50 90 50 50 50 10 50 4 50 "
       "0 46 0 40 0 25 0 10 0 4"},
      // radius cut to half the height less one: 9
      {0, 0, 100, 20, 50,
       "3 0 9 0 50 0 91 0 97 0 100 3 100 9 100 10 100 11 100 17 97 20 91 20 50 20 9 20 3 20 "
       "0 17 0 11 0 10 0 9 0 3"},
      // half the height is 25 < 30: radius 24, k = 9
      {0, 0, 100, 50, 30,
       "9 0 24 0 50 0 76 0 91 0 100 9 100 24 100 25 100 26 100 41 91 50 76 50 50 50 24 50 9 50 "
       "0 41 0 26 0 25 0 24 0 9"},
      // a radius equal to half the height stays
      {0, 0, 100, 50, 25,
       "10 0 25 0 50 0 75 0 90 0 100 10 100 25 100 25 100 25 100 40 90 50 75 50 50 50 25 50 "
       "10 50 0 40 0 25 0 25 0 25 0 10"},
      // a radius equal to half the width stays, one above it is cut to 9
      {0, 0, 20, 100, 10,
       "4 0 10 0 10 0 10 0 16 0 20 4 20 10 20 50 20 90 20 96 16 100 10 100 10 100 10 100 4 100 "
       "0 96 0 90 0 50 0 10 0 4"},
      {0, 0, 20, 100, 11,
       "3 0 9 0 10 0 11 0 17 0 20 3 20 9 20 50 20 91 20 97 17 100 11 100 10 100 9 100 3 100 "
       "0 97 0 91 0 50 0 9 0 3"},
      // radius 0: a plain rectangle with repeated corner points
      {0, 0, 10, 10, 0,
       "0 0 0 0 5 0 10 0 10 0 10 0 10 0 10 5 10 10 10 10 10 10 10 10 5 10 0 10 0 10 0 10 0 10 "
       "0 5 0 0 0 0"},
      // a rectangle one unit high has no room for a rounding: radius 0, not -1
      {0, 0, 100, 1, 10,
       "0 0 0 0 50 0 100 0 100 0 100 0 100 0 100 0 100 1 100 1 100 1 100 1 50 1 0 1 0 1 0 1 "
       "0 1 0 0 0 0 0 0"},
      // a negative radius is used as it is: k = -4, points outside the corners
      {0, 0, 100, 50, -10,
       "-4 0 -10 0 50 0 110 0 104 0 100 -4 100 -10 100 25 100 60 100 54 104 50 110 50 50 50 "
       "-10 50 -4 50 0 54 0 60 0 25 0 -10 0 -4"},
      // a reversed rectangle: negative halves, radius -26 then -51, k = -20
      {100, 50, 0, 0, 10,
       "80 50 49 50 50 50 51 50 20 50 0 30 0 -1 0 25 0 51 0 20 20 0 51 0 50 0 49 0 80 0 100 20 "
       "100 51 100 25 100 -1 100 30"},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2 << " " << c.radius);
    EXPECT_EQ(joined(roundedRectangleOutline(c.x1, c.y1, c.x2, c.y2, c.radius)), c.points);
  }
}

TEST(RoundedRectangle, ExtremeCoordinatesDoNotOverflow) {
  const auto pts = roundedRectangleOutline(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX);
  for (int i = 0; i < 40; i += 2) {
    EXPECT_GE(pts[i], INT_MIN);
    EXPECT_LE(pts[i], INT_MAX);
  }
  EXPECT_EQ(pts[2 * 7], INT_MAX);  // point 7 lies on the right side
}

struct LabelCase {
  int ax, ay, bx, by, sx, sy, px, py;
  int x, y;
};

TEST(LabelPositioning, LineCoordinateTable) {
  const LabelCase cases[] = {
      // above a horizontal line with a gap of 20
      {0, 0, 100, 0, 20, 10, 40, -30, 21000, 500},
      // centred on the line
      {0, 0, 100, 0, 20, 10, 40, -5, 0, 500},
      // below, gaps of 5 and 30
      {0, 0, 100, 0, 20, 10, 40, 5, -6000, 500},
      {0, 0, 100, 0, 20, 10, 40, 30, -31000, 500},
      // half across the line: the centre is half a box height above it
      {0, 0, 100, 0, 20, 10, 40, -7, 400, 500},
      // a vertical line: 0.45f times 1000 is 450 in single precision (a double
      // product would be 449.99998 and truncate to 449)
      {0, 0, 0, 100, 20, 10, 30, 40, 31000, 450},
      // attach points before the start and beyond the end
      {0, 0, 100, 0, 20, 10, -60, -30, 21000, -500},
      {0, 0, 100, 0, 20, 10, 140, -30, 21000, 1500},
      // a line of no length has no direction: a fixed answer
      {10, 10, 10, 10, 20, 10, 40, -30, 0, 0},
      // a 0x0 label on the line, above it, below it
      {0, 0, 100, 0, 0, 0, 50, 0, 0, 500},
      {0, 0, 100, 0, 0, 0, 50, -20, 21000, 500},
      {0, 0, 100, 0, 0, 0, 50, 20, -21000, 500},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "line " << c.ax << "," << c.ay << " " << c.bx << "," << c.by << " size " << c.sx
                 << "," << c.sy << " corner " << c.px << "," << c.py);
    int x = 1, y = 1;
    absCoordToLineCoordXY(c.ax, c.ay, c.bx, c.by, c.sx, c.sy, c.px, c.py, &x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST(LabelPositioning, FlatLabelHasAFiniteAnswerAndRoundTrips) {
  // A label without extent across the line (20 wide, 0 high, on a horizontal line).
  const FloatPair r =
      absToLineParameter(FloatPair(0, 0), FloatPair(100, 0), FloatPair(20, 0), FloatPair(40, -10));
  ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
  EXPECT_EQ(static_cast<int>(r.x), 11000);
  int px, py;
  lineCoordToAbsCoordXY(0, 0, 100, 0, 20, 0, static_cast<int>(r.x), static_cast<int>(r.y), &px,
                        &py);
  EXPECT_NEAR(px, 40, 1);
  EXPECT_NEAR(py, -10, 1);
}

TEST(LabelPositioning, InverseGivesTheCornerBack) {
  const int corners[][2] = {{40, -30}, {40, -5}, {40, 5}, {40, 30}, {-60, -30}, {13, -2}};
  const int lines[][4] = {{0, 0, 100, 0}, {0, 0, 0, 100}, {10, 20, 110, 90}, {50, 50, -30, 10}};
  for (const auto& l : lines) {
    for (const auto& p : corners) {
      int x, y, px, py;
      absCoordToLineCoordXY(l[0], l[1], l[2], l[3], 20, 10, p[0], p[1], &x, &y);
      lineCoordToAbsCoordXY(l[0], l[1], l[2], l[3], 20, 10, x, y, &px, &py);
      SCOPED_TRACE(testing::Message() << l[0] << "," << l[1] << " " << l[2] << "," << l[3]
                                      << " corner " << p[0] << "," << p[1]);
      EXPECT_NEAR(px, p[0], 1);
      EXPECT_NEAR(py, p[1], 1);
    }
  }
}

TEST(LabelPositioning, FloatPairBasics) {
  const FloatPair n = FloatPair(1, 0).normalPerpendicular();
  EXPECT_FLOAT_EQ(n.x, 0);
  EXPECT_FLOAT_EQ(n.y, -1);
  const FloatPair z = FloatPair(0, 0).normalized();
  EXPECT_EQ(z.x, 0);
  EXPECT_EQ(z.y, 0);
  const FloatPair lc = toLineCoordinates(FloatPair(0, 0), FloatPair(100, 0), FloatPair(25, -7));
  EXPECT_FLOAT_EQ(lc.x, 7);
  EXPECT_FLOAT_EQ(lc.y, 0.25f);
}

// Every character is ten units wide.
int fixedWidth(const std::string& s) {
  int chars = 0;
  for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
  return 10 * chars;
}

std::string wrapped(const std::string& text, int maxWidth, TextWidthFunction width = fixedWidth) {
  TextWrapper w(text, maxWidth, std::move(width));
  w.wrap();
  return w.text();
}

struct WrapCase {
  const char* text;
  int maxWidth;
  const char* result;
};

TEST(TextWrapping, FixedWidthTable) {
  const WrapCase cases[] = {
      {"", 50, ""},
      {"", 0, ""},
      {"hello", 50, "hello"},               // fits exactly: unchanged
      {"hello world", 50, "hello\nworld"},  // break at the blank, blank dropped
      {"hello world", 200, "hello world"},
      {"abcdefghij", 30, "abc\ndef\nghi\nj"},  // no blank: cut inside the word
      {"a bcdefg", 30, "a\nbcd\nefg"},         // the long word starts a new line
      {"ab  cd", 20, "ab\n c\nd"},             // second blank begins the next line
      {"one two three four", 100, "one two\nthree four"},
      {"ab\ncd", 30, "ab\n\ncd"},  // a newline is an ordinary character
      {"\xc3\xa4\xc3\xb6\xc3\xbc \xc3\x9f\xc3\xa9", 30,
       "\xc3\xa4\xc3\xb6\xc3\xbc\n\xc3\x9f\xc3\xa9"},  // characters, not bytes
      // a maximum width of 0 or less: one character per line, each followed by
      // a line break, the last one included; the blank after a break is dropped
      {"ab c", 0, "a\nb\nc\n"},
      {"ab c", -7, "a\nb\nc\n"},
      // not even one character fits: one per line
      {"abc", 5, "a\nb\nc\n"},
      // a break before a trailing blank drops it, the text then ends in a break
      {"abcd ", 40, "abcd\n"},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "' max " << c.maxWidth);
    EXPECT_EQ(wrapped(c.text, c.maxWidth), c.result);
  }
}

TEST(TextWrapping, EmptyTextWiderThanTheLimitEnds) {
  // A measure that gives even "" a width above the limit.
  auto wide = [](const std::string& s) { return 100 + fixedWidth(s); };
  EXPECT_EQ(wrapped("abc", 50, wide), "a\nb\nc\n");
  EXPECT_EQ(wrapped("", 50, wide), "");
}

TEST(TextWrapping, InconsistentMeasureStaysInsideTheText) {
  // The first measurement says the text is too wide, every later one that
  // anything fits: the fitted prefix reaches the end of the text.
  int calls = 0;
  auto fickle = [&calls](const std::string&) { return calls++ == 0 ? 100 : 0; };
  EXPECT_EQ(wrapped("abcd", 50, fickle), "abcd\n");
  calls = 0;
  EXPECT_EQ(wrapped("ab cd", 50, fickle), "ab\ncd");
}

TEST(TextWrapping, RatioRoundedToOneStillProgresses) {
  // 16777216 / 16777217 is 1.0 in single precision.
  auto huge = [](const std::string& s) {
    const int n = fixedWidth(s) / 10;
    return n == 0 ? 0 : 16777215 + n;
  };
  EXPECT_EQ(wrapped("ab", 16777216, huge), "a\nb");
}

TEST(TextWrapping, FewMeasurementsForLongText) {
  int calls = 0;
  auto counting = [&calls](const std::string& s) {
    ++calls;
    return fixedWidth(s);
  };
  std::string text;
  for (int i = 0; i < 50; ++i) text += "word ";
  text += "end";
  const std::string out = wrapped(text, 200, counting);
  // every line fits and ends before a blank
  size_t start = 0;
  while (start <= out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    EXPECT_LE(fixedWidth(out.substr(start, end - start)), 200);
    start = end + 1;
  }
  EXPECT_LT(calls, 200);
}

// The characters of a UTF-8 text, one string each.
std::vector<std::string> characters(const std::string& s) {
  std::vector<std::string> chars;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80 || chars.empty()) chars.emplace_back();
    chars.back() += static_cast<char>(c);
  }
  return chars;
}

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out{""};
  for (char c : s) {
    if (c == '\n')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// The wrapping in its plain form: the break position estimated in proportion
// to the widths, then moved on one character at a time, and the whole
// remaining text measured again after every line.
std::string plainWrap(const std::string& text, int maxWidth, const TextWidthFunction& width) {
  if (maxWidth < 0) maxWidth = 0;
  const std::vector<std::string> chars = characters(text);
  size_t first = 0;
  auto restLength = [&] { return static_cast<int>(chars.size() - first); };
  auto prefix = [&](int n) {
    std::string p;
    for (int i = 0; i < n && i < restLength(); ++i) p += chars[first + i];
    return p;
  };
  auto isBlank = [&](int i) { return i < restLength() && chars[first + i] == " "; };
  int w = width(text);
  std::string out;
  while (maxWidth < w) {
    int n = restLength();
    for (;;) {
      const float ratio = static_cast<float>(maxWidth) / static_cast<float>(w);
      n = static_cast<int>(std::floor(static_cast<float>(n) * ratio));
      const int m = width(prefix(n));
      if (m <= maxWidth) break;
      w = m;
    }
    while (width(prefix(n + 1)) <= maxWidth) ++n;
    int k = n;
    while (k > 0 && !isBlank(k)) --k;
    if (k > 0) n = k;
    if (n < 1) n = 1;
    out += prefix(n) + "\n";
    first += isBlank(n) ? n + 1 : n;
    w = width(prefix(restLength()));
  }
  return out + prefix(restLength());
}

// The widest line of a text, each character as wide as the function says.
template <typename CharWidth>
int widestLine(const std::string& s, CharWidth charWidth) {
  int widest = 0, line = 0;
  for (const std::string& c : characters(s)) {
    line = c == "\n" ? 0 : line + charWidth(c);
    if (line > widest) widest = line;
  }
  return widest;
}

// The recording layer's metrics: 7 units a character, a text as wide as its
// widest line.
int recordingWidth(const std::string& s) {
  return widestLine(s, [](const std::string&) { return 7; });
}

// A proportional font: narrow, wide and blank characters differ.
int proportionalWidth(const std::string& s) {
  return widestLine(s, [](const std::string& c) {
    if (c == "i") return 3;
    if (c == "m") return 11;
    if (c == " ") return 4;
    return c.size() > 1 ? 8 : 7;
  });
}

std::string randomText(std::mt19937& rng, const std::string& alphabet, int maxLength) {
  const std::vector<std::string> chars = characters(alphabet);
  std::uniform_int_distribution<int> length(0, maxLength);
  std::uniform_int_distribution<size_t> pick(0, chars.size() - 1);
  std::string s;
  for (int i = length(rng); i > 0; --i) s += chars[pick(rng)];
  return s;
}

TEST(TextWrapping, SameLinesAsThePlainFormOnRandomTexts) {
  struct Metric {
    const char* name;
    int (*width)(const std::string&);
  };
  const Metric metrics[] = {{"recording", recordingWidth}, {"proportional", proportionalWidth}};
  // Blanks and line ends often, runs of blanks and blank-free words too.
  const std::string alphabet = "aaaiimm\xc3\xa4     \n\n";
  std::mt19937 rng(24);
  std::uniform_int_distribution<int> anyWidth(-5, 240);
  for (const Metric& metric : metrics) {
    for (int i = 0; i < 3000; ++i) {
      const std::string text = randomText(rng, alphabet, 70);
      const int maxWidth = i % 10 == 0 ? 0 : anyWidth(rng);
      SCOPED_TRACE(testing::Message()
                   << metric.name << " case " << i << " '" << text << "' max " << maxWidth);
      ASSERT_EQ(lines(wrapped(text, maxWidth, metric.width)),
                lines(plainWrap(text, maxWidth, metric.width)));
    }
  }
}

// Texts of about n characters: words without line ends, sentences that
// each end a line, and single letters on lines of their own.
std::string sampleText(int kind, size_t n) {
  const char* pieces[] = {"The quick brown fox jumps over the lazy dog ",
                          "The quick brown fox jumps over the lazy.\n", "x\n"};
  std::string s;
  while (s.size() < n) s += pieces[kind];
  s.resize(n);
  return s;
}

TEST(TextWrapping, MeasuredCharactersGrowWithTheText) {
  // Per character of the text, the characters measured stay about the same
  // from a text of two thousand characters to one sixteen times as long.
  for (int kind = 0; kind < 3; ++kind) {
    for (int maxWidth : {0, 200}) {
      double perChar[2];
      for (int size = 0; size < 2; ++size) {
        const std::string text = sampleText(kind, size == 0 ? 2000 : 32000);
        size_t measured = 0;
        auto counting = [&measured](const std::string& s) {
          measured += s.size();
          return recordingWidth(s);
        };
        wrapped(text, maxWidth, counting);
        perChar[size] = static_cast<double>(measured) / static_cast<double>(text.size());
      }
      SCOPED_TRACE(testing::Message() << "text " << kind << " max " << maxWidth << ": "
                                      << perChar[0] << " and " << perChar[1] << " per character");
      EXPECT_LT(perChar[0], 8);
      EXPECT_LT(perChar[1], 1.5 * perChar[0]);
    }
  }
}

TEST(TextWrapping, MeasuresThatShrinkStillEnd) {
  // Widths that go down as well as up: noise on top of a fixed width, a
  // width that falls as the text grows, and a new random width on every call.
  std::mt19937 noise(7);
  std::uniform_int_distribution<int> anyWidth(0, 300);
  struct Measure {
    const char* name;
    TextWidthFunction width;
    bool sameTextSameWidth;
  };
  const Measure measures[] = {
      {"noisy",
       [](const std::string& s) {
         return recordingWidth(s) + static_cast<int>(std::hash<std::string>()(s) % 61) - 30;
       },
       true},
      {"falling", [](const std::string& s) { return 3000 / (1 + static_cast<int>(s.size())); },
       true},
      {"random", [&noise, &anyWidth](const std::string&) { return anyWidth(noise); }, false},
  };
  std::mt19937 rng(11);
  for (const Measure& m : measures) {
    for (int i = 0; i < 500; ++i) {
      const std::string text = randomText(rng, "abc\xc3\xa4", 90);
      const int maxWidth = anyWidth(rng);
      SCOPED_TRACE(testing::Message() << m.name << " '" << text << "' max " << maxWidth);
      const std::vector<std::string> out = lines(wrapped(text, maxWidth, m.width));
      std::string joined;
      for (const std::string& line : out) {
        joined += line;
        if (m.sameTextSameWidth && characters(line).size() > 1) {
          EXPECT_LE(m.width(line), maxWidth);
        }
      }
      // Without blanks every character is kept, in order.
      EXPECT_EQ(joined, text);
    }
  }
}

}  // namespace
