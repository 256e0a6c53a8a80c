#include "cells/engine/worldcopy.h"

#include <algorithm>

#include "cells/engine/generations.h"
#include "cells/engine/tiled_step.h"

namespace lifebench {

namespace {

// A count as the runs write it: seven bits a byte, the last byte's top bit
// clear.
void put_count(std::vector<std::uint8_t>& out, std::size_t n) {
  while (n >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(n));
}

std::size_t take_count(const std::vector<std::uint8_t>& in, std::size_t& at) {
  std::size_t n = 0;
  for (int shift = 0; at < in.size(); shift += 7) {
    const std::uint8_t b = in[at++];
    n |= static_cast<std::size_t>(b & 0x7f) << shift;
    if ((b & 0x80) == 0) break;
  }
  return n;
}

std::size_t world_words() { return static_cast<std::size_t>(world_groups()) * static_cast<std::size_t>(world_rows()); }

// The words of a plane as runs (world_cells::packed), appended to `out`;
// nothing at all for a plane with no cell set.
void pack(const std::int16_t* words, std::vector<std::uint8_t>& out) {
  const std::size_t n = world_words();
  if (std::all_of(words, words + n, [](std::int16_t v) { return (v & 0xff) == 0; })) return;
  for (std::size_t i = 0; i < n;) {
    std::size_t dead = 0;
    while (i + dead < n && (words[i + dead] & 0xff) == 0) ++dead;
    i += dead;
    std::size_t live = 0;
    while (i + live < n && (words[i + live] & 0xff) != 0) ++live;
    put_count(out, dead);
    put_count(out, live);
    for (std::size_t k = 0; k < live; ++k) out.push_back(static_cast<std::uint8_t>(words[i + k]));
    i += live;
  }
}

// The runs from `at` on, up to `end`, written word by word through `put`.
template <typename Put>
void unpack(const std::vector<std::uint8_t>& in, std::size_t at, std::size_t end, Put put) {
  const std::size_t n = world_words();
  std::size_t i = 0;
  while (i < n && at < end) {
    const std::size_t dead = take_count(in, at), live = take_count(in, at);
    for (std::size_t k = 0; k < dead && i < n; ++k) put(i++, 0);
    for (std::size_t k = 0; k < live && i < n && at < end; ++k) put(i++, in[at++]);
  }
  while (i < n) put(i++, 0);
}

}  // namespace

world_cells world_now() {
  world_cells w;
  pack(new_ptr, w.packed);
  // Under a Generations rule each dying plane the same way, its length first.
  const dying_planes& dying = dying_of(new_ptr);
  for (int k = 0; k < dying.count; ++k) {
    std::vector<std::uint8_t> plane;
    pack(plane_ptr(dying.bits[static_cast<std::size_t>(k)]), plane);
    put_count(w.dying, plane.size());
    w.dying.insert(w.dying.end(), plane.begin(), plane.end());
  }
  if (std::all_of(w.dying.begin(), w.dying.end(), [](std::uint8_t b) { return b == 0; })) w.dying.clear();
  return w;
}

void put_world(const world_cells& w) {
  all_tiles_written();
  std::int16_t* next = new_ptr;
  std::int16_t* current = old_ptr;
  auto put = [&](std::size_t word, int v) {
    const int changed = (next[word] ^ v) & 0xFF;
    next[word] = static_cast<std::int16_t>(next[word] ^ changed);
    // A changed cell whose current bit already holds the new value is
    // flipped there too, so that the display sees it differ.
    const int same = changed & ~(current[word] ^ v);
    current[word] = static_cast<std::int16_t>(current[word] ^ same);
  };
  unpack(w.packed, 0, w.packed.size(), put);
  // The dying planes as taken (all clear when the copy has none).
  dying_planes& dying = dying_of(new_ptr);
  std::size_t at = 0;
  for (int k = 0; k < dying.count; ++k) {
    const std::size_t length = at < w.dying.size() ? take_count(w.dying, at) : 0;
    const std::size_t end = std::min(w.dying.size(), at + length);
    std::int16_t* words = plane_ptr(dying.bits[static_cast<std::size_t>(k)]);
    unpack(w.dying, at, end, [words](std::size_t word, int v) { words[word] = static_cast<std::int16_t>(v); });
    at = end;
  }
}

}  // namespace lifebench
