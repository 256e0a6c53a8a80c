#include "menu/keyreader.h"

#include <cstdlib>
#include <cstring>

#include "menu/getkey.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace lifebench {

fn hotkeyfn[kLogicalKeys] = {nofn};
int enable_hotkeys = 1;
struct mac* mac[kKeySlots];
std::int32_t keystack[kKeyStackSize];
int keys_ptr = 0;
std::int32_t the_key = 0;

namespace {

// Puts a macro on the empty stack so that its first key comes off first. A
// macro longer than the stack plays its first kKeyStackSize keys; the rest
// are dropped.
void push_macro(const struct mac* head) {
  const struct mac* last = head;
  for (int count = 1; last->next && count < kKeyStackSize; ++count) last = last->next;
  for (const struct mac* m = last; m; m = m->prev) keystack[keys_ptr++] = m->fkey;
}

}  // namespace

void get_stack_key() {
  if (keys_ptr > 0) {
    the_key = keystack[--keys_ptr];
    return;
  }
  the_key = get_key();
  const int slot = indexof(the_key);
  if (slot == 0 || !mac[slot]) return;
  push_macro(mac[slot]);
  the_key = keystack[--keys_ptr];
}

int keyready() {
  // Pending macro keys first: a playing macro does not poll the keyboard, so
  // a keyboard whose input has run out cannot end the run in mid-macro.
  if (keys_ptr != 0) return 1;
  return bioskey(1) != 0 ? 1 : 0;
}

void hot_key(int keynum, fn funct) {
  if (keynum >= 1 && keynum <= 500) hotkeyfn[keynum] = funct;
}

int find_fnindex(fn thisfn) {
  for (int k = 1; k <= 507; ++k)
    if (hotkeyfn[k] == thisfn) return k;
  return 0;
}

int def_fkey(int fkey, const char* keyname, const char* fkeyn) {
  const int slot = indexofname(keyname);
  if (slot == 0) return 0;
  struct mac* binding = nullptr;
  append_mac(binding, nullptr, fkey);
  set_macro(slot, binding);
  // Only numbers that are logical keys have a name entry.
  if (fkey >= 1 && fkey <= kLastLogicalKey && fkeyn &&
      (!fkeynames[fkey] || std::strcmp(fkeynames[fkey], fkeyn) != 0))
    replace_name(fkeynames[fkey], fkeyn);
  return 1;
}

void init_fkeys() {
  def_fkey(KEY_RIGHT, "[ARROW-RIGHT]", "<KEY-RIGHT>");
  def_fkey(KEY_LEFT, "[ARROW-LEFT]", "<KEY-LEFT>");
  def_fkey(KEY_SUB, "[ENTER]", "<KEY-SUB>");
  def_fkey(KEY_ESC, "[ESCAPE]", "<KEY-ESC>");
  def_fkey(KEY_TOTAL_ESC, "[ALT-X]", "<KEY-TOTAL-ESC>");
  def_fkey(KEY_DOWN, "[ARROW-DOWN]", "<KEY-DOWN>");
  def_fkey(KEY_UP, "[ARROW-UP]", "<KEY-UP>");
}

struct mac* new_mac() { return static_cast<struct mac*>(g_malloc(sizeof(struct mac))); }

void macs_free(struct mac* start) {
  while (start) {
    struct mac* next = start->next;
    std::free(start);
    start = next;
  }
}

void set_macro(int slot, struct mac* head) {
  macs_free(mac[slot]);
  mac[slot] = head;
}

struct mac* lastof(struct mac* list) {
  if (!list) return nullptr;
  while (list->next) list = list->next;
  return list;
}

struct mac* append_mac(struct mac*& head, struct mac* last, std::int32_t fkey) {
  struct mac* node = new_mac();
  node->fkey = fkey;
  node->next = nullptr;
  node->prev = last;
  (last ? last->next : head) = node;
  return node;
}

void reset_keyreader() {
  for (auto& f : hotkeyfn) f = nullptr;
  hotkeyfn[0] = nofn;
  enable_hotkeys = 1;
  for (int slot = 0; slot < kKeySlots; ++slot) set_macro(slot, nullptr);
  for (auto& k : keystack) k = 0;
  keys_ptr = 0;
  the_key = 0;
}

}  // namespace lifebench
