/*
 * Turns a pointer press into keystrokes for the menus. The open menus are searched from the
 * innermost outwards; the one hit decides how many Escape keys come first, then an entry is chosen
 * by its letter or by moving the highlight. If a logical key that is needed has no physical key,
 * nothing is typed.
 */
#include "menu/menupointer.h"

#include <algorithm>

#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/keytyping.h"
#include "menu/menutree.h"
#include "menu/openmenus.h"
#include "platform/screen.h"

namespace lifebench {
namespace {

bool shown(const submenu* node) { return node->direction != kHidden; }

bool inside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

bool on_entry(const submenu* e, int x, int y) {
  return inside(x, y, e->startx, e->starty, e->startx + e->sizex, e->starty + e->sizey);
}

// The shown entry of the menu `header` under (x, y), if any.
submenu* entry_at(submenu* header, int x, int y) {
  // Both edges count as inside and neighbours share a border: with boxes from 100 to 150 and 150
  // to 200, x = 150 goes to the earlier entry.
  for (submenu* e = header->next; e; e = e->next)
    if (shown(e) && on_entry(e, x, y)) return e;
  return nullptr;
}

// Whether (x, y) lies on the backdrop of the menu `header`: its content
// (title and entries) with the backdrop's margins.
bool on_menu(const submenu* header, int x, int y) {
  const submenu* opener = header->esc;
  int right = header->startx, bottom = header->starty;
  if (opener->longname && opener->longname[0] != '\0') {
    right = header->startx + textwidth(opener->longname) + 8;
    bottom = header->starty + textheight(opener->longname) + 8;
  }
  for (const submenu* e = header->next; e; e = e->next) {
    if (!shown(e)) continue;
    right = std::max(right, e->startx + e->sizex);
    bottom = std::max(bottom, e->starty + e->sizey);
  }
  return inside(x, y, header->startx - 10, header->starty - 6, right + 10, bottom + 6);
}

// Whether typing `key` in the menu `header` chooses `entry`, as the
// letters are matched (the first shown entry that matches wins).
bool key_chooses(submenu* header, const submenu* entry, std::int32_t key) {
  const std::int32_t lower_a = lkeyof('a');
  for (submenu* e = header->next; e; e = e->next) {
    if (!shown(e)) continue;
    // Lower-case b, 0x10062, less a, 0x10061, plus A, 0x10041, gives 0x10042, so it chooses an
    // entry with B.
    const bool match = e->choicekey == key || (convert_case && key >= lower_a && key <= lkeyof('z') &&
                                               key - lower_a + lkeyof('A') == e->choicekey);
    if (match) return e == entry;
  }
  return false;
}

// Appends `count` times the physical key of logical key `lkey`.
bool add_logical(std::vector<std::int32_t>& keys, std::int32_t lkey, std::size_t count) {
  // Zero presses succeed even when no key delivers lkey.
  if (count == 0) return true;
  const std::optional<std::int32_t> code = key_delivering(lkey);
  if (!code) return false;
  keys.insert(keys.end(), count, *code);
  return true;
}

bool add_choice(std::vector<std::int32_t>& keys, submenu* header, submenu* entry) {
  if (letter_chooses(header, entry)) {
    keys.push_back(entry->choicekey);
    return true;
  }
  std::size_t entries = 0, position = 0;
  for (submenu* e = header->next; e; e = e->next) {
    if (!shown(e)) continue;
    ++entries;
    if (e == entry) position = entries;
  }
  // The highlight's present place is not consulted: for the third of five shown entries this is
  // five Left, three Right and one KEY_SUB.
  return add_logical(keys, KEY_LEFT, entries) && add_logical(keys, KEY_RIGHT, position) &&
         add_logical(keys, KEY_SUB, 1);
}

}  // namespace

bool letter_chooses(submenu* header, const submenu* entry) {
  // A key with its own macro would arrive as that macro's keys, so its letter cannot be used.
  return entry->choicekey >= 0x10000 && !key_has_macro(entry->choicekey) &&
         key_chooses(header, entry, entry->choicekey);
}

std::optional<std::vector<std::int32_t>> menu_press_keys(int x, int y) {
  const std::size_t count = open_menus();
  if (count == 0) return std::nullopt;
  std::vector<std::int32_t> keys;
  for (std::size_t depth = count; depth-- > 0;) {
    submenu* header = open_menu(depth);
    submenu* entry = entry_at(header, x, y);
    if (!entry && !on_menu(header, x, y)) continue;
    // With three menus open, a hit at depth 0 takes two Escapes and a hit at depth 2 takes none.
    if (!add_logical(keys, KEY_ESC, count - 1 - depth)) return std::nullopt;
    if (entry && !add_choice(keys, header, entry)) return std::nullopt;
    return keys;
  }
  // A press outside every menu leaves only the outermost open.
  if (!add_logical(keys, KEY_ESC, count - 1)) return std::nullopt;
  return keys;
}

bool press_on_menus(int x, int y) {
  if (!menus_waiting()) return false;
  if (const std::optional<std::vector<std::int32_t>> keys = menu_press_keys(x, y)) type_keys(*keys);
  // The press counts as handled even when no keys were typed.
  return true;
}

}  // namespace lifebench
