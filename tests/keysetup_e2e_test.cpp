// The key set-up commands run from the program's own menus and main loop
// with scripted keys: recording and playing a macro, removing Escape's
// binding, a second escape key saved in the configuration file, and a
// hotkey given to a menu entry that then runs from the running world.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/simulation.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "support/key_setup.h"
#include "support/plane_view.h"

namespace lifebench {
namespace {

using testing::InFreshDirectory;
using testing::macro_of;
using testing::run_program;

// Opens Utilities' Keys submenu from the top-level bar and chooses the entry
// `letter`; disk_menu the same in its Disk submenu.
std::string keys_menu(char letter) { return std::string("[U] [K] [") + letter + "] "; }
std::string disk_menu(char letter) { return std::string("[U] [D] [") + letter + "] "; }

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

long live_cells() {
  const std::string rows = testing::world_rows(0, kColumns - 1, 0, kRows - 1);
  return std::count(rows.begin(), rows.end(), '*');
}

TEST(KeySetupThroughTheMenus, RecordedMacroIsStoredShownAndPlayed) {
  // Record Right arrow and "a" for F9; back in the menus F9 twice moves the
  // highlight from the bar's start to Block (its "a"s choose nothing there),
  // Enter opens Block and "B" begins a block.
  run_program(keys_menu('M') + "[F9] [ARROW-RIGHT] [a] [ESCAPE] [F9] [F9] [ENTER] [B]");
  EXPECT_EQ(macro_of("[F9]"), (std::vector<std::int32_t>{KEY_RIGHT, 0x10061}));
  const std::string& text = testing::text_screen();
  ASSERT_GE(text.size(), 14u);
  EXPECT_EQ(text.substr(text.size() - 14), "<KEY-RIGHT>[a]");
  EXPECT_NE(text.find("assign a macro: [F9]\n"), std::string::npos);
  EXPECT_EQ(blockon, 1) << "F9's keys reached the menus and chose Begin block";
}

TEST(KeySetupThroughTheMenus, UndefineMacroOnEscapeRemovesItsBinding) {
  // With Escape unbound, the last Escape does not close the Disk menu, so
  // "W" there writes the configuration file.
  InFreshDirectory dir;
  run_program(keys_menu('U') + "[ESCAPE] " + "[U] [D] [ESCAPE] [W]");
  EXPECT_TRUE(macro_of("[ESCAPE]").empty());
  EXPECT_TRUE(std::filesystem::exists("MENU.TMP")) << "Escape still left the Disk menu";
}

TEST(KeySetupThroughTheMenus, SecondEscapeKeyWorksAndIsSaved) {
  // F2 closes the Disk menu, so the "W" after it finds no entry in
  // Utilities; later, after a pause, "/" reopens the menus to write the file.
  InFreshDirectory dir;
  run_program(keys_menu('E') + "[F2] [ENTER] [U] [D] [F2] [W] [ESCAPE] wait:3");
  EXPECT_EQ(macro_of("[F2]"), std::vector<std::int32_t>{KEY_ESC});
  EXPECT_EQ(macro_of("[ESCAPE]"), std::vector<std::int32_t>{KEY_ESC});
  EXPECT_FALSE(std::filesystem::exists("MENU.TMP")) << "F2 did not leave the Disk menu";

  run_program(keys_menu('E') + "[F2] [ENTER] wait:3 [/] " + disk_menu('W'));
  const std::string file = file_text("MENU.TMP");
  EXPECT_NE(file.find("\r\n[ESCAPE]\r\n<KEY-ESC>\r\n\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\n[F2]\r\n<KEY-ESC>\r\n\r\n"), std::string::npos);
}

TEST(KeySetupThroughTheMenus, HotkeyGivenToAMenuEntryRunsItFromTheRunningWorld) {
  // F9 gets "assign Hotkey" itself; then, with "Seed the cell plane"
  // highlighted (the sixth entry of the bar), F9 gives that entry's command
  // F10, and F10 seeds the world from the running world's hotkey dispatch.
  // The menu reads the key that dismisses a pad shown by a hotkey too, so
  // that one is Space, which no menu acts on.
  const std::string to_seed = "[ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] ";
  const std::string assign = keys_menu('H') + "[F9] [ENTER] " + to_seed + "[F9] [F10] [SPACE] [ESCAPE] wait:3";
  run_program(assign);
  EXPECT_EQ(live_cells(), 0) << "nothing seeds before F10 is pressed";
  const int seed_key = macro_of("[F10]").empty() ? 0 : macro_of("[F10]")[0];
  ASSERT_GT(seed_key, 0);
  ASSERT_LE(seed_key, 500);
  EXPECT_EQ(hotkeyfn[seed_key], m_seed);
  EXPECT_EQ(macro_of("[F9]").size(), 1u);
  EXPECT_NE(macro_of("[F9]")[0], seed_key);

  run_program(assign + " [F10] wait:3");
  EXPECT_GT(live_cells(), 0) << "F10 ran Seed from the running world";
}

}  // namespace
}  // namespace lifebench
