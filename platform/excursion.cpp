/*
 * Swaps the graphics screen for text and back, keeping the picture and the wait hook in two
 * globals between the calls.
 */
#include "platform/excursion.h"

#include <cstdint>
#include <cstdlib>

#include "menu/getkey.h"
#include "menu/keyreader.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace lifebench {
namespace {

// The piece of a line read at a time.
constexpr std::size_t kReadChunk = 256;

}  // namespace

void* scrdata = nullptr;
fn old_wait_key = nofn;

void savescr() {
  if (scrdata == nullptr) {
    scrdata = g_malloc(static_cast<std::int16_t>(imagesize(0, 0, getmaxx(), getmaxy())));
  }
  // Must come before closegraph(), while there is still a picture to copy.
  getimage(0, 0, getmaxx(), getmaxy(), scrdata);
  closegraph();
  old_wait_key = the_wait_key;
  the_wait_key = my_wait_key;
  enable_hotkeys = 0;
}

void restorescr() {
  // Graphics must be on again before the picture can be drawn.
  initgr();
  if (scrdata != nullptr) putimage(0, 0, scrdata, 0);
  the_wait_key = old_wait_key;
  old_wait_key = nofn;
  enable_hotkeys = 1;
}

std::string read_whole_line() {
  std::string line, chunk;
  while (host().text_read_line(chunk, kReadChunk)) {
    line += chunk;
    // A piece without a line break means the line goes on.
    if (!chunk.empty() && chunk.back() == '\n') break;
  }
  return line;
}

void reset_excursion() {
  std::free(scrdata);
  scrdata = nullptr;
  old_wait_key = nofn;
}

}  // namespace lifebench
