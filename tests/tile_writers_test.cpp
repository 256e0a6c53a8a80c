// The writers into the planes besides the step, used in the middle of a run
// of a world that is stepped tile by tile (cells/engine/tiled_step.h): the
// pencil, a block filled, emptied, inverted and turned in place, an edit
// undone and done again, dying states set as a multi-state stamp sets
// them, the world emptied, a paste of live and dying cells placed. Each
// tells the step which tiles it wrote; a tile skipped while one of them
// changed its live or dying words would keep wrong cells. Held, generation
// by generation, to the same run with no tile ever skipped, under Life, a
// Generations rule and a shaped rule. And the repetition search, which puts
// worlds into planes it steps itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/editing.h"
#include "app/simulation.h"
#include "app/undo.h"
#include "cells/analysis/repetition.h"
#include "cells/blocks.h"
#include "cells/blockturn.h"
#include "cells/engine/generations.h"
#include "cells/engine/plane.h"
#include "cells/engine/tiled_step.h"
#include "cells/engine/worldcopy.h"
#include "cells/plane_walk.h"
#include "cells/stamphand.h"
#include "cells/view/display.h"
#include "cells/view/view.h"
#include "platform/random.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

// Tiled: not the system's world. Tiles are 64 columns by 256 rows, so this
// is 16 x 3 tiles, and each writer below writes into a tile of its own that
// is quiet (empty, or still lifes under Life) when it writes.
constexpr world_size kSize{1024, 520};

life_rule rule_of(const std::string& text) {
  std::string error;
  const std::optional<life_rule> rule = parse_rule(text, error);
  EXPECT_TRUE(rule) << text << ": " << error;
  return rule.value_or(kLifeRule);
}

void block_at(int c, int r) {
  for (int d = 0; d < 4; ++d) set_cell(c + d % 2, r + d / 2, true);
}

// Blocks (still under Life) where the block is emptied and turned,
// blinkers, and a soup that keeps a tile of its own busy.
void seed_world() {
  for (int k = 0; k < 4; ++k) block_at(132 + 5 * k, 22 + 4 * k);  // tile (2, 0)
  block_at(200, 42);                                                // tile (3, 0)
  block_at(206, 44);
  block_at(203, 48);
  for (int d = 0; d < 3; ++d) set_cell(280 + d, 60, true);  // tile (4, 0)
  // and one where the view shows it, whose current plane the display
  // copies over (tile (1, 0), quiet until the fill)
  for (int d = 0; d < 3; ++d) set_cell(100 + d, 50, true);
  lifebench::srand(11);
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 40; ++c)
      if (lifebench::rand() % 2 == 0) set_cell(960 + c, 400 + r, true);  // tile (15, 1)
}

void edit_block(int c0, int r0, int c1, int r1, void (*edit)()) {
  mark_block(c0, r0, c1, r1);
  note_change_start();
  edit();
  note_change_end();
  m_unblock(nullptr);
}

// A paste of live and dying cells (as a multi-state file gives them; live
// under a two-state rule) placed with its top-left cell at (c, r).
void place_paste(int c, int r) {
  stamp_cells paste;
  paste.columns = 6;
  paste.rows = 3;
  for (int k = 0; k < 18; ++k) {
    const int state = k % 4 == 0 ? 0 : k % 4 == 1 ? 1 : 2;
    paste.cells.push_back(state == 0 ? stamp_cell::dead : stamp_cell::live);
    paste.states.push_back(static_cast<std::uint8_t>(state));
  }
  hand_hold(paste);
  hang_stamp_block(paste.columns, paste.rows);
  curX = oldX = static_cast<std::int16_t>(c);  // the paste's top-left cell is the cursor's
  curY = oldY = static_cast<std::int16_t>(r);
  const world_cells before = world_now();
  place_hand();
  EXPECT_FALSE(world_now() == before) << "the paste placed nothing";
  EXPECT_EQ(cell_state(new_ptr, dying_of(new_ptr), c + 1, r), 1);
  EXPECT_EQ(cell_state(new_ptr, dying_of(new_ptr), c + 2, r), dying_in_use() ? 2 : 1);
}

// The writers, at their generations of the run.
void write_at(int step) {
  std::string error;
  switch (step) {
    case 20:  // the pencil, a line of cells, tile (0, 0)
      note_change_start();
      for (int d = 0; d < 6; ++d) set_cell(10 + d, 20, true);
      note_change_end();
      break;
    case 40: edit_block(70, 10, 85, 25, fillblk); break;       // tile (1, 0)
    case 55: edit_block(130, 20, 150, 40, emptyblk); break;    // the blocks of tile (2, 0)
    case 70: edit_block(10, 258, 30, 268, reverseblk); break;  // tile (0, 1)
    case 85:  // the blocks of tile (3, 0) turned in place
      mark_block(199, 41, 209, 51);
      note_change_start();
      EXPECT_EQ(turn_block(turn_step::right, error), turn_result::cells) << error;
      note_change_end();
      m_unblock(nullptr);
      break;
    case 100: ASSERT_TRUE(undo_change()); break;  // the run since the turn undone
    case 104:  // the turn undone and done again, the run since undone
      ASSERT_TRUE(undo_change());
      ASSERT_TRUE(undo_change());
      ASSERT_TRUE(redo_change());
      break;
    case 130:  // dying states, as a multi-state stamp leaves them, tile (8, 1)
      if (dying_in_use())
        for (int d = 0; d < 8; ++d) set_dying(dying_of(new_ptr), 530 + d, 300 + d % 3, 2 + d % (world_rule().states - 2));
      break;
    case 150:  // the world emptied, then a few cells drawn, tile (11, 1)
      note_change_start();
      put_world(world_cells{});
      note_change_end();
      for (int d = 0; d < 5; ++d) set_cell(720 + d % 3, 460 + d / 3, true);
      break;
    case 165:  // the run since and the emptying undone: the world back
      ASSERT_TRUE(undo_change());
      ASSERT_TRUE(undo_change());
      break;
    case 180: place_paste(850, 100); break;  // tile (13, 0)
    default: break;
  }
}

// The world (live and dying) after each generation of the run, and the
// fewest tiles a generation computed.
struct run_record {
  std::vector<world_cells> worlds;
  int fewest_tiles = INT_MAX;
};

run_record run(const life_rule& rule, bool skipping) {
  testing::start_platform();
  change_world(kSize);
  set_world_rule(rule);
  cleardat();
  set_tile_skipping(skipping);
  seed_world();
  display();
  reset_simulation();
  start_undo_history();
  run_record out;
  for (int step = 1; step <= 200; ++step) {
    mystep();
    out.worlds.push_back(world_now());
    out.fewest_tiles = std::min(out.fewest_tiles, tiles_computed());
    write_at(step);
    if (step % 3 == 0) display();  // the writes shown, as the program does
  }
  set_tile_skipping(true);
  return out;
}

TEST(TileWriters, EveryWriterMidRunIsSeenByTheTiledStep) {
  for (const char* text : {"B3/S23", "345/2/4", "B3/S2-i34q"}) {
    const life_rule rule = rule_of(text);
    const run_record plain = run(rule, false), tiled = run(rule, true);
    ASSERT_EQ(plain.worlds.size(), tiled.worlds.size());
    for (std::size_t i = 0; i < plain.worlds.size(); ++i)
      ASSERT_TRUE(plain.worlds[i] == tiled.worlds[i]) << text << ": generation " << i + 1;
    // Tiles were skipped (else the two runs are one), and the world put back
    // after it was emptied lives on.
    EXPECT_LT(tiled.fewest_tiles, 48 / 2) << text;
    EXPECT_EQ(plain.fewest_tiles, 48) << text;
    EXPECT_FALSE(plain.worlds.back().packed.empty()) << text;
  }
  reset_planes();
}

// The repetition search keeps worlds in planes of its own and puts a world
// back into them between its phases: the tiled step must not take what it
// stepped there before for what they hold then.
TEST(TileWriters, TheRepetitionSearchIsTheSameWithAndWithoutSkipping) {
  struct search_case {
    const char* rule;
    unsigned seed;
  };
  for (const search_case& k : {search_case{"B3/S23", 3}, search_case{"B3/S23", 8}, search_case{"345/2/4", 5},
                               search_case{"B3/S2-i34q", 2}}) {
    auto search = [&k](bool skipping) {
      testing::start_platform();
      change_world({256, 160});  // 4 x 1 tiles, those away from the soup quiet
      set_world_rule(rule_of(k.rule));
      cleardat();
      block_at(200, 20);
      for (int d = 0; d < 3; ++d) set_cell(140 + d, 60, true);
      lifebench::srand(k.seed);
      for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
          if (lifebench::rand() % 2 == 0) set_cell(20 + c, 120 + r, true);
      set_tile_skipping(skipping);
      const repetition_search s = find_repetition(new_ptr, 20000, 1000, [](std::uint64_t) { return true; });
      set_tile_skipping(true);
      return s;
    };
    const repetition_search plain = search(false), tiled = search(true);
    ASSERT_EQ(plain.how, repetition_search::end::found) << k.rule << " seed " << k.seed;
    EXPECT_EQ(tiled.how, plain.how) << k.rule << " seed " << k.seed;
    EXPECT_EQ(tiled.found.start, plain.found.start) << k.rule << " seed " << k.seed;
    EXPECT_EQ(tiled.found.period, plain.found.period) << k.rule << " seed " << k.seed;
  }
  reset_planes();
}

}  // namespace
}  // namespace lifebench
