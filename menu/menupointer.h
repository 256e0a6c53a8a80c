// A pointer press on the menus while they wait for a key, turned into the
// keys that do what a click there means, typed as if pressed
// (menu/keytyping.h), so the menus do it their own way:
//   on an entry       the menus opened after the entry's own close (one
//                     <KEY-ESC> each), then the entry is chosen as its
//                     letter chooses it: the letter itself when it chooses
//                     that entry and has no macro or binding, else the
//                     highlight walked there (<KEY-LEFT> back to the
//                     title, <KEY-RIGHT> to the entry) and <KEY-SUB>;
//   on a menu's title or backdrop
//                     the menus opened after that one close;
//   off every menu    every menu but the top-level one closes.
// An entry's box is where it was last drawn; a menu is its backdrop.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lifebench {

struct submenu;

// Whether typing `entry`'s own letter in its menu (whose header is
// `header`) chooses it: the first shown entry that the letter matches, as
// the menus match letters, and a letter key with no macro or binding.
bool letter_chooses(submenu* header, const submenu* entry);

// The keys a press at screen pixel (x, y) types; nothing when no menu is
// open, or a key needed is delivered by no physical key.
std::optional<std::vector<std::int32_t>> menu_press_keys(int x, int y);
// Types them when the menus wait for a key (menu/openmenus.h). Answers
// whether the menus were waiting.
bool press_on_menus(int x, int y);

}  // namespace lifebench
