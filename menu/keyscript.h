// Key scripts: the text form of keystrokes that tests and batch runs type.
//
// Tokens are separated by white space; '#' starts a comment to the end of
// the line.
//   [NAME]      one keystroke of the key so named in the built-in key table
//   [XXXXXXXX]  eight hex digits that are no table name: the keystroke whose
//               key code is that value
//   wait:N      the next keystroke is typed after N more empty polls
//   snap:PATH   the screen is written to PATH as a PNG when reached
//   do:NAME     the workbench's action so named (action_named,
//               platform/program_link.h: do:paste, do:rotate-left, ...)
//   press:X,Y   the pointer pressed, moved or let go at screen pixel
//   move:X,Y    (X, Y), 0 <= X < 720, 0 <= Y < 348, with the drawing
//   release:X,Y button (the left one)
//   mark-press:X,Y, mark-move:X,Y, mark-release:X,Y
//               the same with the marking button (the right one, or Shift)
// An action or pointer step is carried out, as a keystroke is typed, at a
// poll that finds the buffer empty, and is that poll's last step.
// A keystroke is stored as the BIOS word and shift state from which get_key
// composes exactly that key's code.
#pragma once

#include <cstdint>
#include <string>

#include "platform/script.h"

namespace lifebench {

// The BIOS word and shift state that get_key turns into `code`. False for a
// code no keystroke produces.
bool keystroke_for_code(std::int32_t code, std::uint16_t* word, std::uint8_t* shift);

// Parses a script. Needs the built-in key names (it does not depend on
// init_keys having run). On a bad token answers false and sets error to one
// line that names the token.
bool parse_key_script(const std::string& text, KeyScript* script, std::string& error);

}  // namespace lifebench
