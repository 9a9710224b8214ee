#include "patterns/geometry/textWrapper.h"

#include <cmath>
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
  // Bounded by the length, even for a measure that is not monotonic.
  const int len = static_cast<int>(s.length());
  while (n < len && width(s.prefix(n + 1)) <= maxWidth_) ++n;
  return n;
}

int TextWrapper::breakAtBlank(const Chars& s, int p, int fallback) {
  for (; p > 0; --p) {
    if (s.isBlank(p)) return p;
  }
  return fallback;
}

void TextWrapper::wrap() {
  const std::string whole = text_;
  const std::vector<size_t> starts = characterStarts(whole);
  Chars rest{&whole, &starts, 0};
  int w = width(whole);
  std::string out;
  // The remaining text may be empty and still be measured wider than the
  // maximum (a measure that gives "" a width): there is nothing left to break then.
  while (maxWidth_ < w && rest.length() > 0) {
    const int len = static_cast<int>(rest.length());
    int n = len;
    // Proportional estimate from the widths already known, shrunk until it fits.
    for (;;) {
      const float ratio = static_cast<float>(maxWidth_) / static_cast<float>(w);
      int next = static_cast<int>(std::floor(static_cast<float>(n) * ratio));
      // A ratio rounded to 1 must not stall the estimate.
      if (next >= n) next = n - 1;
      if (next < 0) next = 0;
      n = next;
      const int m = width(rest.prefix(n));
      if (m > maxWidth_ && n > 0) {
        w = m;
        continue;
      }
      break;
    }
    n = fitLength(rest, n);
    n = breakAtBlank(rest, n, n);
    if (n < 1) n = 1;
    if (n > len) n = len;
    out += rest.prefix(n);
    out += '\n';
    // Only the one blank at the break is removed.
    rest.first += rest.isBlank(n) ? n + 1 : n;
    w = width(rest.prefix(rest.length()));
  }
  out += rest.prefix(rest.length());
  text_ = std::move(out);
}
