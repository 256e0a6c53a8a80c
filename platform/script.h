// A key script as the headless host plays it: keystrokes to type, polls to
// wait, pictures to take, the workbench's actions to ask for and the
// pointer's events. The parser (menu/keyscript.h) makes the steps
// from the script's text; the host only plays them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/program_link.h"

namespace lifebench {

struct ScriptStep {
  enum class Kind { Key, Wait, Snap, Action, Pointer };
  Kind kind = Kind::Key;
  std::uint16_t word = 0;   // Key: the BIOS keystroke word
  std::uint8_t shift = 0;   // Key: the shift state typed with it
  long polls = 0;           // Wait: keyboard polls that must find no key
  std::string path;         // Snap: where the PNG goes
  Action action = Action::paste;  // Action: the workbench action asked for
  PointerEvent pointer{};         // Pointer: the pointer's press, move or release
};

using KeyScript = std::vector<ScriptStep>;

}  // namespace lifebench
