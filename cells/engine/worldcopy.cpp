#include "cells/engine/worldcopy.h"

#include <algorithm>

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

}  // namespace

world_cells world_now() {
  world_cells w;
  const std::int16_t* words = new_ptr;
  const std::size_t n = world_words();
  // Nothing at all for the empty world.
  if (std::all_of(words, words + n, [](std::int16_t v) { return (v & 0xff) == 0; })) return w;
  for (std::size_t i = 0; i < n;) {
    std::size_t dead = 0;
    while (i + dead < n && (words[i + dead] & 0xff) == 0) ++dead;
    i += dead;
    std::size_t live = 0;
    while (i + live < n && (words[i + live] & 0xff) != 0) ++live;
    put_count(w.packed, dead);
    put_count(w.packed, live);
    for (std::size_t k = 0; k < live; ++k) w.packed.push_back(static_cast<std::uint8_t>(words[i + k]));
    i += live;
  }
  return w;
}

void put_world(const world_cells& w) {
  all_tiles_written();
  std::int16_t* next = new_ptr;
  std::int16_t* current = old_ptr;
  const std::size_t n = world_words();
  std::size_t at = 0, i = 0;
  auto put = [&](std::size_t word, int v) {
    const int changed = (next[word] ^ v) & 0xFF;
    next[word] = static_cast<std::int16_t>(next[word] ^ changed);
    // A changed cell whose current bit already holds the new value is
    // flipped there too, so that the display sees it differ.
    const int same = changed & ~(current[word] ^ v);
    current[word] = static_cast<std::int16_t>(current[word] ^ same);
  };
  while (i < n && at < w.packed.size()) {
    const std::size_t dead = take_count(w.packed, at), live = take_count(w.packed, at);
    for (std::size_t k = 0; k < dead && i < n; ++k) put(i++, 0);
    for (std::size_t k = 0; k < live && i < n && at < w.packed.size(); ++k) put(i++, w.packed[at++]);
  }
  while (i < n) put(i++, 0);
}

}  // namespace lifebench
