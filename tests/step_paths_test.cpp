// Every way the step may take, bit for bit the same: tiles that repeat
// skipped or all computed, one thread or many, each instruction set this
// processor runs, against the plain kernels called on every tile in turn;
// on soups, guns and settled worlds of several sizes and rules, over many
// generations, with edits and outside writes among them. Only the engine is
// used, so that scripts/tsan.sh can build this file alone with
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cells/engine/lifelike_kernel.h"
#include "cells/engine/plane.h"
#include "cells/engine/step_pool.h"
#include "cells/engine/tiled_step.h"

namespace lifebench {
namespace {

using words = std::vector<std::int16_t>;

std::size_t word_count(const world_size& s) {
  return static_cast<std::size_t>(s.columns / 8) * static_cast<std::size_t>(s.rows);
}

void set_in(words& w, const world_size& s, int c, int r) {
  c = (c % s.columns + s.columns) % s.columns;
  r = (r % s.rows + s.rows) % s.rows;
  w[static_cast<std::size_t>(c / 8) * static_cast<std::size_t>(s.rows) + static_cast<std::size_t>(r)] |=
      static_cast<std::int16_t>(1 << (c % 8));
}

// An RLE body ("bo$2o!") drawn with its top-left at (c, r).
void draw_rle(words& w, const world_size& s, const std::string& rle, int c, int r) {
  int x = c, n = 0;
  for (char ch : rle) {
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      n = n * 10 + (ch - '0');
      continue;
    }
    const int k = n == 0 ? 1 : n;
    n = 0;
    if (ch == 'o')
      for (int i = 0; i < k; ++i) set_in(w, s, x++, r);
    else if (ch == 'b')
      x += k;
    else if (ch == '$')
      r += k, x = c;
    else if (ch == '!')
      return;
  }
}

const std::string kGun =
    "24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4bobo$10bo5bo7bo$11bo3bo$12b2o!";

// The plain kernels on every tile (or the 136 x 60 world whole), with no
// skipping and no threads: the reference.
void plain_step(const words& from, words& to, const world_size& s, const step_rule& rule) {
  const lifelike_kernels& k = kernels_for(step_isa::plain);
  std::int16_t* f = const_cast<std::int16_t*>(from.data());
  const plane_ptr pf(f, s.rows), pt(to.data(), s.rows);
  if (s == kSystemWorld) {
    (rule.life ? k.system_life : k.system_masked)(pf, pt, s, rule);
    return;
  }
  const step_job job{pf, pt, s, &rule};
  const int groups = s.columns / 8;
  for (int g = 0; g < groups; g += kTileGroups)
    for (int r = 0; r < s.rows; r += kTileRows)
      (rule.life ? k.tile_life : k.tile_masked)(
          job, tile_rect{g, std::min(groups, g + kTileGroups), r, std::min(s.rows, r + kTileRows)});
}

enum class start { empty, soup, guns, settled };

struct world_case {
  world_size size;
  const char* rule;
  start what;
  int generations;
};

// The world a case starts from: a soup of half live cells, four guns, or a
// soup run on until only its debris is left.
words first_world(const world_case& c, const step_rule& rule) {
  words w(word_count(c.size), 0);
  std::mt19937 rng(static_cast<unsigned>(c.size.columns * 7919 + c.size.rows));
  if (c.what == start::empty) return w;
  if (c.what == start::guns) {
    for (int k = 0; k < 4; ++k) draw_rle(w, c.size, kGun, k * c.size.columns / 4, k * c.size.rows / 4);
    return w;
  }
  for (auto& x : w) x = static_cast<std::int16_t>(rng() & 0xff);
  if (c.what == start::settled) {
    words next(w.size());
    for (int i = 0; i < 600; ++i) {
      plain_step(w, next, c.size, rule);
      std::swap(w, next);
    }
  }
  return w;
}

struct step_path {
  step_isa isa;
  int threads;
  bool skip;
};

std::string path_name(const step_path& p) {
  return std::string(isa_name(p.isa)) + ", " + std::to_string(p.threads) + " threads, skipping " +
         (p.skip ? "on" : "off");
}

std::vector<step_path> every_path() {
  std::vector<step_path> paths;
  for (step_isa isa : {step_isa::plain, step_isa::avx2, step_isa::avx512}) {
    if (!isa_available(isa)) continue;
    for (int threads : {1, 4})
      for (bool skip : {true, false}) paths.push_back({isa, threads, skip});
  }
  return paths;
}

class StepPaths : public ::testing::Test {
 protected:
  void TearDown() override {
    set_step_isa(widest_isa());
    set_step_threads(0);
    set_tile_skipping(true);
    reset_planes();
  }
};

// Cells set live now and then, as edits: a block into empty space, a cell
// in the debris; both planes by the edit rule.
struct edit {
  int at_generation, c, r;
};

// Runs case `c` along `path` from `first` as the program does (the planes
// exchanged, then a generation), comparing the next plane with the
// reference's after every generation; the reference takes the same edits.
void run_and_compare(const world_case& c, const step_rule& rule, const words& first, const step_path& path) {
  // A row of three (a blinker where it is quiet) away from the guns, and
  // later a lone cell elsewhere (which dies).
  const int w = c.size.columns, h = c.size.rows;
  const std::vector<edit> edits = {{c.generations / 3, 3 * w / 8, 7 * h / 8},
                                   {c.generations / 3, 3 * w / 8 + 1, 7 * h / 8},
                                   {c.generations / 3, 3 * w / 8 + 2, 7 * h / 8},
                                   {2 * c.generations / 3, 5 * w / 8, h / 8}};
  set_step_isa(path.isa);
  set_step_threads(path.threads);
  set_tile_skipping(path.skip);
  set_world_size(c.size);
  std::memcpy(new_ptr, first.data(), first.size() * sizeof(std::int16_t));
  for (std::size_t i = 0; i < first.size(); ++i) static_cast<std::int16_t*>(old_ptr)[i] = static_cast<std::int16_t>(~first[i] & 0xff);
  all_tiles_written();
  words ref = first, next(first.size());
  for (int gen = 1; gen <= c.generations; ++gen) {
    std::swap(old_ptr, new_ptr);
    generation();
    plain_step(ref, next, c.size, rule);
    std::swap(ref, next);
    ASSERT_EQ(0, std::memcmp(new_ptr, ref.data(), ref.size() * sizeof(std::int16_t)))
        << world_size_name(c.size) << " " << c.rule << ", " << path_name(path) << ": differs at generation " << gen;
    for (const edit& e : edits) {
      if (e.at_generation != gen) continue;
      set_cell(e.c, e.r, true);
      set_in(ref, c.size, e.c, e.r);
    }
  }
}

TEST_F(StepPaths, EveryPathIsThePlainStepBitForBit) {
  const world_case cases[] = {
      {{136, 60}, "B3/S23", start::soup, 300},      {{136, 60}, "B36/S23", start::guns, 300},
      {{8, 8}, "B3/S23", start::soup, 100},         {{64, 64}, "B3/S23", start::guns, 400},
      {{200, 130}, "B3/S23", start::settled, 400},  {{200, 130}, "B36/S23", start::guns, 300},
      {{520, 70}, "B2/S", start::soup, 120},        {{1024, 256}, "B3/S23", start::soup, 200},
      {{1024, 256}, "B3/S23", start::settled, 300}, {{1024, 256}, "B3678/S34678", start::soup, 150},
      {{1024, 256}, "B3/S23", start::guns, 400},
  };
  const std::vector<step_path> paths = every_path();
  for (const world_case& c : cases) {
    std::string why;
    const auto rule = parse_rule(c.rule, why);
    ASSERT_TRUE(rule) << why;
    set_world_rule(*rule);
    const step_rule prepared = prepare_step_rule(*rule);
    const words first = first_world(c, prepared);
    for (const step_path& p : paths) {
      run_and_compare(c, prepared, first, p);
      if (HasFatalFailure()) return;
    }
  }
}

// The reference itself against the step cell by cell, under Life.
TEST_F(StepPaths, ThePlainKernelsAreTheCellByCellStep) {
  for (const world_size size : {world_size{136, 60}, world_size{200, 130}, world_size{8, 8}}) {
    set_world_size(size);
    const world_case c{size, "B3/S23", start::soup, 0};
    words w = first_world(c, prepare_step_rule(kLifeRule)), next(w.size());
    for (int gen = 0; gen < 20; ++gen) {
      std::memcpy(old_ptr, w.data(), w.size() * sizeof(std::int16_t));
      neighbor(change);
      plain_step(w, next, size, prepare_step_rule(kLifeRule));
      ASSERT_EQ(0, std::memcmp(new_ptr, next.data(), next.size() * sizeof(std::int16_t))) << world_size_name(size);
      std::swap(w, next);
    }
  }
}

// The step computes what lives and what is near it: a gun in a big empty
// world costs the tiles round it, an empty world none, a fresh soup all;
// and a write outside the step brings its tiles back.
TEST_F(StepPaths, OnlyTilesNearWhatChangesAreComputed) {
  const world_size size{1024, 1024};
  const int all = (1024 / 8 / kTileGroups) * (1024 / kTileRows);
  struct expect {
    start what;
    int at_most, at_least;
  };
  for (const expect e : {expect{start::guns, 4 * 9, 4 * 9}, expect{start::empty, 0, 0},
                         expect{start::soup, all, all}}) {
    const world_case c{size, "B3/S23", e.what, 0};
    const words first = first_world(c, prepare_step_rule(kLifeRule));
    set_world_size(size);
    std::memcpy(new_ptr, first.data(), first.size() * sizeof(std::int16_t));
    all_tiles_written();
    for (int gen = 0; gen < 3; ++gen) {
      std::swap(old_ptr, new_ptr);
      generation();
    }
    EXPECT_LE(tiles_computed(), e.at_most) << static_cast<int>(e.what);
    EXPECT_GE(tiles_computed(), e.at_least) << static_cast<int>(e.what);
  }
  // An empty world, then a word written in it, told: its tile and the
  // eight round it are computed again, and nothing else.
  set_world_size(size);
  for (int gen = 0; gen < 3; ++gen) {
    std::swap(old_ptr, new_ptr);
    generation();
  }
  ASSERT_EQ(0, tiles_computed());
  new_ptr[0][0] = 7;
  tiles_written(new_ptr, 0, 0, 1);
  std::swap(old_ptr, new_ptr);
  generation();
  EXPECT_EQ(9, tiles_computed());
  EXPECT_EQ(3, population(new_ptr));  // the row of three turned upright
}

// The pool runs every task once, whatever the threads, and calls from one
// step to the next see the tasks of the last done.
TEST_F(StepPaths, ThePoolRunsEveryTaskOnce) {
  for (int threads : {1, 2, 7}) {
    set_step_threads(threads);
    EXPECT_EQ(threads, step_threads());
    for (int count : {0, 1, 3, 100, 1000}) {
      std::vector<int> runs(static_cast<std::size_t>(count), 0);
      for (int round = 0; round < 20; ++round)
        parallel_for(
            count, [](void* v, int i) { ++(*static_cast<std::vector<int>*>(v))[static_cast<std::size_t>(i)]; },
            &runs);
      for (int i = 0; i < count; ++i) ASSERT_EQ(20, runs[static_cast<std::size_t>(i)]) << threads << " " << i;
    }
  }
}

}  // namespace
}  // namespace lifebench
