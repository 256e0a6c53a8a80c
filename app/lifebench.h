// The program: start-up and the main loop.
#pragma once

#include <cstdint>

namespace lifebench {

struct start_pattern;

// Starts graphics, builds the menus, clears the world, seeds the random
// generator from the clock, boxes the help hint at the top-left corner and
// runs the main loop for ever: the menus, then the running world until the
// help key "?" or the menu key "/" brings the menus back. The program ends
// through Exit or a fatal stop; this never returns. With a pattern named on
// the command line (app/startpattern.h), the world starts with that pattern
// opened afresh (app/fresh_open.h: placed in the middle, paused at
// generation 0, the view fitted to it, nothing in hand), before the hint is
// boxed; the pad offering a world of its size comes before it, the one
// about its rule after the hint.
//
// It gives the host the world's status (platform/program_link.h), and takes
// a click as placing the cursor while the world runs with nothing in front
// of it (no menu, pad or command); at other times a click does nothing.
// The workbench's actions and the files handed over go to the one queue of
// app/actions.h, which carries out at once what may run at once; what
// waits for the world to be in front the main loop carries out between
// idle steps, with nothing counted as in front meanwhile. The pointer,
// the F1 question and the key list are the program's
// too (app/pointer.h, app/keylist.h), and every command the menus and
// hotkeys run goes through the runner that notes changes for undo.
[[noreturn]] void lifebench_main(const start_pattern* pattern = nullptr);

// The two halves of lifebench_main, for runs that add to the menus before
// the main loop starts. start_program: graphics on, the menus built, the
// world cleared, the random generator seeded from the clock, the pattern,
// if any, opened, the hint boxed, the undo history started, the program's
// targets installed (platform/program_link.h) and the command runner.
void start_program(const start_pattern* pattern = nullptr);
// The main loop; never returns.
[[noreturn]] void main_loop();

// What stands in front of the user, as a click, the pointer and the
// hosts' requests take it: the world with nothing before it (the idle
// steps, running or paused), the menus waiting for a key
// (menu/openmenus.h), or anything else (a pad, a prompt, a command, a
// request being carried out), where they wait or do nothing.
enum class in_front : std::uint8_t { world, menus, other };
in_front what_is_in_front();

// Back to the state at program start: nothing in front of the world, so a
// click does nothing until the main loop says otherwise.
void reset_main_loop();

}  // namespace lifebench
