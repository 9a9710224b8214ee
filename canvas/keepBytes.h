// The bytes the records of ::canvasLayer::kept are written in: a growing
// run of bytes, their hash and chains of items by a key hashed (keep.h
// says what the records hold). A header of its own, all inline: every item
// made writes and hashes its signature here.
#ifndef WM_CANVAS_KEEPBYTES_H
#define WM_CANVAS_KEEPBYTES_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace canvasKeep {

constexpr std::size_t none = static_cast<std::size_t>(-1);

// A growing run of bytes written a few at a time (std::string's append
// costs more than the copy at these sizes); its storage is kept when it is
// cleared.
class Bytes {
 public:
  const char* data() const { return store.get(); }
  std::size_t size() const { return used; }
  void clear() { used = 0; }
  void truncate(std::size_t n) {
    if (n < used) used = n;
  }
  // Empty, its storage given back.
  void release() {
    store.reset();
    used = capacity = 0;
  }
  void reserve(std::size_t n) {
    if (n > capacity) regrow(n);
  }
  void push_back(char c) {
    if (used == capacity) regrow(used + 1);
    store[used++] = c;
  }
  void append(const char* s, std::size_t n) {
    if (n > capacity - used) regrow(used + n);
    if (n) std::memcpy(store.get() + used, s, n);
    used += n;
  }
  // Room for n more bytes at the end: write them there, then wrote(n).
  char* room(std::size_t n) {
    if (n > capacity - used) regrow(used + n);
    return store.get() + used;
  }
  void wrote(std::size_t n) { used += n; }
  void swap(Bytes& other) {
    store.swap(other.store);
    std::swap(used, other.used);
    std::swap(capacity, other.capacity);
  }

 private:
  std::unique_ptr<char[]> store;
  std::size_t used = 0, capacity = 0;

  void regrow(std::size_t least) {
    std::size_t size = std::max<std::size_t>({least, 2 * capacity, 4096});
    std::unique_ptr<char[]> more(new char[size]);
    if (used) std::memcpy(more.get(), store.get(), used);
    store.swap(more);
    capacity = size;
  }
};

inline std::string_view bytesOf(const Bytes& bytes, std::size_t at, std::size_t length) {
  return std::string_view(bytes.data() + at, length);
}

// A hash of bytes, sixteen at a time in two lanes (signatures are mostly
// numbers and short texts; a collision costs only a comparison).
inline std::uint64_t rotated(std::uint64_t v, int by) { return (v << by) | (v >> (64 - by)); }

inline std::uint64_t hashOf(std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n, g = 0xC2B2AE3D27D4EB4Full;
  for (; n >= 16; p += 16, n -= 16) {
    std::uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    h = rotated(h ^ a, 29) * 0xFF51AFD7ED558CCDull;
    g = rotated(g ^ b, 31) * 0xC4CEB9FE1A85EC53ull;
  }
  if (n >= 8) {
    std::uint64_t a;
    std::memcpy(&a, p, 8);
    h = rotated(h ^ a, 29) * 0xFF51AFD7ED558CCDull;
    p += 8;
    n -= 8;
  }
  if (n) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < n; ++i)
      word |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
    g = rotated(g ^ word, 31) * 0xC4CEB9FE1A85EC53ull;
  }
  h ^= rotated(g, 17) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 32;
  h *= 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 29);
}

// Chains of items by a key (their signature, their owner), in the order
// added: an open-addressed table of the keys' hashes, each slot naming the
// first item of its key (the one the key is compared with), the next not
// yet passed and the last; `next` links each item to the next of its key.
// Its storage is kept from one redraw to the next.
struct Index {
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t first = none, head = none, tail = none;
  };
  std::vector<Slot> slots;
  std::vector<std::size_t> next;  // by item
  std::size_t used = 0;

  // Empty, with room for about `items` keys.
  void reset(std::size_t items) {
    std::size_t capacity = 16;
    while (capacity < 2 * items) capacity *= 2;
    if (slots.size() > 4 * capacity) std::vector<Slot>().swap(slots);
    slots.assign(capacity, Slot());
    next.clear();
    used = 0;
  }
  // The slot of the key (same(first) tells whether an item has it): its
  // own, else the empty one where it goes.
  template <class Same>
  Slot& find(std::uint64_t hash, Same same) {
    std::size_t mask = slots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
      Slot& s = slots[i];
      if (s.first == none || (s.hash == hash && same(s.first))) return s;
    }
  }
  // Adds the item to the chain of its key (slot as find() answered it).
  void add(Slot& s, std::uint64_t hash, std::size_t item) {
    if (next.size() == item) {
      next.push_back(none);
    } else if (next.size() < item) {
      next.resize(item + 1, none);
    }
    if (s.first == none) {
      s.hash = hash;
      s.first = s.head = s.tail = item;
      ++used;
    } else {
      next[s.tail] = item;
      s.tail = item;
    }
  }
  bool full() const { return 2 * (used + 1) > slots.size(); }
};

}  // namespace canvasKeep

#endif
