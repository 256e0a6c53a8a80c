// What the fuzz targets share: a failed expectation stops the run, so that
// libFuzzer keeps the input that broke it.
#pragma once

#include <cstdlib>

namespace lifebench::fuzz {

inline void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace lifebench::fuzz
