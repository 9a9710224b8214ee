// Breaking a text into lines: the search for the longest prefix that fits and
// the loop that cuts the lines.
#include "patterns/geometry/textWrapper.h"

#include <utility>

namespace {

std::vector<size_t> characterStarts(const std::string& s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(s.size());
  return starts;
}

}  // namespace

std::string TextWrapper::Chars::prefix(size_t n) const {
  const size_t len = length();
  if (n > len) n = len;
  const size_t from = (*starts)[first];
  return bytes->substr(from, (*starts)[first + n] - from);
}

bool TextWrapper::Chars::isBlank(size_t i) const {
  return i < length() && (*bytes)[(*starts)[first + i]] == ' ';
}

TextWrapper::TextWrapper(const std::string& text, int maxWidth, TextWidthFunction width)
    : text_(text), maxWidth_(maxWidth < 0 ? 0 : maxWidth), width_(std::move(width)) {}

int TextWrapper::fitLength(const Chars& s, int n) {
  const int len = static_cast<int>(s.length());
  if (len == 0) return 0;
  if (n < 1) n = 1;
  if (n > len) n = len;
  // lo fits and hi does not. Neither bound needs a measurement to begin with:
  // a line of no characters is where the search falls back to, and no prefix
  // is longer than the whole string. Every probe lies strictly between them,
  // so the search ends for any measure, and only a prefix that was seen to
  // fit is ever returned.
  int lo = 0;
  int hi = len + 1;
  auto fits = [&](int k) { return width(s.prefix(static_cast<size_t>(k))) <= maxWidth_; };
  const bool longer = fits(n);
  (longer ? lo : hi) = n;
  // Move away from the start in steps that double until the fitting length
  // is bracketed, then halve the bracket: no prefix measured is much longer
  // than twice the start or twice the result, and there are about twice as
  // many measurements as the logarithm of their distance.
  for (long long step = 1;; step *= 2) {
    const long long k = longer ? lo + step : hi - step;
    if (longer ? k >= hi : k <= lo) break;
    if (fits(static_cast<int>(k))) {
      lo = static_cast<int>(k);
      if (!longer) break;
    } else {
      hi = static_cast<int>(k);
      if (longer) break;
    }
  }
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    (fits(mid) ? lo : hi) = mid;
  }
  return lo;
}

int TextWrapper::breakAtBlank(const Chars& s, int p, int fallback) {
  for (; p > 0; --p) {
    if (s.isBlank(p)) return p;
  }
  return fallback;
}

void TextWrapper::wrap() {
  // A text that fits is left as it is, after one measurement.
  if (width(text_) <= maxWidth_) return;
  const std::string whole = std::move(text_);
  const std::vector<size_t> starts = characterStarts(whole);
  Chars rest{&whole, &starts, 0};
  std::string out;
  // Lines of one text tend to hold about as many characters as the line
  // before them: the search for each line starts there.
  int start = 1;
  // Past the first line, what remains is never measured whole: a long
  // remainder would cost a measurement of every line left in it each time
  // (a text with line ends measures as its widest line). Whether it fits
  // follows from the search, which measures prefixes about as long as a line.
  for (bool firstLine = true; rest.length() > 0; firstLine = false) {
    const int len = static_cast<int>(rest.length());
    const int fit = fitLength(rest, start);
    // The remainder fits: it is the last line.
    if (fit == len && !firstLine) break;
    start = fit;
    int n = breakAtBlank(rest, fit, fit);
    if (n < 1) n = 1;
    if (n > len) n = len;
    out += rest.prefix(n);
    out += '\n';
    // Only the one blank at the break is removed.
    rest.first += rest.isBlank(n) ? n + 1 : n;
  }
  out += rest.prefix(rest.length());
  text_ = std::move(out);
}
