/*
 * Records keys read through the macro-aware reader into a linked list and files it under the
 * chosen key's table slot, or empties that slot. The slot owns its list, and set_macro frees the
 * one it replaces.
 */
#include "menu/macros.h"

#include "menu/getkey.h"
#include "menu/keychoice.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/menutree.h"
#include "menu/pads.h"
#include "platform/excursion.h"
#include "platform/host.h"

namespace lifebench {
namespace {

constexpr const char* kMacroIntro =
    "                          --- Macro facility ---  \n\n"
    "This utility allows you to define which keys will be pressed for you whenever\n"
    "you press a given key.  So, for example, you can assign F9 to go into the menus\n"
    "and enter this utility.\n\n"
    "Press the key to which you wish to assign a macro: ";
constexpr const char* kMacroExists =
    "\n          ----->>>>> warning: macro already exists.\n"
    "          Press the macro key to see it's expansion.\n\n";
constexpr const char* kMacroHowToEnd =
    "Now type the keys that the macro key will expand as.\n"
    "Press the <ESCAPE> function when you are done.\n";

}  // namespace

struct mac* get_macs() {
  struct mac* head = nullptr;
  struct mac* last = nullptr;
  for (;;) {
    get_stack_key();
    // A 504 in the middle of a playing macro is recorded: with 501, 504, 503 it comes off while
    // one key is still pending, so recording goes on.
    if (the_key == KEY_ESC && keys_ptr == 0) return head;
    host().text_write(find_keyname(the_key));
    last = append_mac(head, last, the_key);
  }
}

void mk_macro(submenu*) {
  const ChoosingKeys choosing;
  savescr();
  host().text_write(kMacroIntro);
  const int slot = indexof(get_key());
  host().text_write(std::string(name_or_empty(keynames[slot])) + "\n");
  if (mac[slot]) host().text_write(kMacroExists);
  host().text_write(kMacroHowToEnd);
  // The old list is freed only after recording ends, so the key's previous macro can still be
  // played into the new one.
  set_macro(slot, get_macs());
  restorescr();
}

void undo_macro(submenu* one) {
  padtext(one->belowx, one->belowy, "Press the key from which you wish to UNASSIGN a macro.", 0);
  const int slot = indexof(the_key);
  if (slot == 0) {
    padtext(one->belowx, one->belowy, "Internal problem.", 8);
    return;
  }
  set_macro(slot, nullptr);
}

}  // namespace lifebench
