// The world as a value in worlds of other sizes (cells/engine/worldcopy.h): a copy
// packed to the world's live words and put back by the edit rule; and undo
// of a large world, whose copies are held to kUndoBytes (app/undo.h).
#include <gtest/gtest.h>

#include <random>

#include "app/undo.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/engine/worldcopy.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

class WorldUndo : public testing::PlatformTest {};

// Every word of the next-generation plane, and the cells the display
// would draw (those that differ between the planes).
std::vector<std::int16_t> words_of(plane_ptr p) {
  const std::int16_t* w = p;
  return {w, w + static_cast<std::ptrdiff_t>(world_groups()) * world_rows()};
}

// Half the cells live, at random.
void soup(std::mt19937& rng) {
  for (int g = 0; g < world_groups(); ++g)
    for (int r = 0; r < world_rows(); ++r) new_ptr[g][r] = static_cast<std::int16_t>(rng() & 0xff);
}

TEST_F(WorldUndo, ACopyIsTheWorldsLiveWordsAndPutsItBackExactly) {
  std::mt19937 rng(6);
  for (const world_size& size : {world_size{136, 60}, world_size{8, 8}, world_size{1024, 512}, world_size{64, 4096}}) {
    change_world(size);
    // Sparse: a few cells, one in the world's last word; dense: a soup.
    set_cell(3, 1, true);
    set_cell(size.columns - 1, size.rows - 1, true);
    const world_cells sparse = world_now();
    EXPECT_LT(sparse.bytes(), 32u) << world_size_name(size);
    soup(rng);
    const std::vector<std::int16_t> dense_words = words_of(new_ptr);
    const world_cells dense = world_now();
    put_world(sparse);
    EXPECT_EQ(population(new_ptr), 2) << world_size_name(size);
    EXPECT_TRUE(cell_at(new_ptr, size.columns - 1, size.rows - 1)) << world_size_name(size);
    // The changed cells differ between the planes, for the display to draw.
    const std::int16_t* now = new_ptr;
    const std::int16_t* was = old_ptr;
    int differing = 0;
    for (std::size_t i = 0; i < dense_words.size(); ++i) differing += ((now[i] ^ was[i]) & 0xff) != 0;
    EXPECT_GT(differing, 0) << world_size_name(size);
    put_world(dense);
    EXPECT_EQ(words_of(new_ptr), dense_words) << world_size_name(size);
    put_world(world_cells{});
    EXPECT_EQ(population(new_ptr), 0) << world_size_name(size);
  }
}

TEST_F(WorldUndo, TheCopiesOfALargeWorldAreHeldToTheirBudget) {
  change_world({4096, 4096});
  start_undo_history();
  std::mt19937 rng(9);
  world_cells last;
  for (int i = 0; i < 40; ++i) {
    note_change_start();
    soup(rng);
    note_change_end();
    if (i == 38) last = world_now();
  }
  // A dense copy is about 2 MiB: at most kUndoBytes of them are kept.
  const std::size_t copy = last.bytes();
  ASSERT_GT(copy, std::size_t{2} << 20);
  EXPECT_LE(undo_levels() * copy, kUndoBytes + copy);
  EXPECT_GE(undo_levels(), kUndoBytes / copy - 1);
  ASSERT_TRUE(undo_change());
  EXPECT_TRUE(world_now() == last);
}

}  // namespace
}  // namespace lifebench
