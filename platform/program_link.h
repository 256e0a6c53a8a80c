// What a host may ask of the program beyond the screen and the keyboard:
// the state of the world, which the window shows in its title, and a click
// on the screen, which the program may take as placing the cursor. The
// program installs both at start-up; before that (and in tests that
// install nothing) there is no status and a click does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lifebench {

struct WorldStatus {
  std::uint64_t generation = 0;  // generations computed since the world was last cleared or seeded
  int population = 0;            // live cells
  bool paused = false;
  std::string rule;              // the world's rule in B/S notation; empty for Life
};

// Answers the world's status now; called a few times a second at most, so
// it may count what it answers.
using StatusSource = WorldStatus (*)();
// A click at screen pixel (x, y), 0 <= x < 720, 0 <= y < 348.
using ClickTarget = void (*)(int x, int y);

void set_status_source(StatusSource source);  // null: none
std::optional<WorldStatus> world_status();
void set_click_target(ClickTarget target);  // null: none
void screen_clicked(int x, int y);

// Back to the state at program start: no status source, no click target.
void reset_program_link();

}  // namespace lifebench
