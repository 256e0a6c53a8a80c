/*
 * Joins the host, which types keystrokes in, to the program, which takes them out in the same
 * order, through one ring buffer that lasts as long as the process.
 */
#include "platform/keyboard.h"

#include <array>

#include "platform/host.h"

namespace lifebench {
namespace {

struct KeyBuffer {
  std::array<Keystroke, kKeyBufferSize> ring{};
  int head = 0;   // oldest keystroke
  int count = 0;
  std::uint8_t live_shift = 0;
  std::uint8_t last_shift = 0;
  bool taken_any = false;
};

KeyBuffer& kb() {
  static KeyBuffer buffer;
  return buffer;
}

}  // namespace

int bioskey(int command) {
  KeyBuffer& b = kb();
  switch (command) {
    case 0: {
      while (b.count == 0) host().poll();
      Keystroke k = b.ring[static_cast<std::size_t>(b.head)];
      b.head = (b.head + 1) % kKeyBufferSize;
      --b.count;
      b.last_shift = k.shift;
      b.taken_any = true;
      return k.word;
    }
    case 1:
      host().poll();
      if (b.count == 0) return 0;
      // The word itself, or 1 for the one keystroke whose word is 0.
      return b.ring[static_cast<std::size_t>(b.head)].word ? b.ring[static_cast<std::size_t>(b.head)].word : 1;
    case 2:
      // Once a key has been taken, the live state no longer shows here until kbd_reset().
      return b.taken_any ? b.last_shift : b.live_shift;
    default:
      return 0;
  }
}

bool kbd_type(std::uint16_t word, std::uint8_t shift) {
  KeyBuffer& b = kb();
  if (b.count == kKeyBufferSize) return false;
  // The free slot follows the newest keystroke and wraps: head 62 with 3 waiting gives 65 % 64 =
  // 1.
  b.ring[static_cast<std::size_t>((b.head + b.count) % kKeyBufferSize)] = Keystroke{word, shift};
  ++b.count;
  return true;
}

void kbd_set_live_shift(std::uint8_t shift) { kb().live_shift = shift; }

bool kbd_waiting() { return kb().count > 0; }

void kbd_reset() { kb() = KeyBuffer{}; }

}  // namespace lifebench
