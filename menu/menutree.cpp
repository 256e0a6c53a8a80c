/*
 * Builds the menu tree as linked nodes around one cursor, curmenu, after which each new node is
 * linked. A submenu is an opener in its parent's list plus a hidden header that starts its own
 * list; esc leads from a header or entry to the opener. make_root has to run first. Functions
 * given to entries are also registered under a free logical key with a generated name.
 */
#include "menu/menutree.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/pads.h"
#include "platform/graphics.h"
#include "platform/screen.h"

namespace lifebench {

submenu* rootmenu = nullptr;
submenu* curmenu = nullptr;

namespace {

// A logical key's name, "<0x" eight upper-case hex digits ">".
std::string generated_name(std::uint32_t number) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "<0x%8.8lX>", static_cast<unsigned long>(number));
  return buf;
}

// Whether a logical key other than `except` already has the name `name`.
bool name_taken(const std::string& name, int except) {
  for (int k = 1; k <= kLastLogicalKey; ++k)
    if (k != except && fkeynames[k] && name == fkeynames[k]) return true;
  return false;
}

// Sizes a new entry's box from its text.
void size_entry(submenu* node, const char* sname) {
  node->shortname = sname;
  node->sizex = static_cast<std::int16_t>(textwidth(sname) + 8);
  node->sizey = static_cast<std::int16_t>(textheight(sname) + 8);
}

// Links `node` after curmenu, in curmenu's menu.
void append(submenu* node) {
  // curmenu must be the last node of its list, since its old next pointer is overwritten. Copying
  // esc gives all entries of a menu the same opener.
  curmenu->next = node;
  node->prev = curmenu;
  node->next = nullptr;
  node->esc = curmenu->esc;
}

}  // namespace

std::uint32_t name_hash(const char* text) {
  // This is the 32-bit FNV-1a hash, with unsigned wrap-around. Equal texts give equal numbers, so
  // a generated name does not depend on the logical key it lands on.
  std::uint32_t h = 2166136261u;
  for (const char* p = text ? text : ""; *p; ++p) {
    h ^= static_cast<unsigned char>(*p);
    h *= 16777619u;
  }
  return h;
}

submenu* newmenu(fn nofn) {
  // The memory comes without a constructor, so a field added to submenu must be set here too.
  auto* node = static_cast<submenu*>(g_malloc(static_cast<std::int16_t>(sizeof(submenu))));
  node->direction = kShownVertical;
  node->choicekey = 0;
  node->lastchoice = 0;
  node->shortname = "unknown";
  node->longname = "unknown title line";
  node->funct = nofn;
  node->style = 9;
  node->next = node->prev = node->sub = node->esc = nullptr;
  node->startx = node->starty = node->belowx = node->belowy = 0;
  node->sizex = node->sizey = 0;
  return node;
}

submenu* make_root() {
  rootmenu = newmenu(nofn);
  curmenu = rootmenu;
  rootmenu->direction = kHidden;
  rootmenu->shortname = "rootmenu";
  rootmenu->longname = "";
  // The root is its own opener and header, so climbing through esc ends here and does not reach
  // null.
  rootmenu->esc = rootmenu;
  rootmenu->sub = rootmenu;
  rootmenu->belowx = 0;
  rootmenu->belowy = 0;
  return rootmenu;
}

void def_submenu(char choice, const char* sname, const char* lname) {
  submenu* opener = newmenu(nofn);
  opener->choicekey = lkeyof(choice);
  size_entry(opener, sname);
  opener->longname = lname;
  // The opener must be linked while curmenu is still in the parent menu; only then may the cursor
  // move to the header.
  append(opener);

  submenu* header = newmenu(nofn);
  opener->sub = header;
  header->esc = opener;
  header->direction = kHidden;
  curmenu = header;
}

void def_entry(char choice, const char* sname, fn userfunct) {
  submenu* entry = newmenu(nofn);
  entry->choicekey = lkeyof(choice);
  new_fn(userfunct, sname);
  entry->funct = userfunct;
  size_entry(entry, sname);
  entry->longname = sname;
  append(entry);
  curmenu = entry;
}

void endef_submenu(const char* match) {
  const char* opener = curmenu->esc->shortname;
  if (std::strcmp(match, opener) != 0) {
    const std::string message =
        std::string("End of menu '") + match + "' doesn't match '" + opener + "'\n";
    g_failure(message.c_str());
  }
  curmenu = curmenu->esc;
}

void menu_fn(fn funct) {
  curmenu->funct = funct;
  new_fn(funct, curmenu->prev ? curmenu->shortname : curmenu->esc->shortname);
}

// Layout reads the opener's direction. For a submenu this therefore takes effect after its
// endef_submenu, when the cursor is on the opener; at the root both are one node.
void menu_horizontal() { curmenu->direction = kShownHorizontal; }

void menu_style(std::int16_t i) { curmenu->style = i; }

void menu_invisible() { curmenu->direction = kHidden; }

void new_fn(fn thisfn, const char* identity) {
  if (find_fnindex(thisfn) != 0) return;
  int key = 0;
  // Searches down from 499 and takes a key with no function or only nofn. If none is free, key 499
  // is taken over after a warning.
  for (int k = 499; k >= 2 && key == 0; --k)
    if (hotkeyfn[k] == nullptr || hotkeyfn[k] == nofn) key = k;
  if (key == 0) {
    padtext(50, 150, "Ran out of room in hotkey table", 8);
    key = 499;
  }
  std::uint32_t number = name_hash(identity);
  // On a clash the number goes up by one, so a taken <0x0000ABCD> becomes <0x0000ABCE>. The slot's
  // own old name is exempt because it is about to be replaced.
  std::string name = generated_name(number);
  while (name_taken(name, key)) name = generated_name(++number);
  replace_name(fkeynames[key], name.c_str());
  hot_key(key, thisfn);
}

void reset_menutree() {
  // Only the pointers are cleared, so make_root must run again before the next definition.
  rootmenu = nullptr;
  curmenu = nullptr;
}

}  // namespace lifebench
