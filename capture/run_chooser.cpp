#include "capture/run_chooser.h"

namespace lifebench {
namespace {

// States as bits: 1 and 2 the colours 0 and 1, 4 the transparent index.
int state_of(std::uint8_t index, std::uint8_t transparent) { return index == transparent ? 4 : 1 << index; }

// One state of a set, the transparent index first: it stays free longest.
int pick(int set) { return set & 4 ? 4 : set & 2 ? 2 : 1; }

}  // namespace

void choose_runs(const std::vector<FreePixel>& line, std::uint8_t transparent, std::uint8_t* before,
                 std::vector<std::uint8_t>* out) {
  const std::size_t n = line.size();
  out->resize(n);
  if (n == 0) return;
  // best[i]: the states pixel i can have on a cheapest way to it. Going on
  // in one of them costs nothing more; when the pixel allows none of them,
  // every state it allows costs one change more, whichever it came from.
  // States at a higher cost never help: changing later costs the same.
  static thread_local std::vector<std::uint8_t> best;
  best.resize(n);
  int set = state_of(*before, transparent);
  for (std::size_t i = 0; i < n; ++i) {
    const int allowed = (1 << line[i].colour) | (line[i].free ? 4 : 0);
    const int both = set & allowed;
    set = both ? both : allowed;
    best[i] = static_cast<std::uint8_t>(set);
  }
  // Back from the end: stay in the state while the pixel before allows it.
  int s = pick(best[n - 1]);
  for (std::size_t i = n; i-- > 0;) {
    (*out)[i] = s == 4 ? transparent : static_cast<std::uint8_t>(s >> 1);
    if (i > 0 && !(best[i - 1] & s)) s = pick(best[i - 1]);
  }
  *before = (*out)[n - 1];
}

}  // namespace lifebench
