// The program: start-up and the main loop.
#pragma once

namespace lifebench {

// Starts graphics, builds the menus, clears the world, seeds the random
// generator from the clock, boxes the help hint at the top-left corner and
// runs the main loop for ever: the menus, then the running world until the
// help key "?" or the menu key "/" brings the menus back. The program ends
// through Exit or a fatal stop; this never returns.
[[noreturn]] void lifebench_main();

// The two halves of lifebench_main, for runs that add to the menus before
// the main loop starts. start_program: graphics on, the menus built, the
// world cleared, the random generator seeded from the clock, the hint boxed.
void start_program();
// The main loop; never returns.
[[noreturn]] void main_loop();

}  // namespace lifebench
