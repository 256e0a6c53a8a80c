// Logical keys, bindings and the macro-aware key reader.
//
// Logical keys 1-500 may carry a command (hotkeys); 501-507 are the menu
// navigation keys; 508 is accepted but unused. A physical key's macro is a
// list of keys it types instead of itself; a binding to a logical key is a
// macro of one key. get_stack_key replays pending macro keys first, and
// otherwise reads a physical key and starts its macro. Macros never nest:
// keys taken from the stack are delivered unexpanded.
#pragma once

#include <cstdint>

#include "menu/command.h"
#include "menu/keytable.h"

namespace lifebench {

// The navigation keys.
constexpr std::int32_t KEY_RIGHT = 501;
constexpr std::int32_t KEY_LEFT = 502;
constexpr std::int32_t KEY_SUB = 503;
constexpr std::int32_t KEY_ESC = 504;
constexpr std::int32_t KEY_TOTAL_ESC = 505;
constexpr std::int32_t KEY_DOWN = 506;
constexpr std::int32_t KEY_UP = 507;

constexpr int kKeyStackSize = 900;

// One key of a macro, a node of a doubly linked list.
struct mac {
  std::int32_t fkey;  // physical code or logical key number
  struct mac* next;
  struct mac* prev;
};

extern fn hotkeyfn[kLogicalKeys];        // null: empty; [0] is nofn
extern int enable_hotkeys;                // 0: dispatch runs no commands
extern struct mac* mac[kKeySlots];        // macro heads by key-table slot
extern std::int32_t keystack[kKeyStackSize];
extern int keys_ptr;                      // keys pending on the stack
extern std::int32_t the_key;              // the key delivered last

// Sets the_key to the next key, replaying macros (see the header comment).
void get_stack_key();
// 1 if a keystroke waits or macro keys are pending, else 0.
int keyready();
// Binds a command to a logical key 1-500; other numbers are ignored.
void hot_key(int keynum, fn funct);
// The lowest logical key 1-507 bound to `thisfn`, 0 if none.
int find_fnindex(fn thisfn);
// Makes the physical key named `keyname` deliver logical key `fkey`, named
// `fkeyn`. Answers 0 and changes nothing when no key has that name.
int def_fkey(int fkey, const char* keyname, const char* fkeyn);
// The seven navigation bindings, 501 to 507.
void init_fkeys();
// A new, uninitialised macro node (g_malloc).
struct mac* new_mac();
// Frees `start` and every node after it; null is allowed.
void macs_free(struct mac* start);
// Frees the list of `slot` and makes `head` (null: none) its list: the one
// way a slot's macro or binding is replaced.
void set_macro(int slot, struct mac* head);
// The last node of the list; null for null.
struct mac* lastof(struct mac* list);
// Appends a new node holding `fkey` after `last`, the list's last node (null
// for an empty list, whose `head` then becomes the new node). Answers the
// new node, the list's new last one.
struct mac* append_mac(struct mac*& head, struct mac* last, std::int32_t fkey);

// Back to the state at program start. For tests.
void reset_keyreader();

}  // namespace lifebench
