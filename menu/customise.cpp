/*
 * The hide, direction and style commands store one field in the node they are given and draw
 * nothing. mk_visible and the four moves first reach the header of the menu holding that node
 * through its opener, esc->sub. The moves all go through move_menu, which alone touches the screen
 * and the shared backdrop record glob_x, glob_y and memory.
 */
#include "menu/customise.h"

#include <cstdint>

#include "menu/keyreader.h"
#include "menu/layout.h"
#include "menu/menutree.h"
#include "menu/pads.h"

namespace lifebench {

namespace {

constexpr std::int16_t kLastStyle = 14;

// The backdrop of content at (x, y) measuring accumx by accumy ends at
// x + accumx + 10 on the right and y + accumy + 6 at the bottom.
bool wholly_off_screen(int x, int y) { return x + accumx + 10 < 0 || y + accumy + 6 < 0; }

void move_menu(submenu* one, int dx, int dy) {
  undo_footpad(glob_x, glob_y, memory);
  memory = nullptr;
  submenu* header = one->esc->sub;
  const int x = header->startx + dx, y = header->starty + dy;
  prep_submenu(header);
  // Tested after prep_submenu, since accumx and accumy must measure this menu. With accumx 50, x =
  // -60 still passes (the sum is 0) and -61 is refused.
  if (!wholly_off_screen(x, y)) {
    header->startx = static_cast<std::int16_t>(x);
    header->starty = static_cast<std::int16_t>(y);
  }
  if (!keyready()) update_submenu(header);
}

}  // namespace

void mk_invisible(submenu* one) { one->direction = kHidden; }

void mk_horiz(submenu* one) { one->direction = kShownHorizontal; }

void mk_vert(submenu* one) { one->direction = kShownVertical; }

void delta_style(submenu* one) {
  one->style = static_cast<std::int16_t>(one->style - 1);
  if (one->style < 0) one->style = kLastStyle;
}

void mk_visible(submenu* one) {
  for (submenu* node = one->esc->sub; node; node = node->next) node->direction = kShownVertical;
}

void MM_right(submenu* one) { move_menu(one, 1, 0); }
void MM_left(submenu* one) { move_menu(one, -1, 0); }
void MM_up(submenu* one) { move_menu(one, 0, -1); }
void MM_down(submenu* one) { move_menu(one, 0, 1); }

}  // namespace lifebench
