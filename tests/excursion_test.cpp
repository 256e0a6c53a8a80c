// Text-mode excursions: the picture comes back bit for bit, the buffer is
// allocated once, the wait hook is parked and hotkeys are off meanwhile.
#include "platform/excursion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/program_state.h"
#include "menu/getkey.h"
#include "menu/keyreader.h"
#include "platform/screen.h"
#include "support/alloc_counter.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

void blink(submenu*) {}

std::vector<std::uint8_t> screen_bytes() { return {framebuffer(), framebuffer() + kScreenBytes}; }

// Pixels at random all over the screen, the edges and corners included.
void scribble(unsigned seed) {
  std::srand(seed);
  for (int i = 0; i < 40000; ++i) putpixel(std::rand() % 720, std::rand() % 348, 15);
  for (int x = 0; x < 720; x += 3) putpixel(x, 347, 15);
  for (int y = 0; y < 348; y += 2) putpixel(719, y, 15);
}

class Excursion : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    the_wait_key = blink;
  }
  void TearDown() override { reset_program_state(); }
};

TEST_F(Excursion, ThePictureComesBackBitForBit) {
  for (unsigned seed : {1u, 2u}) {  // the second excursion reuses the buffer
    clearviewport();
    scribble(seed);
    const auto before = screen_bytes();
    savescr();
    EXPECT_FALSE(graphics_on());
    restorescr();
    EXPECT_TRUE(graphics_on());
    EXPECT_EQ(screen_bytes(), before) << "excursion " << seed;
  }
}

TEST_F(Excursion, TheHookIsParkedAndHotkeysAreOffMeanwhile) {
  savescr();
  EXPECT_EQ(the_wait_key, my_wait_key);
  EXPECT_EQ(old_wait_key, blink);
  EXPECT_EQ(enable_hotkeys, 0);
  restorescr();
  EXPECT_EQ(the_wait_key, blink);
  EXPECT_EQ(old_wait_key, nofn);
  EXPECT_EQ(enable_hotkeys, 1);
}

TEST_F(Excursion, OnlyTheFirstExcursionAllocates) {
  EXPECT_EQ(scrdata, nullptr);
  const auto at_start = testing::malloc_calls();
  savescr();
  restorescr();
  EXPECT_GT(testing::malloc_calls(), at_start);  // the picture buffer
  void* const buffer = scrdata;
  ASSERT_NE(buffer, nullptr);
  for (int i = 0; i < 3; ++i) {
    const auto before = testing::malloc_calls();
    savescr();
    restorescr();
    EXPECT_EQ(testing::malloc_calls(), before) << "excursion " << i + 2;
    EXPECT_EQ(scrdata, buffer);
  }
}

}  // namespace
}  // namespace lifebench
