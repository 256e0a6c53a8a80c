// The program: start-up and the main loop.
#pragma once

namespace lifebench {

// Starts graphics, builds the menus, clears the world, seeds the random
// generator from the clock, boxes the help hint at the top-left corner and
// runs the main loop for ever: the menus, then the running world until the
// help key "?" or the menu key "/" brings the menus back. The program ends
// through Exit or a fatal stop; this never returns.
//
// It gives the host the world's status (platform/program_link.h), and takes
// a click as placing the cursor while the world runs with nothing in front
// of it (no menu, pad or command); at other times a click does nothing.
[[noreturn]] void lifebench_main();

}  // namespace lifebench
