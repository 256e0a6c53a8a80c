// The menu tree and the calls that define it.
//
// Every menu is a linear doubly linked list of submenu nodes: a header first
// (never drawn; its null prev marks it as a header), then the entries in the
// order defined. Every node of a menu, header included, has the menu's opener
// as its esc, and the opener's sub is the menu's header; so for any node n,
// n->esc->sub is the header of n's menu, and n->esc holds the menu's layout
// (direction), backdrop style, title (longname) and anchor (belowx, belowy),
// while the header holds its placed position (startx, starty). The root node
// is the header of the top-level menu and its own opener: its esc and sub
// point to itself. A node opens a submenu exactly when its sub is neither
// null nor the node itself.
//
// The tree is built once at start-up, through a definition cursor (curmenu)
// after which each definition is appended; its shape never changes after.
// Nodes come from g_malloc and are never freed; the texts are not copied, so
// they must live as long as the tree.
//
// Every command named by a menu entry gets a logical key of its own
// (new_fn), named "<0x%8.8lX>" with a number derived from the entry's text,
// so that names stay the same from run to run and build to build.
#pragma once

#include <cstdint>

#include "menu/command.h"

namespace lifebench {

// Values of direction.
constexpr std::uint8_t kShownVertical = 1;    // shown; its submenu is a column
constexpr std::uint8_t kShownHorizontal = 2;  // shown; its submenu is a row
constexpr std::uint8_t kHidden = 3;           // not drawn, not chosen

struct submenu {
  // Entry: visibility and the layout of the submenu it opens (values above).
  // Header: 3 from def_submenu; the root's is the top-level menu's layout.
  std::uint8_t direction;
  // Entry: code of the key that chooses it (lkeyof of its letter). Header: 0.
  std::int32_t choicekey;
  std::int16_t lastchoice;  // 0; nothing reads it
  // Entry: its box's text; an opener's is also what endef_submenu checks.
  const char* shortname;
  // Opener: the submenu's title (no title box when empty). Command entry:
  // the same text as shortname.
  const char* longname;
  // Command entry: its command. Opener: nofn. Header: the menu's opening
  // hook, also run when chosen with nothing highlighted.
  fn funct;
  // Opener (and the root, for the top-level menu): the submenu's backdrop
  // style, 0-14, used as fill pattern and colour.
  std::int16_t style;
  submenu* next;  // next node of the menu; a header's is its first entry
  submenu* prev;  // previous node; null on a header
  submenu* sub;   // opener: its submenu's header; command entry, header: null
  submenu* esc;   // the opener of this node's menu
  // Entry: top-left corner of its box as last drawn. Header: the content
  // origin of its menu as last placed; (0, 0) = not placed yet.
  std::int16_t startx, starty;
  // Entry: where its submenu opens, as last drawn. Root: the top-level
  // menu's anchor (0, 0).
  std::int16_t belowx, belowy;
  // Entry: its box's size, textwidth + 8 by textheight + 8 of shortname.
  std::int16_t sizex, sizey;
};

extern submenu* rootmenu;  // the root node
extern submenu* curmenu;   // the definition cursor

// A new node: direction 1, choicekey 0, lastchoice 0, shortname "unknown",
// longname "unknown title line", funct = `nofn` (the argument), style 9,
// links null, coordinates and sizes 0.
submenu* newmenu(fn nofn);

// Makes the root node (shortname "rootmenu", empty title, direction 3, its
// own esc and sub, anchor (0, 0)) and points rootmenu and curmenu at it.
// The first steps of the menu start-up.
submenu* make_root();

// Appends an entry that opens a new, empty submenu titled `lname`; curmenu
// becomes that submenu's header.
void def_submenu(char choice, const char* sname, const char* lname);
// Appends an entry that runs `userfunct`, giving the command a logical key;
// curmenu becomes the entry.
void def_entry(char choice, const char* sname, fn userfunct);
// Closes the submenu being defined; curmenu becomes its opener. A `match`
// other than the opener's shortname (exact text) is a fatal stop:
// "End of menu '<match>' doesn't match '<opener's name>'".
void endef_submenu(const char* match);

// These act on whatever curmenu designates: right after def_entry the entry,
// right after endef_submenu the opener of the submenu just closed, right
// after def_submenu the new submenu's header, before any definition the root.
void menu_fn(fn funct);  // funct = `funct`, which gets a logical key
void menu_horizontal();  // direction = 2
void menu_style(std::int16_t i);  // style = i
void menu_invisible();   // direction = 3

// Makes sure `thisfn` has a logical key. If find_fnindex finds none, takes
// the first free hotkeyfn entry from 499 down to 2 (when none is free, says
// "Ran out of room in hotkey table" in a text pad and takes over 499), names
// it "<0x%8.8lX>" and binds the command there with hot_key.
//
// The number in the name is the 32-bit FNV-1a hash of `identity` (def_entry
// passes the entry's text; menu_fn the text of the entry it acts on or, on a
// header, of the menu's opener; null counts as the empty text), so the same
// command gets the same name in every run and build. Should that name already belong to another logical
// key, the number is stepped by one until it is unique.
void new_fn(fn thisfn, const char* identity = nullptr);

// The 32-bit FNV-1a hash of `text` (null: the empty text).
std::uint32_t name_hash(const char* text);

// Forgets the tree (rootmenu and curmenu null; the nodes are not freed).
// For tests.
void reset_menutree();

}  // namespace lifebench
