/*
 * Lays out a menu in two passes that share accumx and accumy: first they add up the size of the
 * title and the shown entries, then they serve as the drawing position. update_submenu runs both
 * passes, choosing the place and saving the screen between them. The boxes recorded while drawing
 * are what the highlight functions use later.
 */
#include "menu/layout.h"

#include "menu/keyreader.h"
#include "menu/menutree.h"
#include "menu/pads.h"
#include "platform/screen.h"

namespace lifebench {

std::int16_t accumx = 0, accumy = 0;
std::int16_t glob_x = 0, glob_y = 0;
void* memory = nullptr;

void drop_stray_menu() {
  if (!memory) return;
  undo_footpad(glob_x, glob_y, memory);
  memory = nullptr;
}

namespace {

// The orientation belongs to the opener, reached through esc. The entry's own direction describes
// the menu that it opens, or hides it.
bool horizontal(const submenu* one) { return one->esc->direction == kShownHorizontal; }

bool has_title(const submenu* opener) { return opener->longname && opener->longname[0] != '\0'; }

std::int16_t s16(int v) { return static_cast<std::int16_t>(v); }

}  // namespace

std::int16_t maxof(std::int16_t a, std::int16_t b) { return a > b ? a : b; }

// The next pointer is read after `funct` returns, so `funct` must not free or unlink the entry.
void doeach_entry(submenu* it, fn funct) {
  for (submenu* one = it->next; one; one = one->next)
    if (one->direction != kHidden) funct(one);
}

void accum_size(submenu* one) {
  if (horizontal(one)) {
    accumx = s16(accumx + one->sizex);
    accumy = maxof(accumy, one->sizey);
  } else {
    accumx = maxof(accumx, one->sizex);
    accumy = s16(accumy + one->sizey);
  }
}

void prep_submenu(submenu* it) {
  const submenu* opener = it->esc;
  accumx = 0;
  accumy = 0;
  // The margin of 8 must match the one in dump_submenu. A 100 by 16 title box and two 60 by 16
  // entries measure 100 by 48 in a column and 220 by 16 in a row.
  if (has_title(opener)) {
    accumx = s16(textwidth(opener->longname) + 8);
    accumy = s16(textheight(opener->longname) + 8);
  }
  doeach_entry(it, accum_size);
}

void dump_text(submenu* one) {
  one->startx = accumx;
  one->starty = accumy;
  boxtext(accumx, accumy, one->shortname);
  if (horizontal(one)) {
    one->belowx = accumx;
    one->belowy = s16(accumy + one->sizey);
    accumx = s16(accumx + one->sizex);
  } else {
    one->belowx = s16(accumx + one->sizex);
    one->belowy = accumy;
    accumy = s16(accumy + one->sizey);
  }
}

void dump_submenu(std::int16_t x, std::int16_t y, submenu* it) {
  const submenu* opener = it->esc;
  accumx = x;
  accumy = y;
  if (has_title(opener)) {
    boxtext(accumx, accumy, opener->longname);
    if (opener->direction == kShownHorizontal)
      accumx = s16(accumx + textwidth(opener->longname) + 8);
    else
      accumy = s16(accumy + textheight(opener->longname) + 8);
  }
  doeach_entry(it, dump_text);
}

int update_submenu(submenu* it) {
  const int maxx = getmaxx(), maxy = getmaxy();
  submenu* header = it->esc->sub;
  const submenu* opener = it->esc;
  int x, y;
  if (header->startx != 0 || header->starty != 0) {
    x = header->startx;
    y = header->starty;
  } else {
    x = opener->belowx + 10;
    y = opener->belowy + 6;
  }
  prep_submenu(it);
  // With maxx 639, x 600 and a width of 50, 661 passes the edge and x becomes 10. The test is
  // repeated below because even there a width above 618 does not fit.
  if (x + accumx + 11 > maxx) x = 10;
  if (y + accumy + 7 > maxy) y = 6;
  if (x + accumx + 11 > maxx || y + accumy + 7 > maxy) {
    memory = nullptr;
    padtext(s16(x), s16(y), "Menu doesn't fit on screen", 5);
    the_key = KEY_ESC;
    return 0;
  }
  glob_x = s16(x);
  glob_y = s16(y);
  header->startx = glob_x;
  header->starty = glob_y;
  // The measured size must be used here, before dump_submenu turns accumx and accumy into a
  // drawing position.
  memory = make_footpad(glob_x, glob_y, accumx, accumy, opener->style);
  dump_submenu(glob_x, glob_y, it);
  return 1;
}

void cursdo(submenu* it) {
  if (!it->prev) return;
  rectangle(it->startx + 2, it->starty + 2, it->startx + it->sizex - 2, it->starty + it->sizey - 2);
}

void curson(submenu* it) {
  setcolor(15);
  cursdo(it);
}

void cursoff(submenu* it) {
  setcolor(0);
  cursdo(it);
}

void reset_layout() {
  accumx = accumy = 0;
  glob_x = glob_y = 0;
  memory = nullptr;
}

}  // namespace lifebench
