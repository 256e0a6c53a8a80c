// The application's menus, hotkeys and key names (user_menus, declared in
// menu/menuinit.h), and the text of the start-up hint.
#pragma once

namespace lifebench {

inline constexpr const char* kHelpHint = "Press '?' for help.";

}  // namespace lifebench
