/*
 * Types a key from inside a chosen busy poll, so that same poll can already report it waiting.
 */
#include "support/busy_key_host.h"

#include <memory>

#include "app/program_state.h"
#include "platform/keyboard.h"
#include "support/platform_fixture.h"

namespace lifebench::testing {

BusyKeyHost::BusyKeyHost(std::string typed, int key_at, KeyScript script)
    : TextScreenHost(std::move(script), std::move(typed)), key_at_(key_at) {}

bool BusyKeyHost::busy_poll() {
  // Counted before the comparison: key_at 1 means the first poll.
  if (++busy_polls == key_at_) kbd_type(0x1c0d, 0);
  return kbd_waiting();
}

BusyKeyHost& start_busy_key_platform(const std::string& typed, int key_at, KeyScript script) {
  reset_program_state();
  auto owned = std::make_unique<BusyKeyHost>(std::move(typed), key_at, std::move(script));
  // The reference is taken first, because the move leaves `owned` null.
  BusyKeyHost& h = *owned;
  use_host(std::move(owned));
  return h;
}

}  // namespace lifebench::testing
