/*
 * Translates between keystroke codes and their names through two parallel arrays, where a slot
 * number ties a code to its name, and a separate array of names for logical keys. Searches run
 * from the lowest slot up and the first match wins. A constant table supplies the starting
 * contents, and init_keys has to copy it in before the lookups can find a built-in key. Names are
 * pointers either to literals or to heap copies recorded in a private set. That set decides what
 * is freed when a name is replaced or the tables are reset.
 */
#include "menu/keytable.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "platform/graphics.h"

namespace lifebench {

namespace {

// The names copy_name made and no replace_name has freed yet. Built-in
// names (and any text a caller put into a table itself) are not here.
// Never destroyed, so the names stay reachable until the process is gone.
std::unordered_set<const char*>& owned_names() {
  // The set is built on the first call, so it is ready whenever the first copy is made. It
  // compares pointers, not text: two copies of the same name are two members, each freed on its
  // own.
  static auto* names = new std::unordered_set<const char*>;
  return *names;
}

}  // namespace

// Each call makes a new block, also for equal texts, and `text` must not be null because strlen
// reads it at once. Put a copy into one table slot only: replacing that slot frees the block, and
// a second slot holding the same pointer would be left dangling.
const char* copy_name(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  // The size counts the terminating zero, so the longest text accepted has 32766 characters.
  // g_malloc takes a signed 16-bit size, and without this test 32768 would turn negative in the
  // cast below. The code relies on g_failure not returning.
  if (size > static_cast<std::size_t>(INT16_MAX)) g_failure("Out of memory\n");
  char* copy = static_cast<char*>(g_malloc(static_cast<std::int16_t>(size)));
  std::memcpy(copy, text, size);
  // Without this entry replace_name would take the copy for a literal and leave it allocated, and
  // reset_keytable would not find it either.
  owned_names().insert(copy);
  return copy;
}

void replace_name(const char*& entry, const char* name) {
  const char* old = entry;
  // The copy is made before the old name is freed, so `name` may be the very text the slot now
  // holds. Freeing first would make copy_name read released memory.
  entry = copy_name(name);
  // erase answers 1 for a registered copy and 0 for a literal, so one call both tests ownership
  // and ends it. A pointer left in the set after the free would be freed a second time by
  // reset_keytable.
  if (old != nullptr && owned_names().erase(old) != 0) std::free(const_cast<char*>(old));
}

// Codes rise by 1 a slot for character keys and by 0x100 a slot for extended
// keys; the codes are what get_key composes for each key. There is no entry
// for the character 3 (0x10003). The names "[CTRL-]" (0x1001C) and "[]" (the
// backslash, 0x1005C) are the names of those keys everywhere.
const KeyEntry kBuiltinKeyTable[kBuiltinKeys] = {
    {0x10001, "[CTRL-A]"},  // 0
    {0x10002, "[CTRL-B]"},  // 1
    {0x10004, "[CTRL-D]"},  // 2
    {0x10005, "[CTRL-E]"},  // 3
    {0x10006, "[CTRL-F]"},  // 4
    {0x10007, "[CTRL-G]"},  // 5
    {0x10008, "[BKSP]"},  // 6
    {0x10009, "[TAB]"},  // 7
    {0x1000A, "[CTRL-J]"},  // 8
    {0x1000B, "[CTRL-K]"},  // 9
    {0x1000C, "[CTRL-L]"},  // 10
    {0x1000D, "[ENTER]"},  // 11
    {0x1000E, "[CTRL-N]"},  // 12
    {0x1000F, "[CTRL-O]"},  // 13
    {0x10010, "[CTRL-P]"},  // 14
    {0x10011, "[CTRL-Q]"},  // 15
    {0x10012, "[CTRL-R]"},  // 16
    {0x10013, "[CTRL-S]"},  // 17
    {0x10014, "[CTRL-T]"},  // 18
    {0x10015, "[CTRL-U]"},  // 19
    {0x10016, "[CTRL-V]"},  // 20
    {0x10017, "[CTRL-W]"},  // 21
    {0x10018, "[CTRL-X]"},  // 22
    {0x10019, "[CTRL-Y]"},  // 23
    {0x1001A, "[CTRL-Z]"},  // 24
    {0x1001B, "[ESCAPE]"},  // 25
    {0x1001C, "[CTRL-]"},  // 26
    {0x1001D, "[CTRL-]]"},  // 27
    {0x1001E, "[CTRL-^]"},  // 28
    {0x1001F, "[CTRL-DASH]"},  // 29
    {0x10020, "[SPACE]"},  // 30
    {0x10021, "[!]"},  // 31
    {0x10022, "[\"]"},  // 32
    {0x10023, "[#]"},  // 33
    {0x10024, "[$]"},  // 34
    {0x10025, "[%]"},  // 35
    {0x10026, "[&]"},  // 36
    {0x10027, "[']"},  // 37
    {0x10028, "[(]"},  // 38
    {0x10029, "[)]"},  // 39
    {0x1002A, "[*]"},  // 40
    {0x1002B, "[+]"},  // 41
    {0x1002C, "[,]"},  // 42
    {0x1002D, "[-]"},  // 43
    {0x1002E, "[.]"},  // 44
    {0x1002F, "[/]"},  // 45
    {0x10030, "[0]"},  // 46
    {0x10031, "[1]"},  // 47
    {0x10032, "[2]"},  // 48
    {0x10033, "[3]"},  // 49
    {0x10034, "[4]"},  // 50
    {0x10035, "[5]"},  // 51
    {0x10036, "[6]"},  // 52
    {0x10037, "[7]"},  // 53
    {0x10038, "[8]"},  // 54
    {0x10039, "[9]"},  // 55
    {0x1003A, "[:]"},  // 56
    {0x1003B, "[;]"},  // 57
    {0x1003C, "[<]"},  // 58
    {0x1003D, "[=]"},  // 59
    {0x1003E, "[>]"},  // 60
    {0x1003F, "[?]"},  // 61
    {0x10040, "[@]"},  // 62
    {0x10041, "[A]"},  // 63
    {0x10042, "[B]"},  // 64
    {0x10043, "[C]"},  // 65
    {0x10044, "[D]"},  // 66
    {0x10045, "[E]"},  // 67
    {0x10046, "[F]"},  // 68
    {0x10047, "[G]"},  // 69
    {0x10048, "[H]"},  // 70
    {0x10049, "[I]"},  // 71
    {0x1004A, "[J]"},  // 72
    {0x1004B, "[K]"},  // 73
    {0x1004C, "[L]"},  // 74
    {0x1004D, "[M]"},  // 75
    {0x1004E, "[N]"},  // 76
    {0x1004F, "[O]"},  // 77
    {0x10050, "[P]"},  // 78
    {0x10051, "[Q]"},  // 79
    {0x10052, "[R]"},  // 80
    {0x10053, "[S]"},  // 81
    {0x10054, "[T]"},  // 82
    {0x10055, "[U]"},  // 83
    {0x10056, "[V]"},  // 84
    {0x10057, "[W]"},  // 85
    {0x10058, "[X]"},  // 86
    {0x10059, "[Y]"},  // 87
    {0x1005A, "[Z]"},  // 88
    {0x1005B, "[[]"},  // 89
    {0x1005C, "[]"},  // 90
    {0x1005D, "[]]"},  // 91
    {0x1005E, "[^]"},  // 92
    {0x1005F, "[_]"},  // 93
    {0x10060, "[`]"},  // 94
    {0x10061, "[a]"},  // 95
    {0x10062, "[b]"},  // 96
    {0x10063, "[c]"},  // 97
    {0x10064, "[d]"},  // 98
    {0x10065, "[e]"},  // 99
    {0x10066, "[f]"},  // 100
    {0x10067, "[g]"},  // 101
    {0x10068, "[h]"},  // 102
    {0x10069, "[i]"},  // 103
    {0x1006A, "[j]"},  // 104
    {0x1006B, "[k]"},  // 105
    {0x1006C, "[l]"},  // 106
    {0x1006D, "[m]"},  // 107
    {0x1006E, "[n]"},  // 108
    {0x1006F, "[o]"},  // 109
    {0x10070, "[p]"},  // 110
    {0x10071, "[q]"},  // 111
    {0x10072, "[r]"},  // 112
    {0x10073, "[s]"},  // 113
    {0x10074, "[t]"},  // 114
    {0x10075, "[u]"},  // 115
    {0x10076, "[v]"},  // 116
    {0x10077, "[w]"},  // 117
    {0x10078, "[x]"},  // 118
    {0x10079, "[y]"},  // 119
    {0x1007A, "[z]"},  // 120
    {0x1007B, "[{]"},  // 121
    {0x1007C, "[|]"},  // 122
    {0x1007D, "[}]"},  // 123
    {0x1007E, "[~]"},  // 124
    {0x1007F, "[CTRL-BACKSPACE]"},  // 125
    {0x100D2, "[WHAT]"},  // 126
    {0x10300, "[CTRL-2]"},  // 127
    {0x11000, "[ALT-Q]"},  // 128
    {0x11100, "[ALT-W]"},  // 129
    {0x11200, "[ALT-E]"},  // 130
    {0x11300, "[ALT-R]"},  // 131
    {0x11400, "[ALT-T]"},  // 132
    {0x11500, "[ALT-Y]"},  // 133
    {0x11600, "[ALT-U]"},  // 134
    {0x11700, "[ALT-I]"},  // 135
    {0x11800, "[ALT-O]"},  // 136
    {0x11900, "[ALT-P]"},  // 137
    {0x11E00, "[ALT-A]"},  // 138
    {0x11F00, "[ALT-S]"},  // 139
    {0x12000, "[ALT-D]"},  // 140
    {0x12100, "[ALT-F]"},  // 141
    {0x12200, "[ALT-G]"},  // 142
    {0x12300, "[ALT-H]"},  // 143
    {0x12400, "[ALT-J]"},  // 144
    {0x12500, "[ALT-K]"},  // 145
    {0x12600, "[ALT-L]"},  // 146
    {0x12C00, "[ALT-Z]"},  // 147
    {0x12D00, "[ALT-X]"},  // 148
    {0x12E00, "[ALT-C]"},  // 149
    {0x12F00, "[ALT-V]"},  // 150
    {0x13000, "[ALT-B]"},  // 151
    {0x13100, "[ALT-N]"},  // 152
    {0x13200, "[ALT-M]"},  // 153
    {0x13B00, "[F1]"},  // 154
    {0x13C00, "[F2]"},  // 155
    {0x13D00, "[F3]"},  // 156
    {0x13E00, "[F4]"},  // 157
    {0x13F00, "[F5]"},  // 158
    {0x14000, "[F6]"},  // 159
    {0x14100, "[F7]"},  // 160
    {0x14200, "[F8]"},  // 161
    {0x14300, "[F9]"},  // 162
    {0x14400, "[F10]"},  // 163
    {0x14700, "[HOME]"},  // 164
    {0x14800, "[ARROW-UP]"},  // 165
    {0x14900, "[PAGE-UP]"},  // 166
    {0x14B00, "[ARROW-LEFT]"},  // 167
    {0x14D00, "[ARROW-RIGHT]"},  // 168
    {0x14F00, "[END]"},  // 169
    {0x15000, "[ARROW-DOWN]"},  // 170
    {0x15100, "[PAGE-DOWN]"},  // 171
    {0x15200, "[INSERT]"},  // 172
    {0x15300, "[DELETE]"},  // 173
    {0x15E00, "[CTRL-F1]"},  // 174
    {0x15F00, "[CTRL-F2]"},  // 175
    {0x16000, "[CTRL-F3]"},  // 176
    {0x16100, "[CTRL-F4]"},  // 177
    {0x16200, "[CTRL-F5]"},  // 178
    {0x16300, "[CTRL-F6]"},  // 179
    {0x16400, "[CTRL-F7]"},  // 180
    {0x16500, "[CTRL-F8]"},  // 181
    {0x16600, "[CTRL-F9]"},  // 182
    {0x16700, "[CTRL-F10]"},  // 183
    {0x16800, "[ALT-F1]"},  // 184
    {0x16900, "[ALT-F2]"},  // 185
    {0x16A00, "[ALT-F3]"},  // 186
    {0x16B00, "[ALT-F4]"},  // 187
    {0x16C00, "[ALT-F5]"},  // 188
    {0x16D00, "[ALT-F6]"},  // 189
    {0x16E00, "[ALT-F7]"},  // 190
    {0x16F00, "[ALT-F8]"},  // 191
    {0x17000, "[ALT-F9]"},  // 192
    {0x17100, "[ALT-F10]"},  // 193
    {0x17300, "[CTRL-ARROW-LEFT]"},  // 194
    {0x17400, "[CTRL-ARROW-RIGHT]"},  // 195
    {0x17500, "[CTRL-END]"},  // 196
    {0x17600, "[CTRL-PAGE-DOWN]"},  // 197
    {0x17700, "[CTRL-HOME]"},  // 198
    {0x17800, "[ALT-1]"},  // 199
    {0x17900, "[ALT-2]"},  // 200
    {0x17A00, "[ALT-3]"},  // 201
    {0x17B00, "[ALT-4]"},  // 202
    {0x17C00, "[ALT-5]"},  // 203
    {0x17D00, "[ALT-6]"},  // 204
    {0x17E00, "[ALT-7]"},  // 205
    {0x17F00, "[ALT-8]"},  // 206
    {0x18000, "[SHIFT-ALT-9]"},  // 207
    {0x18100, "[SHIFT-ALT-0]"},  // 208
    {0x18200, "[ALT-UNDERSCORE]"},  // 209
    {0x18300, "[ALT-PLUS]"},  // 210
    {0x20300, "[CTRL-@]"},  // 211
    {0x20F00, "[BACKTAB]"},  // 212
    {0x21000, "[SHIFT-ALT-Q]"},  // 213
    {0x21100, "[SHIFT-ALT-W]"},  // 214
    {0x21200, "[SHIFT-ALT-E]"},  // 215
    {0x21300, "[SHIFT-ALT-R]"},  // 216
    {0x21400, "[SHIFT-ALT-T]"},  // 217
    {0x21500, "[SHIFT-ALT-Y]"},  // 218
    {0x21600, "[SHIFT-ALT-U]"},  // 219
    {0x21700, "[SHIFT-ALT-I]"},  // 220
    {0x21800, "[SHIFT-ALT-O]"},  // 221
    {0x21900, "[SHIFT-ALT-P]"},  // 222
    {0x21E00, "[SHIFT-ALT-A]"},  // 223
    {0x21F00, "[SHIFT-ALT-S]"},  // 224
    {0x22000, "[SHIFT-ALT-D]"},  // 225
    {0x22100, "[SHIFT-ALT-F]"},  // 226
    {0x22200, "[SHIFT-ALT-G]"},  // 227
    {0x22300, "[SHIFT-ALT-H]"},  // 228
    {0x22400, "[SHIFT-ALT-J]"},  // 229
    {0x22500, "[SHIFT-ALT-K]"},  // 230
    {0x22600, "[SHIFT-ALT-L]"},  // 231
    {0x22C00, "[SHIFT-ALT-Z]"},  // 232
    {0x22D00, "[SHIFT-ALT-X]"},  // 233
    {0x22E00, "[SHIFT-ALT-C]"},  // 234
    {0x22F00, "[SHIFT-ALT-V]"},  // 235
    {0x23000, "[SHIFT-ALT-B]"},  // 236
    {0x23100, "[SHIFT-ALT-N]"},  // 237
    {0x23200, "[SHIFT-ALT-M]"},  // 238
    {0x24700, "[SHIFT-HOME]"},  // 239
    {0x24800, "[SHIFT-ARROW-UP]"},  // 240
    {0x24900, "[SHIFT-PAGE-UP]"},  // 241
    {0x24B00, "[SHIFT-ARROW-LEFT]"},  // 242
    {0x24D00, "[SHIFT-ARROW-RIGHT]"},  // 243
    {0x24F00, "[SHIFT-END]"},  // 244
    {0x25000, "[SHIFT-ARROW-DOWN]"},  // 245
    {0x25100, "[SHIFT-PAGE-DOWN]"},  // 246
    {0x25200, "[SHIFT-INSERT]"},  // 247
    {0x25300, "[SHIFT-DELETE]"},  // 248
    {0x25400, "[SHIFT-F1]"},  // 249
    {0x25500, "[SHIFT-F2]"},  // 250
    {0x25600, "[SHIFT-F3]"},  // 251
    {0x25700, "[SHIFT-F4]"},  // 252
    {0x25800, "[SHIFT-F5]"},  // 253
    {0x25900, "[SHIFT-F6]"},  // 254
    {0x25A00, "[SHIFT-F7]"},  // 255
    {0x25B00, "[SHIFT-F8]"},  // 256
    {0x25C00, "[SHIFT-F9]"},  // 257
    {0x25D00, "[SHIFT-F10]"},  // 258
    {0x27800, "[SHIFT-ALT-1]"},  // 259
    {0x27900, "[SHIFT-ALT-2]"},  // 260
    {0x27A00, "[SHIFT-ALT-3]"},  // 261
    {0x27B00, "[SHIFT-ALT-4]"},  // 262
    {0x27C00, "[SHIFT-ALT-5]"},  // 263
    {0x27D00, "[SHIFT-ALT-6]"},  // 264
    {0x27E00, "[SHIFT-ALT-7]"},  // 265
    {0x27F00, "[SHIFT-ALT-8]"},  // 266
    {0x28000, "[ALT-9]"},  // 267
    {0x28100, "[ALT-0]"},  // 268
    {0x28200, "[ALT-MINUS]"},  // 269
    {0x28300, "[ALT-EQUAL]"},  // 270
    {0x28400, "[CTRL-PAGE-UP]"},  // 271
};

// Static storage starts out as zero, so before init_keys every slot has code 0 and no name,
// although lastkey already says 272. The code in keys[i] belongs to the name in keynames[i]; a
// change that moves one must move the other.
std::int32_t keys[kKeySlots];
const char* keynames[kKeySlots];
int lastkey = kBuiltinKeys;
// Indexed by the logical key number itself, not by a key-table slot: fkeynames[504] is the name of
// logical key 504.
const char* fkeynames[kLogicalKeys];
int convert_case = 1;

namespace {

// The answer of find_keyname, valid until the next call.
std::string& last_kname() {
  // A string of its own, not a pointer into the tables, keeps an answer readable after
  // replace_name has freed the name it was taken from.
  static std::string name;
  return name;
}

}  // namespace

// Slots from 272 up keep what they hold, so a repeated call does not empty the table, though
// lastkey drops back to 272. Nothing is freed here: a copied name overwritten by a literal stays
// registered until reset_keytable.
void init_keys() {
  for (int i = 0; i < kBuiltinKeys; ++i) {
    keys[i] = kBuiltinKeyTable[i].code;
    keynames[i] = kBuiltinKeyTable[i].name;
  }
  lastkey = kBuiltinKeys;
}

// With the built-in table loaded, 0x13B00 answers 154. Unused slots hold code 0, so on a freshly
// filled table a search for 0 stops at slot 272, which has no name. A nonzero answer therefore
// does not promise a name, and find_keyname checks for one.
int indexof(std::int32_t lkey) {
  for (int i = 0; i < kKeyLookupSlots; ++i)
    if (keys[i] == lkey) return i;
  return 0;
}

// Compares text, not pointers, so literals and heap copies match alike. Slots without a name are
// passed over because strcmp cannot take null. In the built-in table "[F1]" answers 154 and "[f1]"
// answers 0.
int indexofname(const char* name) {
  if (!name) return 0;
  for (int i = 0; i < kKeyLookupSlots; ++i)
    if (keynames[i] && std::strcmp(keynames[i], name) == 0) return i;
  return 0;
}

std::int32_t lkeyof(char ch) {
  // Tab and newline have words for names, so the bracket rule below cannot find them. Newline
  // gives the Enter key, 0x1000D, and not 0x1000A, which is the code of "[CTRL-J]".
  if (ch == 9) return keys[indexofname("[TAB]")];
  if (ch == 10) return keys[indexofname("[ENTER]")];
  // For 'a' this builds "[a]", found in slot 95, so the answer is 0x10061. A zero `ch` ends the
  // text right after the first bracket; no built-in name matches that, and the answer is the code
  // in slot 0, 0x10001 once init_keys has run.
  const char name[4] = {'[', ch, ']', '\0'};
  return keys[indexofname(name)];
}

std::int32_t lkeyofname(const char* name) {
  // The key table goes first, so a name present in both tables gives the physical key's code. A
  // null name gets past this line with slot 0, and the next test must stop it before strcmp sees
  // it.
  if (int slot = indexofname(name)) return keys[slot];
  if (!name) return 0;
  // A logical key's number is its code, so the index is the answer; nothing is looked up in keys.
  for (int k = 1; k <= kLastLogicalKey; ++k)
    if (fkeynames[k] && std::strcmp(fkeynames[k], name) == 0) return k;
  return 0;
}

const char* find_keyname(std::int32_t lkey) {
  std::string& answer = last_kname();
  int slot = indexof(lkey);
  // Slot 0 counts as not found, so with the built-in table 0x10001 comes out as "[00010001]"
  // unless a later slot also holds that code. The second test covers a slot that has a code but no
  // name.
  if (slot != 0 && keynames[slot]) {
    answer = keynames[slot];
  } else if (lkey >= 1 && lkey <= kLastLogicalKey && fkeynames[lkey]) {
    // The range test before this guards the array index, since `lkey` may be any 32-bit value,
    // negative ones included.
    answer = fkeynames[lkey];
  } else {
    answer = unnamed_keyname(lkey);
  }
  return answer.c_str();
}

std::string unnamed_keyname(std::int32_t lkey) {
  char buf[16];
  // The text is always 10 characters and a zero, so 16 bytes are enough. The cast gives the format
  // the unsigned type it expects: -1 becomes "[FFFFFFFF]" and 504 becomes "[000001F8]".
  std::snprintf(buf, sizeof buf, "[%08" PRIX32 "]", static_cast<std::uint32_t>(lkey));
  return buf;
}

void reset_keytable() {
  // The set covers copies in both name tables, so one loop frees them all and literals are not
  // touched. Until the loops below have run, table slots may still point at freed names, so
  // nothing may look up a name in between.
  for (const char* name : owned_names()) std::free(const_cast<char*>(name));
  owned_names().clear();
  for (int i = 0; i < kKeySlots; ++i) {
    keys[i] = 0;
    keynames[i] = nullptr;
  }
  for (auto& name : fkeynames) name = nullptr;
  lastkey = kBuiltinKeys;
  convert_case = 1;
  last_kname().clear();
}

}  // namespace lifebench
