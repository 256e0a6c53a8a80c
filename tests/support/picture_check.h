// Comparing the screen with reference pictures in tests/data/expected/.
//
// matches_reference("name") compares the framebuffer with expected/name.png.
// On a mismatch (or a missing reference) the actual picture is written to
// LIFEBENCH_TEST_OUT/name.actual.png so it can be looked at, and the failure
// says how many pixels differ and where the first one is.
// LIFEBENCH_UPDATE_REFERENCES=1 in the environment writes the reference
// instead (look at it before committing it).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "capture/png.h"

namespace lifebench::testing {

::testing::AssertionResult matches_reference(const std::string& name);
// The same for any picture (one a test has read from a file, say).
::testing::AssertionResult matches_reference(const std::string& name, const Picture& actual);
::testing::AssertionResult pictures_equal(const Picture& expected, const Picture& actual);
// Where a test may write files: LIFEBENCH_TEST_OUT/<sub>, created on demand.
std::string test_output_dir(const std::string& sub = "");

}  // namespace lifebench::testing
