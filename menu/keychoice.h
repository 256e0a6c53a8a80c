// Whether the program is reading keys to bind or record them: the key
// asked for by "assign Hotkey to menu entry's function", "assign Escape
// key" and "Undefine macro" (the pads that read a key raw, menu/pads.h),
// and the whole "define key Macro" excursion (the key chosen and the keys
// recorded, menu/macros.h). F1 is then typed as F1, a key to bind like any
// other, instead of asking for the key list (app/keylist.h).
#pragma once

namespace lifebench {

// Keys are being chosen while at least one of these lives.
class ChoosingKeys {
 public:
  ChoosingKeys();
  ~ChoosingKeys();
  ChoosingKeys(const ChoosingKeys&) = delete;
  ChoosingKeys& operator=(const ChoosingKeys&) = delete;
};

bool choosing_keys();

}  // namespace lifebench
