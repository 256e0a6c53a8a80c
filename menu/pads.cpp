#include "menu/pads.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "menu/getkey.h"
#include "menu/keychoice.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "platform/graphics.h"
#include "platform/screen.h"

namespace lifebench {

namespace {

// Inset of a backdrop's outline from its saved corner.
constexpr int menuside = 1;

int pad_left(int x) { return x - 10 < 0 ? 0 : x - 10; }
int pad_top(int y) { return y - 6 < 0 ? 0 : y - 6; }

}  // namespace

void boxtext(std::int16_t x, std::int16_t y, const char* data) {
  const int width = textwidth(data) + 8;
  const int height = textheight(data) + 8;
  setfillstyle(0, 0);
  bar(x, y, x + width, y + height);
  setcolor(15);
  rectangle(x, y, x + width, y + height);
  outtextxy(x + 4, y + 4, data);
}

void* make_footpad(std::int16_t x, std::int16_t y, std::int16_t accumx, std::int16_t accumy,
                   std::int16_t style) {
  const int left = pad_left(x);
  const int top = pad_top(y);
  const int right = x + accumx, bottom = y + accumy;
  // A clipped screen rectangle is at most 90 x 348 bytes plus its header,
  // well inside the 16-bit size g_malloc takes.
  void* mem = g_malloc(static_cast<std::int16_t>(imagesize(left, top, right + 10, bottom + 6)));
  getimage(left, top, right + 10, bottom + 6, mem);
  setfillstyle(style, style);
  // At the left or top edge the bar or the outline can end before it begins
  // (a backdrop with one saved column or row left): it is then not drawn,
  // since a reversed outline would reach past the saved rectangle.
  if (right + 9 >= left && bottom + 5 >= top) bar(left, top, right + 9, bottom + 5);
  if (right + 9 >= left + menuside && bottom + 5 >= top + menuside) {
    setcolor(style == 1 ? 0 : 15);
    rectangle(left + menuside, top + menuside, right + 9, bottom + 5);
  }
  return mem;
}

void undo_footpad(std::int16_t x, std::int16_t y, void* mem) {
  if (!mem) return;
  putimage(pad_left(x), pad_top(y), mem, 0);
  std::free(mem);
}

void padtext(std::int16_t x, std::int16_t y, const char* data, std::int16_t style) {
  std::string text = data;
  const int maxx = getmaxx(), maxy = getmaxy();
  const auto too_wide = [&](int at) { return at + textwidth(text.c_str()) + 8 + 11 > maxx; };
  const int dy = textheight(text.c_str()) + 8;
  if (too_wide(x)) x = 10;
  if (y + dy + 7 > maxy) y = 6;
  while (!text.empty() && too_wide(x)) text.pop_back();
  const int dx = textwidth(text.c_str()) + 8;

  void* mem = make_footpad(x, y, static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy), style);
  boxtext(x, y, text.c_str());
  if (style == 0) {
    const ChoosingKeys choosing;
    the_key = get_key();
  } else
    get_stack_key();
  undo_footpad(x, y, mem);
}

bool padtext_asks(std::int16_t x, std::int16_t y, const char* data, std::int16_t style, char letter) {
  padtext(x, y, data, style);
  const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  const auto upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return the_key == lkeyof(lower) || the_key == lkeyof(upper);
}

}  // namespace lifebench
