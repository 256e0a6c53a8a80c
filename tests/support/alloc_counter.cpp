#include "support/alloc_counter.h"

#include <atomic>
#include <cstddef>

// glibc's own allocator under its exported name; malloc below takes the
// place of the C library's for the whole test program and hands on to it.
extern "C" void* __libc_malloc(std::size_t size);

namespace {
std::atomic<std::uint64_t> calls{0};
}

extern "C" void* malloc(std::size_t size) {
  calls.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}

namespace lifebench::testing {

std::uint64_t malloc_calls() { return calls.load(std::memory_order_relaxed); }

}  // namespace lifebench::testing
