/*
 * Builds one text from the live menu, hotkey and macro tables, and pages through it on the text
 * screen. The text is made anew on each call, so a changed binding shows the next time. Menus,
 * keys and commands meet through two lookups: path_of finds a command's menu entry by its
 * function, and keys_for finds the physical keys that send a logical key. Each section appends to
 * the same string, and every line must end with a line break, because show_key_list splits on
 * them.
 */
#include "app/keylist.h"

#include <vector>

#include "menu/getkey.h"
#include "menu/keychoice.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/keytyping.h"
#include "menu/menupointer.h"
#include "menu/menutree.h"
#include "platform/action_keys.h"
#include "platform/excursion.h"
#include "platform/host.h"

namespace lifebench {
namespace {

bool list_showing = false;  // show_key_list is at work

// Lines of at most kKeyListWidth characters: `head` first, then the items
// separated by ", ", a line broken before an item that would not fit and
// continued after `indent` blanks.
void wrap(std::string& out, const std::string& head, const std::vector<std::string>& items, std::size_t indent) {
  std::string line = head;
  bool first = true;
  for (const std::string& item : items) {
    // With 70 characters on the line, a 6-letter item makes 70 + 8 + 1 = 79 and stays; a 7-letter
    // one makes 80 and starts a new line. The first item always stays beside the head.
    const std::string piece = first ? item : ", " + item;
    // Room for the comma that ends a broken line.
    if (!first && line.size() + piece.size() + 1 > static_cast<std::size_t>(kKeyListWidth)) {
      out += line + ",\n";
      line = std::string(indent, ' ') + item;
    } else {
      line += piece;
    }
    first = false;
  }
  out += line + "\n";
}

// A line cut to the list's width.
std::string fitted(std::string line) {
  // The line break is not counted: an 80-character line becomes its first 76 characters and three
  // dots, 79 in all.
  if (line.size() > static_cast<std::size_t>(kKeyListWidth)) line = line.substr(0, kKeyListWidth - 3) + "...";
  return line + "\n";
}

// An entry's letter as it shows: "[Q]" becomes "Q".
std::string letter_of(const submenu* entry) {
  std::string name = find_keyname(entry->choicekey);
  if (name.size() >= 3 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  return name;
}

// Writes one paragraph for this menu, then recurses into the submenus, so a menu's entries stay
// together. The header is not an entry itself; the list starts at its next.
void list_menu(std::string& out, submenu* header, const std::string& path) {
  std::vector<std::string> items;
  for (submenu* e = header->next; e; e = e->next) {
    std::string item = letter_chooses(header, e) ? letter_of(e) + " " + e->shortname
                                                 : std::string(e->shortname) + " (by the arrows)";
    // Hidden wins over both forms above, so a hidden entry shows no letter.
    if (e->direction == kHidden) item = std::string(e->shortname) + " (hidden)";
    items.push_back(item);
  }
  const std::string head = "  " + path + ": ";
  wrap(out, head, items, 6);
  // An entry whose sub points to itself counts as a leaf; following it would recurse for ever.
  // "top" is dropped from the paths of the menus below it.
  for (submenu* e = header->next; e; e = e->next)
    if (e->sub && e->sub != e) list_menu(out, e->sub, path == "top" ? e->shortname : path + " > " + e->shortname);
}

// The menu path of the first entry that runs `command`, or "".
std::string path_of(submenu* header, fn command, const std::string& path) {
  // Depth first: an entry's submenu is searched before its next sibling, so the first match in
  // that order names the command.
  for (submenu* e = header->next; e; e = e->next) {
    const std::string here = path.empty() ? e->shortname : path + " > " + e->shortname;
    // An entry that opens a submenu of its own is passed over here even when its function matches.
    if (e->funct == command && (!e->sub || e->sub == e)) return here;
    if (e->sub && e->sub != e) {
      const std::string found = path_of(e->sub, command, here);
      if (!found.empty()) return found;
    }
  }
  return "";
}

// The physical keys whose one-key macro is `lkey`.
std::vector<std::string> keys_for(std::int32_t lkey) {
  std::vector<std::string> names;
  for (int slot = 0; slot < lastkey; ++slot) {
    const struct mac* m = mac[slot];
    // Only a macro of a single step counts as a binding; longer ones are left to list_macros.
    if (m && !m->next && m->fkey == lkey) names.push_back(name_or_empty(keynames[slot]));
  }
  return names;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

void list_hotkeys(std::string& out) {
  out += "\nKeys bound to a command (hotkeys), with the command's menu entry:\n";
  // The index is a logical key number, the same number keys_for looks for in the macros. A command
  // that no physical key reaches is left out.
  for (std::int32_t k = 1; k <= 500; ++k) {
    if (!hotkeyfn[k] || hotkeyfn[k] == nofn) continue;
    const std::vector<std::string> names = keys_for(k);
    if (names.empty()) continue;
    const std::string where = rootmenu ? path_of(rootmenu, hotkeyfn[k], "") : "";
    out += fitted("  " + joined(names) + "  " + name_or_empty(fkeynames[k]) + (where.empty() ? "" : "  " + where));
  }
}

void list_menu_keys(std::string& out) {
  // Indexed by k - KEY_RIGHT below, so the order must follow the key codes from KEY_RIGHT to
  // KEY_UP, with one text for each.
  static const char* const what[] = {"next entry", "previous entry", "choose", "close this menu (escape)",
                                     "close every menu", "down (a row: choose)", "up (a row: close it)"};
  out += "\nMenu keys (the escape keys among them):\n";
  for (std::int32_t k = KEY_RIGHT; k <= KEY_UP; ++k) {
    const std::vector<std::string> names = keys_for(k);
    out += fitted("  " + (names.empty() ? std::string("(no key)") : joined(names)) + "  " +
                  name_or_empty(fkeynames[k]) + "  " + what[k - KEY_RIGHT]);
  }
}

void list_macros(std::string& out) {
  out += "\nMacros:\n";
  bool any = false;
  for (int slot = 0; slot < lastkey; ++slot) {
    const struct mac* m = mac[slot];
    // One step to a logical key in range is a plain binding, not listed here. One step to anything
    // outside 1 to kLastLogicalKey still counts as a macro.
    if (!m || (!m->next && m->fkey >= 1 && m->fkey <= kLastLogicalKey)) continue;
    std::string keys;
    for (; m; m = m->next) keys += find_keyname(m->fkey);
    out += fitted("  " + std::string(name_or_empty(keynames[slot])) + "  " + keys);
    any = true;
  }
  if (!any) out += "  (none)\n";
}

// The window's and the page's own keys, from their table, with the key
// script's names for them; then the mouse.
void list_workbench_keys(std::string& out) {
  out += "\nThe window's and the page's own keys (key script: do:NAME):\n";
  for (const ActionKey& k : actions())
    out += fitted("  " + key_name(k) + "  " + std::string(k.what) + "  do:" + std::string(k.name));
  out += fitted("  " + key_name(kSidePanelKey) + "  " + std::string(kSidePanelKey.what));
  // Written out by hand and not passed through fitted, so these lines must be kept within
  // kKeyListWidth when edited.
  out += "  F11  full screen   F12  a picture (PNG)   Shift+F12  start or stop recording\n"
         "  in full screen the status stands below the picture; F12, Shift+F12 name files\n"
         "\nThe mouse (a touch in the page is a click):\n"
         "  drag over the world: draw from an empty cell, erase from a live one\n"
         "  click a cell: the cursor there    right or Shift drag: mark a block\n"
         "  click a menu entry: choose it     click off the menus: close the open ones\n";
}

}  // namespace

std::string key_list_text() {
  std::string out = "The keys of lifebench, as they are bound now\n";
  out += "\nThe menus: / or ? opens them, a letter chooses an entry, arrows and Enter\n";
  out += "walk them (Menu keys below):\n";
  // Without a menu tree the menu section is left out, and list_hotkeys gives no paths.
  if (rootmenu) list_menu(out, rootmenu, "top");
  list_hotkeys(out);
  list_menu_keys(out);
  list_macros(out);
  list_workbench_keys(out);
  return out;
}

void show_key_list() {
  // F1 on the list is a key like any other: it turns the page.
  struct showing_list {
    showing_list() { list_showing = true; }
    // Clearing the flag in the destructor covers every way out of the function.
    ~showing_list() { list_showing = false; }
  } const showing;
  const std::string text = key_list_text();
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    // Relies on the text ending in a line break: otherwise end would be npos, end + 1 would wrap
    // to 0 and the loop would start over.
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start + 1));
    start = end + 1;
  }
  // Rounded up: 46 lines make 2 pages, 47 make 3.
  const std::size_t pages = (lines.size() + kKeyListPage - 1) / kKeyListPage;
  const std::int32_t escape = lkeyofname("[ESCAPE]");
  savescr();
  for (std::size_t page = 0; page < pages; ++page) {
    std::string shown;
    for (std::size_t i = page * kKeyListPage; i < lines.size() && i < (page + 1) * kKeyListPage; ++i) shown += lines[i];
    const bool last = page + 1 == pages;
    shown += last ? "-- any key: back to the picture --"
                  : "-- page " + std::to_string(page + 1) + " of " + std::to_string(pages) +
                        ": any key for more, Escape for the picture --";
    host().text_clear();
    host().text_write(shown + "\n");
    // Leaves only the loop, so restorescr still runs and matches savescr.
    if (get_key() == escape) break;
  }
  restorescr();
}

// [F1] is looked up at each query, so a macro given to it or taken away counts from the next
// press.
bool f1_free_for_key_list() { return !list_showing && !choosing_keys() && !key_has_macro(lkeyofname("[F1]")); }

}  // namespace lifebench
