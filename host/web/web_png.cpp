/*
 * Passes the packed framebuffer and the path to the page's script, which writes the PNG; an answer
 * of zero becomes the error text, stored and printed.
 */
#include "host/web/web_png.h"

#include <emscripten.h>

#include <cstdio>

#include "platform/screen.h"

EM_JS(int, page_write_png, (const std::uint8_t* bits, int height, const char* path),
      { return Module.lb.writePng(HEAPU8, bits, height, UTF8ToString(path)); });

namespace lifebench {

bool page_save_screen(const std::string& path, std::string& error) {
  if (page_write_png(framebuffer(), kScreenHeight, path.c_str())) return true;
  error = "cannot write " + path;
  std::fprintf(stderr, "lifebench: %s\n", error.c_str());
  return false;
}

}  // namespace lifebench
