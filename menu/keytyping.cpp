/*
 * Finds the physical key whose one-key macro stands for a logical key, and turns a list of codes
 * into keystrokes for the keyboard buffer.
 */
#include "menu/keytyping.h"

#include "menu/keyreader.h"
#include "menu/keyscript.h"
#include "menu/keytable.h"
#include "platform/keyboard.h"

namespace lifebench {

std::optional<std::int32_t> key_delivering(std::int32_t lkey) {
  // Slot 0 is skipped because indexof answers 0 for an unknown key as well.
  for (int slot = 1; slot < lastkey && slot < kKeyLookupSlots; ++slot) {
    const struct mac* m = mac[slot];
    // The reader finds a key's macro by its first slot (indexof).
    if (m && !m->next && m->fkey == lkey && indexof(keys[slot]) == slot) return keys[slot];
  }
  return std::nullopt;
}

bool key_has_macro(std::int32_t code) {
  const int slot = indexof(code);
  return slot != 0 && mac[slot] != nullptr;
}

bool type_keys(const std::vector<std::int32_t>& codes) {
  struct stroke {
    std::uint16_t word;
    std::uint8_t shift;
  };
  std::vector<stroke> strokes;
  for (std::int32_t code : codes) {
    stroke s{};
    // Converting every code before the first kbd_type means a bad code leaves the buffer
    // untouched.
    if (!keystroke_for_code(code, &s.word, &s.shift)) return false;
    strokes.push_back(s);
  }
  if (kbd_waiting() || strokes.size() > static_cast<std::size_t>(kKeyBufferSize)) return false;
  for (const stroke& s : strokes)
    if (!kbd_type(s.word, s.shift)) return false;
  return true;
}

}  // namespace lifebench
