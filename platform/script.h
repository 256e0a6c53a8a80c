// A key script as the headless host plays it: keystrokes to type, polls to
// wait, and pictures to take. The parser (menu/keyscript.h) makes the steps
// from the script's text; the host only plays them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lifebench {

struct ScriptStep {
  enum class Kind { Key, Wait, Snap };
  Kind kind = Kind::Key;
  std::uint16_t word = 0;   // Key: the BIOS keystroke word
  std::uint8_t shift = 0;   // Key: the shift state typed with it
  long polls = 0;           // Wait: keyboard polls that must find no key
  std::string path;         // Snap: where the PNG goes
};

using KeyScript = std::vector<ScriptStep>;

}  // namespace lifebench
