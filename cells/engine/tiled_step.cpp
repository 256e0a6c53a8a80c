#include "cells/engine/tiled_step.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "cells/engine/step_pool.h"

namespace lifebench {
namespace {

// Tiles to compute for each thread that takes part at most: a thread's
// share of a job costs about as much as some tens of tiles (measured: a
// 1024 x 1024 soup, 64 tiles, runs fastest on one thread, a 4096 x 4096
// one on all).
constexpr int kTilesPerThread = 64;
int tiles_per_thread = kTilesPerThread;

// Flags a tile (the flags of tile_kernel.h, or 1), with the list of the
// tiles flagged, so that what is flagged is found without a look at every
// tile.
struct tile_set {
  std::vector<std::uint8_t> flag;
  std::vector<int> list;

  void reset(std::size_t tiles) {
    flag.assign(tiles, 0);
    list.clear();
  }
  void add(int i, unsigned f) {
    std::uint8_t& x = flag[static_cast<std::size_t>(i)];
    if (x == 0 && f != 0) list.push_back(i);
    x = static_cast<std::uint8_t>(x | f);
  }
  void clear() {
    for (int i : list) flag[static_cast<std::size_t>(i)] = 0;
    list.clear();
  }
};

struct tracker {
  bool valid = false;
  bool skipping = true;
  tile_kernel kernel = nullptr;
  world_size size{};
  plane_ptr planes[2];       // the last step's from (0) and to (1)
  int across = 0, down = 0;  // tiles a row and a column of tiles
  // Tiles are numbered column of tiles first: tile column * down + tile row.
  tile_set changed;     // what differed from two generations before in the last step
  tile_set written[2];  // written outside the step since, in planes[0] and planes[1]
  tile_set seen;        // looked at by this step: 1, and 2 when it is computed
  std::vector<int> active;
  std::vector<std::uint8_t> results;  // the flags each active tile's kernel answered
  int computed = 0;
};

tracker the_tracker;

tile_rect rect_of(const tracker& t, int index) {
  const int tc = index / t.down, tr = index % t.down;
  const int groups = t.size.columns / 8;
  return tile_rect{tc * kTileGroups, std::min(groups, (tc + 1) * kTileGroups), tr * kTileRows,
                   std::min(t.size.rows, (tr + 1) * kTileRows)};
}

// The tiles of a world of `size`, none flagged.
void start_over(tracker& t, tile_kernel kernel, const step_job& job) {
  t.kernel = kernel;
  t.size = job.size;
  t.across = (job.size.columns / 8 + kTileGroups - 1) / kTileGroups;
  t.down = (job.size.rows + kTileRows - 1) / kTileRows;
  const auto n = static_cast<std::size_t>(t.across) * static_cast<std::size_t>(t.down);
  t.changed.reset(n);
  t.written[0].reset(n);
  t.written[1].reset(n);
  t.seen.reset(n);
  t.active.clear();
  for (int i = 0; i < static_cast<int>(n); ++i) t.active.push_back(i);
}

// What tile i of the plane read may have changed: all of it when it was
// written outside the step, else what changed in the last step.
unsigned hot(const tracker& t, int i) {
  const auto k = static_cast<std::size_t>(i);
  return t.written[1].flag[k] != 0 ? kAllChanged : t.changed.flag[k];
}

// Whether tile i must be computed: something changed in it, or next to it
// in a tile beside it (the edge toward it) or diagonally beside it (the
// row and column that meet at the corner toward it).
bool near(const tracker& t, int i) {
  auto has = [](unsigned flags, unsigned want) { return (flags & want) == want; };
  if (hot(t, i) & kTileChanged) return true;
  const int tc = i / t.down, tr = i % t.down;
  const int left = (tc == 0 ? t.across - 1 : tc - 1) * t.down, mid = tc * t.down,
            right = (tc == t.across - 1 ? 0 : tc + 1) * t.down;
  const int up = tr == 0 ? t.down - 1 : tr - 1, down = tr == t.down - 1 ? 0 : tr + 1;
  return (hot(t, mid + up) & kBottomChanged) || (hot(t, mid + down) & kTopChanged) ||
         (hot(t, left + tr) & kRightChanged) || (hot(t, right + tr) & kLeftChanged) ||
         has(hot(t, left + up), kBottomChanged | kRightChanged) ||
         has(hot(t, right + up), kBottomChanged | kLeftChanged) || has(hot(t, left + down), kTopChanged | kRightChanged) ||
         has(hot(t, right + down), kTopChanged | kLeftChanged);
}

// The tiles to compute when the step follows the last: those near what
// changed or was written in the plane read, and those written in the plane
// to be written.
void choose_tiles(tracker& t) {
  t.active.clear();
  auto consider = [&t](int i) {
    if (t.seen.flag[static_cast<std::size_t>(i)] != 0) return;
    const bool compute = near(t, i) || t.written[0].flag[static_cast<std::size_t>(i)] != 0;
    t.seen.add(i, compute ? 2 : 1);
    if (compute) t.active.push_back(i);
  };
  auto around = [&](int h) {
    const int tc = h / t.down, tr = h % t.down;
    const int up = tr == 0 ? t.down - 1 : tr - 1, down = tr == t.down - 1 ? 0 : tr + 1;
    for (int c : {tc == 0 ? t.across - 1 : tc - 1, tc, tc == t.across - 1 ? 0 : tc + 1}) {
      consider(c * t.down + up);
      consider(c * t.down + tr);
      consider(c * t.down + down);
    }
  };
  for (int h : t.changed.list) around(h);
  for (int h : t.written[1].list) around(h);
  for (int h : t.written[0].list) consider(h);
  t.seen.clear();
}

// Whether a step's tiles go to the pool or stay on the calling thread,
// when the number of threads was left to the step (one a core): on a
// machine whose cores are busy with other work, waiting for threads that
// are not running costs more than they give. The cost of a tile is
// measured both ways (a running mean of each), and the cheaper taken; every
// 32nd step takes the other way, to see whether it has become the cheaper.
// The first step each way is not counted (the pool's threads start then).
// The tiles come out the same either way.
struct thread_choice {
  double per_tile[2] = {0, 0};  // seconds a tile, on one thread (0) and on the pool (1); 0 before any
  int samples[2] = {0, 0};
  bool pool = true;
  int steps = 0;

  bool next() {
    ++steps;
    if (per_tile[0] == 0 || per_tile[1] == 0) return per_tile[1] == 0;  // each way once
    return steps % 32 == 0 ? !pool : pool;
  }
  void took(bool on_pool, double seconds, int tiles) {
    if (++samples[on_pool ? 1 : 0] == 1) return;
    double& m = per_tile[on_pool ? 1 : 0];
    const double t = seconds / tiles;
    m = m == 0 ? t : 0.75 * m + 0.25 * t;
    if (per_tile[0] != 0 && per_tile[1] != 0) pool = per_tile[1] < per_tile[0];
  }
};

thread_choice the_choice;

struct step_work {
  tracker* t;
  const step_job* job;
  bool trusted;  // the plane written held the generation before last
};

void compute_tile(void* context, int k) {
  const step_work& w = *static_cast<const step_work*>(context);
  tracker& t = *w.t;
  const int index = t.active[static_cast<std::size_t>(k)];
  const unsigned changed = t.kernel(*w.job, rect_of(t, index));
  const bool known = w.trusted && t.written[0].flag[static_cast<std::size_t>(index)] == 0;
  t.results[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(known ? changed : kAllChanged);
}

}  // namespace

void tiled_step(tile_kernel kernel, const step_job& job) {
  tracker& t = the_tracker;
  const bool follows = t.valid && t.skipping && t.kernel == kernel && t.size == job.size &&
                       job.from == t.planes[1] && job.to == t.planes[0];
  if (follows) {
    choose_tiles(t);
  } else {
    start_over(t, kernel, job);
  }
  const int count = static_cast<int>(t.active.size());
  t.results.assign(static_cast<std::size_t>(count), 0);
  step_work work{&t, &job, follows};
  if (step_threads_chosen() || count < 2 * tiles_per_thread) {
    parallel_for(count, compute_tile, &work, tiles_per_thread);
  } else {
    const bool on_pool = the_choice.next();
    const auto start = std::chrono::steady_clock::now();
    parallel_for(count, compute_tile, &work, on_pool ? tiles_per_thread : INT_MAX);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    the_choice.took(on_pool, took.count(), count);
  }
  t.computed = count;
  t.changed.clear();
  for (int k = 0; k < count; ++k) t.changed.add(t.active[static_cast<std::size_t>(k)], t.results[static_cast<std::size_t>(k)]);
  // The planes change roles: the one read is now the one written next, with
  // what was written into it outside the step; the one written is whole.
  std::swap(t.written[0], t.written[1]);
  t.written[1].clear();
  if (!follows) t.written[0].clear();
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
  for (int tr = r / kTileRows; tr <= last; ++tr) t.written[slot].add(tc * t.down + tr, 1);
}

void all_tiles_written() { the_tracker.valid = false; }

void set_tile_skipping(bool on) {
  the_tracker.skipping = on;
  the_tracker.valid = false;
}

int tiles_computed() { return the_tracker.computed; }

void set_tiles_per_thread(int tiles) { tiles_per_thread = tiles > 0 ? tiles : kTilesPerThread; }

}  // namespace lifebench
