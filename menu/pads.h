// Text boxes, backdrops and the one-key text pad.
//
// Everything the menus and messages draw over the picture stands on a
// backdrop: the screen beneath is saved first, the backdrop is a bar filled
// in a style and outlined, and removing it puts the saved screen back
// exactly. On a backdrop stand text boxes: a cleared, outlined rectangle
// with one line of text.
//
// Geometry in pixels, both corners included (w and h: size of the content):
//   text box at (x, y) for text t: from (x, y) to (x + textwidth(t) + 8,
//     y + textheight(t) + 8); the text's top-left corner at (x + 4, y + 4).
//   backdrop for content at (x, y) of size (w, h): left = x - 10 and
//     top = y - 6, each raised to 0 when negative;
//     saved rectangle (left, top) - (x + w + 10, y + h + 6),
//     filled bar      (left, top) - (x + w + 9,  y + h + 5),
//     outline         (left + 1, top + 1) - (x + w + 9, y + h + 5).
//   The saved rectangle is one pixel wider and higher than the bar. A bar or
//   outline that would end before it begins (content far off the left or
//   top edge) is not drawn.
#pragma once

#include <cstdint>

namespace lifebench {

// Draws a text box with its top-left corner at (x, y): the inside cleared
// (fill style 0), the outline and the text in colour 15. The colour stays 15.
void boxtext(std::int16_t x, std::int16_t y, const char* data);

// Saves the screen under the backdrop for content at (x, y) of size
// (accumx, accumy) into a block from g_malloc, then draws the backdrop: the
// bar in setfillstyle(style, style) (styles 12-14 leave the fill style in
// force), the outline in colour 0 for style 1 (solid) and 15 otherwise.
// Answers the saved image, never null; the caller owns it until it hands it
// to undo_footpad.
void* make_footpad(std::int16_t x, std::int16_t y, std::int16_t accumx, std::int16_t accumy,
                   std::int16_t style);

// Puts the image saved by make_footpad for content origin (x, y) back and
// frees it. A null image changes nothing.
void undo_footpad(std::int16_t x, std::int16_t y, void* mem);

// The text pad: shows `data` in a text box on a backdrop of `style`, waits
// for one key and removes itself, leaving the screen as it was. The key is
// left in the_key: with style 0 it is read raw (get_key: no macro expands,
// no hotkey runs) as a key chosen to bind (menu/keychoice.h), with any
// other style through get_stack_key.
//
// A pad that would run past the right edge at x is shown at x = 10, one past
// the bottom at y = 6. A text too wide for the screen even at x = 10 is cut
// to its longest beginning that fits. The pad keeps its saved image to
// itself and touches none of the open menus' state.
void padtext(std::int16_t x, std::int16_t y, const char* data, std::int16_t style);

// A text pad that asks: padtext, then whether the key that removed it is the
// one that types `letter` in either case (lkeyof of its lower and upper
// case). The key stays in the_key.
bool padtext_asks(std::int16_t x, std::int16_t y, const char* data, std::int16_t style, char letter);

}  // namespace lifebench
