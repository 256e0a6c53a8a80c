/*
 * Starts graphics and allocates memory, ending the process with status 1 when either fails.
 */
#include "platform/graphics.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host.h"
#include "platform/screen.h"

namespace lifebench {

void initgr() {
  int driver = 0, mode = 0;
  initgraph(&driver, &mode, "D:\\TC");
  if (driver < 0) {
    closegraph();
    std::fprintf(stderr, "fail %d", driver);
    std::fflush(stderr);
    platform_exit(1);
  }
}

void g_failure(const char* text) {
  closegraph();
  std::fprintf(stderr, "%s\n", text);
  std::fflush(stderr);
  platform_exit(1);
}

void* g_malloc(std::int16_t siz) {
  // A negative siz is refused before the cast, where -1 would wrap and ask for 2 bytes.
  void* p = siz < 0 ? nullptr : std::malloc(static_cast<std::size_t>(siz) + 3);
  if (!p) g_failure("Out of memory\n");
  return p;
}

}  // namespace lifebench
