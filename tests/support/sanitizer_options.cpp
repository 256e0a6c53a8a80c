// Sanitizer defaults for the test process itself.
//
// The unit tests reset the program's global tables between tests; those tables
// (menu nodes, key names) are meant to live for the whole run, so what a reset
// drops is no leak of the program. The leak check is therefore off in this
// process only. The program and the tools the tests start keep it: their runs
// end with a leak report and a failing status when they lose memory.
#include "support/sanitizer.h"

#if defined(LIFEBENCH_ASAN)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
