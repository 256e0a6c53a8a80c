// Whether the program is reading keys to bind or record them: the key
// asked for by "assign Hotkey to menu entry's function", "assign Escape
// key" and "Undefine macro" (the pads that read a key raw, menu/pads.h),
// and the whole "define key Macro" excursion (the key chosen and the keys
// recorded, menu/macros.h). A key read then is the program's, whatever it
// is, so a host lends none of its own meaning to it meanwhile (F1 is typed
// as F1 instead of asking for the key list, app/keylist.h).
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
