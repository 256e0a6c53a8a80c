#include "support/alloc_counter.h"

#include <atomic>
#include <cstddef>

namespace {
std::atomic<std::uint64_t> calls{0};
}

#include "support/sanitizer.h"

#ifdef LIFEBENCH_ASAN
// Under AddressSanitizer the sanitizer owns malloc: count through its hooks
// instead of taking malloc's place.
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's runtime has the hooks but ships no header declaring them.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {
void count_malloc(const volatile void*, std::size_t) { calls.fetch_add(1, std::memory_order_relaxed); }
void ignore_free(const volatile void*) {}
const int hooks_installed = __sanitizer_install_malloc_and_free_hooks(count_malloc, ignore_free);
}  // namespace
#else
// glibc's own allocator under its exported name; malloc below takes the
// place of the C library's for the whole test program and hands on to it.
extern "C" void* __libc_malloc(std::size_t size);

extern "C" void* malloc(std::size_t size) {
  calls.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
#endif

namespace lifebench::testing {

std::uint64_t malloc_calls() { return calls.load(std::memory_order_relaxed); }

}  // namespace lifebench::testing
