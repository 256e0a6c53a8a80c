// The BIOS keyboard service: a buffer of keystroke words (scan code in the
// high byte, character in the low byte), each stored with the shift state it
// was typed with.
//
// bioskey(0) takes the oldest keystroke, waiting for one; bioskey(1) answers
// non-zero while a keystroke waits and leaves it there; bioskey(2) answers the
// shift state stored with the keystroke taken last (before any, the live
// state). Both bioskey(1) and bioskey(0) finding the buffer empty are keyboard
// polls: they let the running host (platform/host.h) type keys and pace.
//
// The buffer holds kKeyBufferSize keystrokes; a keystroke typed into a full
// buffer is dropped.
#pragma once

#include <cstdint>

namespace lifebench {

constexpr int kKeyBufferSize = 64;

// A keystroke as the buffer holds it: the BIOS word (scan code in the high
// byte, character in the low byte) and the shift state it was typed with.
struct Keystroke {
  std::uint16_t word;
  std::uint8_t shift;
};

// Shift-state bits as bioskey(2) reports them.
constexpr std::uint8_t kRightShift = 0x01;
constexpr std::uint8_t kLeftShift = 0x02;
constexpr std::uint8_t kCtrlDown = 0x04;
constexpr std::uint8_t kAltDown = 0x08;

int bioskey(int command);

// For hosts: types one keystroke. Returns false when the buffer was full and
// the keystroke was dropped.
bool kbd_type(std::uint16_t word, std::uint8_t shift);
// For hosts: the live shift state, answered by bioskey(2) before any key.
void kbd_set_live_shift(std::uint8_t shift);
// Whether a keystroke waits, without polling the host.
bool kbd_waiting();
// Empties the buffer and forgets the last shift state. For tests.
void kbd_reset();

}  // namespace lifebench
