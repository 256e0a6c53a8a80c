/*
 * Compares pictures pixel by pixel and reports the outcome as a GoogleTest result. The reference
 * check either writes the reference, when the environment asks for it, or loads it and compares,
 * and it saves the actual picture on failure.
 */
#include "support/picture_check.h"

#include <cstdlib>
#include <filesystem>

namespace lifebench::testing {

std::string test_output_dir(const std::string& sub) {
  std::filesystem::path dir = std::filesystem::path(LIFEBENCH_TEST_OUT) / sub;
  // An existing directory is no error, so repeated calls are fine.
  std::filesystem::create_directories(dir);
  return dir.string();
}

::testing::AssertionResult pictures_equal(const Picture& expected, const Picture& actual) {
  // Sizes are settled first because the loops below use the bounds of actual for both pictures.
  if (expected.width != actual.width || expected.height != actual.height)
    return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                         << expected.width << "x" << expected.height;
  long differ = 0;
  int fx = -1, fy = -1;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x)
      if (expected.at(x, y) != actual.at(x, y)) {
        // Only the first mismatch sets the position; the scan goes row by row, so it is the
        // leftmost one in the topmost differing row.
        if (differ++ == 0) fx = x, fy = y;
      }
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differ << " pixels differ, the first at (" << fx << ", " << fy << ")";
}

::testing::AssertionResult matches_reference(const std::string& name) { return matches_reference(name, screen_picture()); }

::testing::AssertionResult matches_reference(const std::string& name, const Picture& actual) {
  const std::string reference = std::string(LIFEBENCH_TEST_DATA) + "/expected/" + name + ".png";
  std::string error;
  const char* update = std::getenv("LIFEBENCH_UPDATE_REFERENCES");
  // Unset, empty or "0" all mean compare.
  if (update && *update == '1') {
    if (!write_png(reference, actual, error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess() << "reference written";
  }
  Picture expected;
  ::testing::AssertionResult result = ::testing::AssertionFailure() << "";
  // An unreadable reference does not return here, so the actual picture is still written below.
  if (!read_png(reference, &expected, error)) {
    result = ::testing::AssertionFailure() << error;
  } else {
    result = pictures_equal(expected, actual);
    if (result) return result;
  }
  const std::string out = test_output_dir() + "/" + name + ".actual.png";
  write_png(out, actual, error);
  return result << "; actual picture: " << out;
}

}  // namespace lifebench::testing
