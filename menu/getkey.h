// Reading one physical key from the BIOS keyboard, and the wait hook that
// runs while the reader waits.
#pragma once

#include <cstdint>

#include "menu/command.h"

namespace lifebench {

// The wait hook: called with no node (null) again and again while get_key
// waits for a keystroke. Starts as my_wait_key.
extern fn the_wait_key;
// Makes `funct` the wait hook.
void wait_key(fn funct);
// The default wait hook: does nothing.
void my_wait_key(submenu* unused);

// The key code of a BIOS keystroke word typed with `shift` (bioskey(2)).
// A non-zero character gives 0x10000 + character; an extended key gives
// ((int16_t)word + (shift & 3 ? 0x10000 : 0)) & 0x1FFFF, plus 0x10000.
std::int32_t compose_key(std::uint16_t word, std::uint8_t shift);

// Waits for the next keystroke, running the wait hook once per poll, and
// answers its code.
std::int32_t get_key();

// Back to the state at program start: the wait hook is my_wait_key.
void reset_getkey();

}  // namespace lifebench
