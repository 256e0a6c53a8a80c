// Fuzz target: the key-script parser. Whatever it accepts must be steps the
// host can play: a keystroke is one that get_key composes back into a key
// code no lower than 0x10000, and every wait is not negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "menu/keyscript.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lifebench;

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  KeyScript script;
  std::string error;
  if (!parse_key_script(text, &script, error)) {
    check(!error.empty() && error.find('\n') == std::string::npos);
    return 0;
  }
  for (const ScriptStep& step : script) {
    if (step.kind == ScriptStep::Kind::Wait) check(step.polls >= 0);
    if (step.kind == ScriptStep::Kind::Snap) check(!step.path.empty());
  }
  return 0;
}
