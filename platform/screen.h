// The graphics screen: a 720 x 348 framebuffer with one bit per pixel, and
// the drawing operations of a small BGI-style graphics library on it.
//
// Colour 0 is dark, any other colour lit. Every operation clips to the
// screen: the parts of an outline, bar, pixel or text that fall outside it
// are not drawn, and the rest is. Rectangles and bars include both corners,
// which may be given in either order.
//
// The framebuffer is packed: row y starts at byte y * kScreenStride, and the
// leftmost pixel of each byte is its most significant bit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lifebench {

constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 348;
constexpr int kScreenStride = kScreenWidth / 8;  // bytes per row
constexpr std::size_t kScreenBytes = std::size_t{kScreenStride} * kScreenHeight;

// Driver number that a successful initgraph() reports (a monochrome adapter
// with the 720 x 348 mode).
constexpr int kGraphicsDriver = 7;

// Starts graphics through the running host (platform/host.h). On success
// *driver becomes kGraphicsDriver and *mode 0, the screen is cleared, the
// colour is 15 and the fill style solid 15. On failure *driver is the host's
// negative error code and the screen stays off. `path` is accepted and
// ignored (there are no driver files).
void initgraph(int* driver, int* mode, const char* path);
// Leaves graphics mode. The framebuffer keeps its contents.
void closegraph();
// Whether graphics mode is on (between initgraph and closegraph).
bool graphics_on();

void clearviewport();                       // whole screen dark
void setcolor(int color);                   // colour of outlines and text
int getcolor();
void rectangle(int left, int top, int right, int bottom);  // 1-pixel outline
// Fill style of later bar() calls: patterns 0-11 (see platform/patterns.h);
// 12, 13 and 14 are no pattern, and the style in force stays.
void setfillstyle(int pattern, int color);
void bar(int left, int top, int right, int bottom);        // filled, no outline
void putpixel(int x, int y, int color);
int getpixel(int x, int y);                 // 0 or 1; 0 off the screen
// Text in the 8 x 8 font with its top-left corner at (x, y), in the colour
// set by setcolor. Glyph pixels that are clear are not drawn.
void outtextxy(int x, int y, const char* text);
int textwidth(const char* text);            // 8 per character
int textheight(const char* text);           // 8

// Saved rectangles. The rectangle is clipped to the screen and only that
// part is saved: a 16-byte header (width and height of the saved part, and
// where it starts within the rectangle asked for, as four 32-bit integers)
// followed by its rows, packed like the framebuffer but each row starting at
// bit 7 of a fresh byte. An empty part saves a 0 x 0 image.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* buffer);
// Copies a saved image back, the rectangle it was saved from having its
// top-left corner at (left, top); clipped to the screen. Only op 0 (copy) is
// supported; other ops also copy.
void putimage(int left, int top, const void* buffer, int op);

int getmaxx();  // 719
int getmaxy();  // 347

// The framebuffer, for hosts and tests: kScreenBytes bytes.
const std::uint8_t* framebuffer();
// The framebuffer for drawing code that packs pixels itself (the cell
// display): kScreenBytes bytes, packed as above, with nothing clipped for
// it. Taking it counts as a change of the framebuffer, as every drawing
// operation does, so it is taken for each drawing, not kept.
std::uint8_t* framebuffer_to_draw();
// Counts changes to the framebuffer; a host presents when it has moved.
std::uint64_t framebuffer_generation();
// Back to the state at program start: graphics off, screen dark, colour 15,
// solid fill. For tests.
void reset_screen();

}  // namespace lifebench
