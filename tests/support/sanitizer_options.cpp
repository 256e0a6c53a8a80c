// Sanitizer defaults for the test process itself.
//
// The unit tests reset the program's global tables between tests; those tables
// (menu nodes, key names) are meant to live for the whole run, so what a reset
// drops is no leak of the program. The leak check is therefore off in this
// process only. The program and the tools the tests start keep it: their runs
// end with a leak report and a failing status when they lose memory.
// GCC says so with __SANITIZE_ADDRESS__ (GCC 12 has no __has_feature),
// clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define LIFEBENCH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIFEBENCH_ASAN 1
#endif
#endif
#if defined(LIFEBENCH_ASAN)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
