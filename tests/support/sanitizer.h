// LIFEBENCH_ASAN is defined when the tests are built with AddressSanitizer:
// GCC says so with __SANITIZE_ADDRESS__ (GCC 12 has no __has_feature),
// clang with __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define LIFEBENCH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIFEBENCH_ASAN 1
#endif
#endif
