#include "menu/getkey.h"

#include "platform/keyboard.h"

namespace lifebench {

fn the_wait_key = my_wait_key;

void wait_key(fn funct) { the_wait_key = funct; }

void my_wait_key(submenu* /*unused*/) {}

std::int32_t compose_key(std::uint16_t word, std::uint8_t shift) {
  const std::int32_t ch = word & 0xFF;
  if (ch != 0) return 0x10000 + ch;
  // An extended key: the word read as signed, so scan codes from 0x80 up come
  // out with the shift bit the other way round.
  std::int32_t code = static_cast<std::int16_t>(word);
  if (shift & (kRightShift | kLeftShift)) code += 0x10000;
  return (code & 0x1FFFF) + 0x10000;
}

std::int32_t get_key() {
  while (bioskey(1) == 0)
    if (the_wait_key) the_wait_key(nullptr);
  const int word = bioskey(0);
  const int shift = bioskey(2);
  return compose_key(static_cast<std::uint16_t>(word), static_cast<std::uint8_t>(shift));
}

void reset_getkey() { the_wait_key = my_wait_key; }

}  // namespace lifebench
