// The key list: every way to work the program as it stands now, on one
// text. The menus with their letters (as the user has reshaped them: hidden
// entries are said to be), every key bound to a command (the user's own
// hotkeys too), the menu keys (the escape keys among them), the macros,
// then the keys the window and the page add, the mouse, and the key
// script's do: names.
//
// F1 shows it on the program's text screen (unless the user gave F1 a
// binding or macro of its own, or the program is reading a key to bind or
// record: then F1 is that key); the page shows the same text beside the
// screen.
#pragma once

#include <string>

namespace lifebench {

// The whole list, lines of at most kKeyListWidth characters, each ended
// by a line break.
constexpr int kKeyListWidth = 79;
std::string key_list_text();

// Shows the list on the text screen, a page of kKeyListPage lines at a
// time, each on a cleared screen (Host::text_clear) with a line under it
// that tells what a key does (a text-mode excursion: the picture comes
// back unchanged): any key shows the next page, Escape or a key on the
// last page brings the picture back.
constexpr int kKeyListPage = 23;
void show_key_list();

// The F1 query (platform/program_link.h): true unless [F1] has a binding
// or macro, the program is reading a key to bind or record
// (menu/keychoice.h), when F1 must reach it as a key, or the list is
// showing already, when F1 turns its page as any key does.
bool f1_free_for_key_list();

}  // namespace lifebench
