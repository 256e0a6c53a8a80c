// A fixture for tests that use the platform: the whole program's state as at
// program start (app/program_state.h), graphics on, and a headless host
// playing `script` that throws ScriptExhausted (instead of ending the
// process) when a key is waited for after the script is used up.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cells/engine/world.h"
#include "platform/host.h"
#include "platform/script.h"

namespace lifebench::testing {

// Resets the program's state, then use_host with a headless host playing
// `script`.
void start_platform(KeyScript script = {});
// For the next step of a test: the screen blank, the keyboard buffer empty,
// `h` installed and graphics started; the rest of the program's state (the
// world, the cursor, the tables) stays as it is.
void use_host(std::unique_ptr<Host> h);
// A world of `size`, cleared and drawn as the program starts it (the view
// and the cursor the display's own for that size).
void start_world(const world_size& size);
// Parses a key script (menu/keyscript.h) or fails the test.
KeyScript script_of(const std::string& text);

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { start_platform(); }
};

}  // namespace lifebench::testing
