// Text-mode excursions: leaving the graphics screen for the host's text
// screen and coming back with the picture exactly as it was.
//
// Every savescr is followed by exactly one restorescr before the next
// savescr; excursions do not nest. While an excursion lasts, text goes to
// host().text_write, lines come from host().text_read_line, and keys from
// get_key; the wait hook is the do-nothing hook and hotkeys are off.
#pragma once

#include <string>

#include "menu/command.h"

namespace lifebench {

// The saved picture of the whole screen: null until the first savescr, then
// reused by every later one and never freed.
extern void* scrdata;
// The wait hook parked during an excursion; nofn outside one.
extern fn old_wait_key;

// Begins an excursion: allocates scrdata on first use, saves the whole
// screen into it, closes graphics, parks the wait hook (my_wait_key takes
// its place) and turns hotkeys off.
void savescr();
// Ends it: initgr() (the fatal stop "fail %d" if graphics cannot start),
// the saved picture back, the parked wait hook back, hotkeys on.
void restorescr();

// One whole line typed on the text screen, however long, its line break
// kept when it had one (empty at the end of input).
std::string read_whole_line();

// Back to the state at program start (scrdata freed). For tests.
void reset_excursion();

}  // namespace lifebench
