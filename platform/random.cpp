#include "platform/random.h"

#include <array>
#include <cstdint>

namespace lifebench {
namespace {

// r[i] = r[i - 31] + r[i - 3] (mod 2^32), answered as r[i] >> 1; the last
// 34 words are kept.
struct Generator {
  std::array<std::uint32_t, 34> r{};
  std::size_t next = 0;  // where r[i] goes: the oldest word

  std::uint32_t at(std::size_t back) const { return r[(next + r.size() - back) % r.size()]; }
  std::uint32_t step() {
    const std::uint32_t v = at(31) + at(3);
    r[next] = v;
    next = (next + 1) % r.size();
    return v;
  }
  void seed(unsigned s) {
    if (s == 0) s = 1;
    std::array<std::int32_t, 34> w{};
    w[0] = static_cast<std::int32_t>(s);
    for (int i = 1; i < 31; ++i) {
      // 16807 * w[i - 1] mod (2^31 - 1), without overflow (Schrage).
      const std::int32_t hi = w[i - 1] / 127773, lo = w[i - 1] % 127773;
      std::int32_t word = 16807 * lo - 2836 * hi;
      if (word < 0) word += 2147483647;
      w[i] = word;
    }
    for (int i = 31; i < 34; ++i) w[i] = w[i - 31];
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<std::uint32_t>(w[i]);
    next = 0;
    for (int i = 34; i < 344; ++i) step();  // the first words are dropped
  }
};

Generator& generator() {
  static Generator g = [] {
    Generator fresh;
    fresh.seed(1);
    return fresh;
  }();
  return g;
}

}  // namespace

void srand(unsigned seed) { generator().seed(seed); }

int rand() { return static_cast<int>(generator().step() >> 1); }

void reset_random() { generator().seed(1); }

}  // namespace lifebench
