// Key codes and key names.
//
// Every keystroke travels as a signed 32-bit key code. A physical key has a
// code from 0x10000 to 0x2FF00, made by get_key (menu/getkey.h) from the BIOS
// word; a logical key is a number from 1 to 508 (menu/keyreader.h). Codes
// below 0x10000 are always logical.
//
// The key table gives every known physical key a bracketed name ("[ALT-X]",
// "[a]"); the logical-key table names logical keys ("<KEY-ESC>"). Lookups
// answer 0 for "not found", so slot 0 cannot be told from a missing key, and
// they examine the first kKeyLookupSlots slots, in use or not: the last slot
// is never found. All name comparisons are exact and case-sensitive.
#pragma once

#include <cstdint>
#include <string>

namespace lifebench {

constexpr int kKeySlots = 331;         // size of the key table
constexpr int kKeyLookupSlots = 330;   // slots the lookups examine
constexpr int kBuiltinKeys = 272;      // entries of the built-in table
constexpr int kLogicalKeys = 510;      // logical-key name table, 1..508 used
constexpr int kLastLogicalKey = 508;

// One entry of the built-in key table.
struct KeyEntry {
  std::int32_t code;
  const char* name;
};
// The built-in key table, slots 0 to 271 in order: what init_keys copies into
// the key table. Constant, so it can be read before init_keys has run (the key
// script parser, menu/keyscript.h, does).
extern const KeyEntry kBuiltinKeyTable[kBuiltinKeys];

extern std::int32_t keys[kKeySlots];
extern const char* keynames[kKeySlots];  // null: no name
extern int lastkey;                      // slots in use, from slot 0
extern const char* fkeynames[kLogicalKeys];  // null: no name

// Lets a lower-case letter choose an entry with the upper-case letter; 1 from
// start-up and never changed.
extern int convert_case;

// `name`, or the empty text for null (a slot or logical key with no name).
inline const char* name_or_empty(const char* name) { return name ? name : ""; }

// A copy of `text` from g_malloc, for the name tables to own. Stops with
// "Out of memory\n" when it cannot be had.
const char* copy_name(const char* text);
// Puts a copy of `name` into `entry`, a slot of keynames or fkeynames, and
// frees the name the slot held when that was a copy_name copy (built-in
// names stay): a name replaced at run time costs no memory for good.
void replace_name(const char*& entry, const char* name);

// Fills slots 0-271 with the built-in table and sets lastkey to 272.
void init_keys();

// The code of the key that types `ch`: the name "[TAB]" for 9, "[ENTER]" for
// 10, else "[" ch "]", looked up with indexofname; unknown names yield the
// code in slot 0.
std::int32_t lkeyof(char ch);
// The first slot holding `lkey`, 0 if none.
int indexof(std::int32_t lkey);
// The first slot whose name is `name`, 0 if none.
int indexofname(const char* name);
// A key-table name's code, else the first logical key 1-508 of that name,
// else 0.
std::int32_t lkeyofname(const char* name);
// The name of any code: its key-table name, else its logical-key name, else
// "[%08X]" of its 32-bit two's complement. The text stays valid until the
// next call, and holds names of any length.
const char* find_keyname(std::int32_t lkey);
// The name find_keyname gives a code no table names: "[%08X]" of its 32-bit
// two's complement.
std::string unnamed_keyname(std::int32_t lkey);

// Back to the state at program start (an empty table, lastkey 272, no
// logical-key names; the names it copied are freed). For tests.
void reset_keytable();

}  // namespace lifebench
