/*
 * Both commands prompt in a text pad, then take the key pressed from the shared the_key, turn it
 * into a name through indexof and keynames, and hand that name to def_fkey.
 */
#include "menu/assign.h"

#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/menutree.h"
#include "menu/pads.h"
#include "platform/graphics.h"

namespace lifebench {

std::string assignment_text(const char* key_name, const char* function_name) {
  return std::string("key ") + name_or_empty(key_name) + " assigned function " + name_or_empty(function_name);
}

void meta_hotkey(submenu* here) {
  const fn command = here->funct;
  const std::int16_t x = here->belowx, y = here->belowy;
  new_fn(command, here->shortname);
  // The lookup decides whether new_fn succeeded: 0 is the hotkey table's do-nothing entry, so it
  // means the command still has no logical key.
  const int fkey = find_fnindex(command);
  if (fkey == 0) g_failure("Not enough room in hot key table.");
  padtext(x, y, "Press the key you wish to assign this function to.", 0);
  const char* key_name = keynames[indexof(the_key)];
  def_fkey(fkey, key_name, fkeynames[fkey]);
  padtext(x, y, assignment_text(key_name, fkeynames[fkey]).c_str(), 1);
}

void asgn_escape(submenu* one) {
  padtext(one->belowx, one->belowy, "Which key should become <ESCAPE>?", 0);
  const char* key_name = name_or_empty(keynames[indexof(the_key)]);
  padtext(50, 50, key_name, 1);
  def_fkey(KEY_ESC, key_name, "<KEY-ESC>");
}

}  // namespace lifebench
