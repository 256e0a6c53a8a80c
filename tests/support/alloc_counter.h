// Counts every malloc of the test process (operator new included), so a
// test can show that a piece of code allocates nothing.
#pragma once

#include <cstdint>

namespace lifebench::testing {

std::uint64_t malloc_calls();

}  // namespace lifebench::testing
