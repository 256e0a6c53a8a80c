/*
 * Joins libvterm to the text screen and to the program's input. feed() pushes output into the
 * emulator, which calls back during that call with changed cells, cursor moves and answers to
 * queries; key() pushes keystrokes in, and their bytes come out through the same output callback.
 * The emulator keeps its own copy of the screen, and copy_cells() carries over just the rectangles
 * reported as changed.
 */
#include "host/console/terminal.h"

#include <vterm.h>

#include <string>

namespace lifebench {
namespace {

// The terminal key of a PC scan code sent without a character, or
// VTERM_KEY_NONE.
VTermKey key_of_scan(std::uint8_t scan) {
  switch (scan) {
    case 0x48: return VTERM_KEY_UP;
    case 0x50: return VTERM_KEY_DOWN;
    case 0x4B: return VTERM_KEY_LEFT;
    case 0x4D: return VTERM_KEY_RIGHT;
    case 0x47: return VTERM_KEY_HOME;
    case 0x4F: return VTERM_KEY_END;
    case 0x49: return VTERM_KEY_PAGEUP;
    case 0x51: return VTERM_KEY_PAGEDOWN;
    case 0x52: return VTERM_KEY_INS;
    case 0x53: return VTERM_KEY_DEL;
    default:
      // F1 to F10 have consecutive scan codes: 0x3B gives 1 and 0x44 gives 10.
      if (scan >= 0x3B && scan <= 0x44) return static_cast<VTermKey>(VTERM_KEY_FUNCTION(scan - 0x3B + 1));
      return VTERM_KEY_NONE;
  }
}

}  // namespace

std::uint8_t latin1_look_alike(std::uint32_t cp) {
  if (cp < 0x20) return ' ';
  // 0x7F to 0x9F are control codes without a glyph; they match nothing below and end as "?".
  if (cp < 0x7F || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<std::uint8_t>(cp);
  switch (cp) {
    case 0x2018: case 0x2019: case 0x201A: case 0x2032: return '\'';
    case 0x201C: case 0x201D: case 0x201E: case 0x2033: return '"';
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2212: return '-';
    case 0x2022: case 0x2219: return 0xB7;
    case 0x2026: return '.';
    default: break;
  }
  // Box drawing: horizontal lines, vertical lines, and every corner or
  // crossing as "+".
  if (cp >= 0x2500 && cp <= 0x257F) {
    // Dashed lines count as plain ones: 0x2504 gives "-" and 0x2506 gives "|", while the corner
    // 0x250C falls through to "+".
    if (cp == 0x2500 || cp == 0x2501 || cp == 0x2550 || (cp >= 0x2504 && cp <= 0x2505) ||
        (cp >= 0x2508 && cp <= 0x2509) || cp == 0x254C || cp == 0x254D)
      return '-';
    if (cp == 0x2502 || cp == 0x2503 || cp == 0x2551 || (cp >= 0x2506 && cp <= 0x2507) ||
        (cp >= 0x250A && cp <= 0x250B) || cp == 0x254E || cp == 0x254F)
      return '|';
    return '+';
  }
  return '?';
}

// Nested in Terminal so that these plain functions, which libvterm can call, reach its private
// members; `user` is the Terminal given at registration.
struct Terminal::Callbacks {
  static int damage(VTermRect r, void* user) {
    static_cast<Terminal*>(user)->copy_cells(r.start_row, r.end_row, r.start_col, r.end_col);
    return 1;
  }
  static int movecursor(VTermPos pos, VTermPos, int visible, void* user) {
    auto* t = static_cast<Terminal*>(user);
    t->screen_.set_cursor(pos.row, pos.col, visible != 0);
    return 1;
  }
  static int settermprop(VTermProp prop, VTermValue* val, void* user) {
    auto* t = static_cast<Terminal*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) {
      // A visibility change brings no position, so the cursor is set again where it already
      // stands.
      t->screen_.set_cursor(t->screen_.cursor_row(), t->screen_.cursor_col(), val->boolean != 0);
    }
    return 1;
  }
  static void output(const char* s, std::size_t len, void* user) {
    auto* t = static_cast<Terminal*>(user);
    if (t->send_) t->send_(std::string_view(s, len));
  }
};

Terminal::Terminal(TextScreen& screen, Send send) : screen_(screen), send_(std::move(send)) {
  vt_ = vterm_new(kTextRows, kTextColumns);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &Callbacks::output, this);
  VTermScreen* vs = vterm_obtain_screen(vt_);
  static const VTermScreenCallbacks callbacks = {
      &Callbacks::damage, nullptr, &Callbacks::movecursor, &Callbacks::settermprop, nullptr, nullptr, nullptr, nullptr,
  };
  vterm_screen_reset(vs, 1);
  // Start where the text screen's cursor stands; the callbacks come last,
  // so that neither step blanks the screen.
  const std::string home =
      "\x1b[" + std::to_string(screen_.cursor_row() + 1) + ";" + std::to_string(screen_.cursor_col() + 1) + "H";
  // The sequence counts from 1: a cursor at row 4, column 0 is sent as "5;1".
  vterm_input_write(vt_, home.data(), home.size());
  vterm_screen_flush_damage(vs);
  vterm_screen_set_callbacks(vs, &callbacks, this);
  // The move above ran before the callbacks were set, so the cursor is made visible here directly.
  screen_.set_cursor(screen_.cursor_row(), screen_.cursor_col(), true);
}

Terminal::~Terminal() { vterm_free(vt_); }

void Terminal::feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  // Delivers any damage libvterm still holds back, so the text screen is up to date when feed()
  // returns.
  vterm_screen_flush_damage(vterm_obtain_screen(vt_));
}

// The bottom and right bounds are exclusive, as in libvterm's rectangles.
void Terminal::copy_cells(int top, int bottom, int left, int right) {
  VTermScreen* vs = vterm_obtain_screen(vt_);
  for (int r = top; r < bottom; ++r)
    for (int c = left; c < right; ++c) {
      VTermScreenCell cell{};
      if (!vterm_screen_get_cell(vs, VTermPos{r, c}, &cell)) continue;
      // The right half of a double-width character holds no character.
      const std::uint32_t cp = cell.chars[0];
      // An empty cell holds 0 and becomes a space; combining marks after the first code point are
      // dropped.
      screen_.put(r, c, TextCell{cp == 0 ? std::uint8_t{' '} : latin1_look_alike(cp), cell.attrs.reverse != 0});
    }
}

// The low byte is the character and the high byte the scan code. 0x4800 has no character, so scan
// code 0x48 decides and Up is sent; a scan code without a mapping sends nothing.
void Terminal::key(std::uint16_t word) {
  const auto ch = static_cast<std::uint8_t>(word & 0xFF);
  const auto scan = static_cast<std::uint8_t>(word >> 8);
  if (ch == 0 || ch == 0xE0) {
    const VTermKey k = key_of_scan(scan);
    if (k != VTERM_KEY_NONE) vterm_keyboard_key(vt_, k, VTERM_MOD_NONE);
    return;
  }
  switch (ch) {
    case '\r': vterm_keyboard_key(vt_, VTERM_KEY_ENTER, VTERM_MOD_NONE); return;
    case '\t': vterm_keyboard_key(vt_, VTERM_KEY_TAB, VTERM_MOD_NONE); return;
    case 0x1B: vterm_keyboard_key(vt_, VTERM_KEY_ESCAPE, VTERM_MOD_NONE); return;
    case '\b':
      // Backspace itself (scan code 0x0E) erases; Ctrl-H is its control character.
      if (scan == 0x0E) {
        vterm_keyboard_key(vt_, VTERM_KEY_BACKSPACE, VTERM_MOD_NONE);
        return;
      }
      break;
    default: break;
  }
  // Control characters go out as the raw byte, past libvterm: Ctrl-C sends 0x03, which the
  // pseudo-terminal's line discipline can turn into an interrupt.
  if (ch < 0x20 || ch == 0x7F) {
    const char c = static_cast<char>(ch);
    if (send_) send_(std::string_view(&c, 1));
    return;
  }
  // Latin-1 codes equal their Unicode code points, so 0xE9 needs no table and leaves as two UTF-8
  // bytes.
  vterm_keyboard_unichar(vt_, ch, VTERM_MOD_NONE);
}

}  // namespace lifebench
