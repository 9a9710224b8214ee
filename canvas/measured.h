// The canvas layer's measure cache: the sizes of texts measured, by font
// and text, in two generations (measure.cpp fills it).
#ifndef WM_CANVAS_MEASURED_H
#define WM_CANVAS_MEASURED_H

#include "canvas/keep.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

namespace canvasLayer {

using canvasKeep::Ref;

// The sizes measured, by font and text (the settings and their rules are
// scripts/layers/canvas/measure.tcl's, ::canvasLayer::measureCache): in two generations,
// the sizes measured (or found again) since the last turn and the ones of
// the generation before, which a size found again leaves for the current
// one. When the current generation holds half of
// the most sizes or of the most bytes (keys, and an entry's own cost) it
// becomes the one before, and the sizes no drawing asked for during a whole
// generation go: those of elements that are gone, the old texts of an
// edited title.
struct MeasuredSizes {
  using Table = std::unordered_map<std::string, Ref>;
  Table current, before;
  size_t currentBytes = 0, beforeBytes = 0;
  // What an entry costs besides its key's characters (the node, its slot,
  // the size list), as the layer counts it.
  static constexpr size_t entryCost = 96;
  static size_t cost(const std::string& key) { return key.size() + entryCost; }

  size_t size() const { return current.size() + before.size(); }
  void clear() {
    current.clear();
    before.clear();
    currentBytes = beforeBytes = 0;
  }
  // The size kept for the key, null for none; one of the generation before
  // moves to the current one.
  const Ref* find(const std::string& key, size_t most, size_t mostBytes) {
    auto found = current.find(key);
    if (found != current.end()) return &found->second;
    auto old = before.find(key);
    if (old == before.end()) return nullptr;
    Ref size = old->second;
    beforeBytes -= cost(key);
    before.erase(old);
    return &keep(std::string(key), size, most, mostBytes);
  }
  const Ref& keep(std::string&& key, const Ref& size, size_t most, size_t mostBytes) {
    size_t c = cost(key);
    if (2 * (current.size() + 1) > most || 2 * (currentBytes + c) > mostBytes) {
      before = std::move(current);
      current.clear();
      beforeBytes = currentBytes;
      currentBytes = 0;
    }
    currentBytes += c;
    return current.emplace(std::move(key), size).first->second;
  }
};

}  // namespace canvasLayer

#endif
