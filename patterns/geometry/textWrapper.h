// Breaking a text into lines that fit a maximum width in a font.
#pragma once

#include <functional>
#include <string>
#include <vector>

class VLString;
class VLInt;
class VLPoint;
class VLBoolean;

// The width of a text (UTF-8) in the wrapper's font.
using TextWidthFunction = std::function<int(const std::string&)>;

// Lives for one wrapping. Widths come from a measuring function, by default the
// scripts' ::vlDraw::measure. Every measurement may be a call into the scripts
// and costs about as much as the text measured is long, so the wrapper
// measures only prefixes not much longer than the line it is looking for:
// the work grows with the number of lines times the logarithm of their
// length. Positions and lengths count characters, not bytes.
class TextWrapper {
 public:
  // Measures through the scripts' ::vlDraw::measure in the given font.
  TextWrapper(const VLString& text, const VLString& font, const VLInt& maxWidth);
  // Measures with the given function.
  TextWrapper(const std::string& text, int maxWidth, TextWidthFunction width);

  // Rewrites the text into its wrapped form: lines joined by "\n". A line ends
  // before the last blank that still lets it fit (that one blank is dropped) or,
  // in a word that does not fit on a line of its own, after the longest prefix
  // that fits; every line holds at least one character. A text that fits is left
  // unchanged. Whenever a break is made, a "\n" follows the line, so a text
  // whose last character had to go on a line of its own (a maximum width of 0)
  // ends in "\n".
  void wrap();

  VLString getText() const;
  const std::string& text() const { return text_; }
  // Width and height of the current text in the font, and whether its width is
  // exactly the maximum width.
  VLPoint measure() const;
  VLBoolean isFullWidth() const;

  // Characters of the text being broken; position i is the i-th character.
  struct Chars {
    const std::string* bytes;
    const std::vector<size_t>* starts;  // byte offset of each character, then the end
    size_t first;                       // index of the first character of this string
    size_t length() const { return starts->size() - 1 - first; }
    std::string prefix(size_t n) const;
    bool isBlank(size_t i) const;
  };
  // The length of the longest prefix of s that fits (0 when not even one
  // character does), searched for from a start length n. For a measure whose
  // widths never shrink as a prefix grows, the result does not depend on n;
  // for any measure it is a length whose prefix was measured to fit, or 0.
  int fitLength(const Chars& s, int n);
  // The last position k, 1 <= k <= p, at which s holds a blank; else fallback.
  int breakAtBlank(const Chars& s, int p, int fallback);

 private:
  int width(const std::string& s) { return width_(s); }

  std::string text_;
  std::string font_;
  int maxWidth_;
  TextWidthFunction width_;
};

// The text broken into lines that fit maxWidth (0 or less counts as 0) as
// measured in the font by the scripts' ::vlDraw::measure.
VLString getFormattedText(const VLString& text, const VLString& font, const VLInt& maxWidth);
