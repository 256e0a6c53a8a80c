#include "cells/engine/tiled_step.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "cells/engine/step_pool.h"

namespace lifebench {
namespace {

// Fewer tiles to compute than this are computed on the calling thread
// alone: waking the pool would cost more than they do.
constexpr int kThreadedTiles = 24;

struct tracker {
  bool valid = false;
  bool skipping = true;
  tile_kernel kernel = nullptr;
  world_size size{};
  plane_ptr planes[2];  // the last step's from (0) and to (1)
  int across = 0, down = 0;  // tiles a row and a column of tiles
  // Per tile, indexed column of tiles first (tile column * down + tile row):
  std::vector<std::uint8_t> changed;   // differed from two generations before after the last step
  std::vector<std::uint8_t> written[2];  // written outside the step since, in planes[0] and planes[1]
  std::vector<std::uint8_t> hot, near, next_changed;
  std::vector<int> active;
  int computed = 0;
};

tracker the_tracker;

int tile_count(const tracker& t) { return t.across * t.down; }

tile_rect rect_of(const tracker& t, int index) {
  const int tc = index / t.down, tr = index % t.down;
  const int groups = t.size.columns / 8;
  return tile_rect{tc * kTileGroups, std::min(groups, (tc + 1) * kTileGroups), tr * kTileRows,
                   std::min(t.size.rows, (tr + 1) * kTileRows)};
}

// The tiles of a world of `size`, all marked as changed and none written.
void start_over(tracker& t, tile_kernel kernel, const step_job& job) {
  t.kernel = kernel;
  t.size = job.size;
  t.across = (job.size.columns / 8 + kTileGroups - 1) / kTileGroups;
  t.down = (job.size.rows + kTileRows - 1) / kTileRows;
  const auto n = static_cast<std::size_t>(tile_count(t));
  t.changed.assign(n, 1);
  t.written[0].assign(n, 0);
  t.written[1].assign(n, 0);
  t.hot.assign(n, 0);
  t.near.assign(n, 0);
  t.next_changed.assign(n, 0);
  t.active.reserve(n);
}

// near = hot spread to the eight tiles around each, round the torus.
void spread(tracker& t) {
  const int a = t.across, d = t.down;
  for (int tc = 0; tc < a; ++tc) {  // up and down
    const std::uint8_t* h = t.hot.data() + tc * d;
    std::uint8_t* out = t.near.data() + tc * d;
    for (int tr = 0; tr < d; ++tr)
      out[tr] = h[tr] | h[tr == 0 ? d - 1 : tr - 1] | h[tr == d - 1 ? 0 : tr + 1];
  }
  // Left and right, through hot as scratch: hot is not needed again.
  std::copy(t.near.begin(), t.near.end(), t.hot.begin());
  for (int tc = 0; tc < a; ++tc) {
    const std::uint8_t* left = t.hot.data() + (tc == 0 ? a - 1 : tc - 1) * d;
    const std::uint8_t* mid = t.hot.data() + tc * d;
    const std::uint8_t* right = t.hot.data() + (tc == a - 1 ? 0 : tc + 1) * d;
    std::uint8_t* out = t.near.data() + tc * d;
    for (int tr = 0; tr < d; ++tr) out[tr] = left[tr] | mid[tr] | right[tr];
  }
}

struct step_work {
  tracker* t;
  const step_job* job;
  bool trusted;  // the plane written held the generation before last
};

void compute_tile(void* context, int i) {
  const step_work& w = *static_cast<const step_work*>(context);
  tracker& t = *w.t;
  const int index = t.active[static_cast<std::size_t>(i)];
  const bool changed = t.kernel(*w.job, rect_of(t, index));
  t.next_changed[static_cast<std::size_t>(index)] =
      static_cast<std::uint8_t>(!w.trusted || changed || t.written[0][static_cast<std::size_t>(index)] != 0);
}

}  // namespace

void tiled_step(tile_kernel kernel, const step_job& job) {
  tracker& t = the_tracker;
  const bool follows = t.valid && t.skipping && t.kernel == kernel && t.size == job.size &&
                       job.from == t.planes[1] && job.to == t.planes[0];
  if (!follows) {
    start_over(t, kernel, job);
  } else {
    // The plane read was the last one written: its changes, and what was
    // written into it since, make hot tiles; the plane written must have
    // its own outside writes computed over.
    for (std::size_t i = 0; i < t.hot.size(); ++i) t.hot[i] = t.changed[i] | t.written[1][i];
    spread(t);
  }
  t.active.clear();
  const int n = tile_count(t);
  for (int i = 0; i < n; ++i)
    if (!follows || t.near[static_cast<std::size_t>(i)] != 0 || t.written[0][static_cast<std::size_t>(i)] != 0)
      t.active.push_back(i);
  std::fill(t.next_changed.begin(), t.next_changed.end(), 0);
  step_work work{&t, &job, follows};
  const int count = static_cast<int>(t.active.size());
  if (count < kThreadedTiles) {
    for (int i = 0; i < count; ++i) compute_tile(&work, i);
  } else {
    parallel_for(count, compute_tile, &work);
  }
  t.computed = count;
  // The planes change roles: the one read is now the one written next, with
  // what was written into it outside the step; the one written is whole.
  std::swap(t.changed, t.next_changed);
  std::swap(t.written[0], t.written[1]);
  std::fill(t.written[1].begin(), t.written[1].end(), 0);
  if (!follows) std::fill(t.written[0].begin(), t.written[0].end(), 0);
  t.planes[0] = job.from;
  t.planes[1] = job.to;
  t.valid = true;
}

void tiles_written(plane_ptr p, int g, int r, int n) {
  tracker& t = the_tracker;
  if (!t.valid || n <= 0) return;
  const int slot = p == t.planes[0] ? 0 : p == t.planes[1] ? 1 : -1;
  if (slot < 0) return;
  const int tc = g / kTileGroups;
  const int last = std::min(t.down - 1, (r + n - 1) / kTileRows);
  for (int tr = r / kTileRows; tr <= last; ++tr) t.written[slot][static_cast<std::size_t>(tc * t.down + tr)] = 1;
}

void all_tiles_written() { the_tracker.valid = false; }

void set_tile_skipping(bool on) {
  the_tracker.skipping = on;
  the_tracker.valid = false;
}

int tiles_computed() { return the_tracker.computed; }

}  // namespace lifebench
