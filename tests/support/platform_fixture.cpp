/*
 * Brings the program to a known state through its own globals, so each call affects whatever runs
 * after it.
 */
#include "support/platform_fixture.h"

#include <memory>
#include <optional>

#include "app/program_state.h"
#include "cells/plane_walk.h"
#include "cells/view/display.h"
#include "host/headless/headless_host.h"
#include "menu/keyscript.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace lifebench::testing {

void start_platform(KeyScript script) {
  reset_program_state();
  use_host(std::make_unique<HeadlessHost>(std::move(script), std::nullopt, ScriptEnd::Throw));
}

void use_host(std::unique_ptr<Host> h) {
  reset_screen();
  kbd_reset();
  set_host(std::move(h));
  int driver = 0, mode = 0;
  // Comes last, so graphics start with `h` already installed.
  initgraph(&driver, &mode, "");
}

KeyScript script_of(const std::string& text) {
  KeyScript script;
  std::string error;
  // A failed EXPECT_TRUE does not return, so the caller still gets a script.
  EXPECT_TRUE(parse_key_script(text, &script, error)) << error;
  return script;
}

void start_world(const world_size& size) {
  // The size changes first, so clearing and drawing work on the new world.
  change_world(size);
  cleardat();
  display();
}

}  // namespace lifebench::testing
