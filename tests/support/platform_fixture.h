// A fixture for tests that use the platform: a fresh screen with graphics on,
// an empty keyboard buffer, and a headless host playing `script` that throws
// ScriptExhausted (instead of ending the process) when a key is waited for
// after the script is used up.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/script.h"

namespace lifebench::testing {

// Resets screen and keyboard, installs the host and starts graphics.
void start_platform(KeyScript script = {});
// Parses a key script (menu/keyscript.h) or fails the test.
KeyScript script_of(const std::string& text);

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { start_platform(); }
};

}  // namespace lifebench::testing
