// Graphics start, the fatal stop and allocation: the three services every
// other part stands on.
#pragma once

#include <cstdint>

namespace lifebench {

// Starts graphics with automatic detection. Returns only with graphics on;
// otherwise closes graphics, prints "fail %d" with the negative code on
// standard error (no line break) and ends the process with status 1.
void initgr();

// The fatal stop: closes graphics, prints `text` and a line break on standard
// error and ends the process with status 1. (A status of 256 would reach a
// POSIX parent as 0, reporting the failure as success.)
[[noreturn]] void g_failure(const char* text);

// Allocates siz + 3 bytes with malloc; never answers null: when the heap is
// exhausted (or siz is negative) it stops with "Out of memory\n". Freed with
// std::free where the owner says so.
void* g_malloc(std::int16_t siz);

}  // namespace lifebench
