#include "app/editing.h"

#include <functional>
#include <optional>

#include "app/fresh_open.h"
#include "app/simulation.h"
#include "app/startpattern.h"
#include "app/undo.h"
#include "cells/blocks.h"
#include "cells/blockturn.h"
#include "cells/view/display.h"
#include "cells/opening.h"
#include "cells/engine/generations.h"
#include "cells/engine/plane.h"
#include "cells/formats/rle.h"
#include "cells/stampfile.h"
#include "cells/stamphand.h"
#include "cells/engine/worldcopy.h"
#include "cells/worldpad.h"
#include "cells/worldswitch.h"
#include "menu/pads.h"
#include "platform/host.h"

namespace lifebench {
namespace {

void say(const std::string& text) { padtext(50, 50, text.c_str(), 5); }

bool menus_closed_for_paste = false;  // the menus were open when a paste came

// Reads a pattern to open anew, or answers nothing with the reason.
using reader = std::function<std::optional<stamp_source>(std::string& error)>;

bool changes_world(fn command) {
  return command == m_celltoggle || command == m_fill || command == m_empty || command == m_reverse ||
         command == m_usefile || command == m_seed;
}

// A pattern read for opening: the pad about the world's size it asks for
// first (a world switched, the pattern is read again for it by
// `read_again`), then opened by `open` (afresh, or into hand), shown, and
// its other pads.
void open_read(stamp_source stamp, const reader& read_again, std::string (*open)(const stamp_source&)) {
  if (offer_world(stamp)) {
    std::string error;
    std::optional<stamp_source> again = read_again(error);
    if (!again) {
      say(error);
      return;
    }
    stamp = std::move(*again);
  }
  note_change_start();
  const std::string note = open(stamp);
  note_change_end();
  display();
  offer_rule(stamp);
  if (!note.empty()) say(note);
}

}  // namespace

void run_command_noting_change(fn command, submenu* node) {
  if (!changes_world(command)) {
    command(node);
    return;
  }
  note_change_start();
  command(node);
  note_change_end();
}

void paste_clipboard() {
  std::optional<std::string> text = host().clipboard_text();
  if (!text) {
    const std::string why = host().clipboard_refusal();
    say(why.empty() ? "The clipboard holds no text: nothing pasted" : "Nothing pasted: " + why);
    return;
  }
  std::string error;
  const std::string bytes = *text;
  std::optional<stamp_source> stamp = read_bytes_to_open(std::move(*text), "the clipboard", error);
  if (!stamp) {
    say(error);
    return;
  }
  open_read(
      std::move(*stamp), [&bytes](std::string& why) { return read_bytes_to_open(bytes, "the clipboard", why); },
      hold_stamp);
  // The world stood still under the menus the paste closed: it stays so.
  if (menus_closed_for_paste) m_pause(nullptr);
  menus_closed_for_paste = false;
}

void paste_closes_menus() { menus_closed_for_paste = true; }

void place_hand() {
  if (blockon != 2) {
    say("Nothing in hand: paste or read a stamp first");
    return;
  }
  const int cut = stamp_cells_past_edge();
  note_change_start();
  mod = 1;
  enterblk();
  note_change_end();
  let_go_of_hand();
  // Cut as the system cuts a stamp at its world's edge, and said.
  if (cut > 0)
    say(std::to_string(cut) + (cut == 1 ? " live cell" : " live cells") + " of the paste lay past the world's edge: cut");
}

void let_go_of_hand() {
  m_unblock(nullptr);
  hand_sink();
}

bool world_worked() { return generations != 0 || undo_levels() != 0 || redo_levels() != 0; }

void ask_to_quit() {
  static bool asking = false;
  if (asking) return;
  asking = true;
  const bool yes = padtext_asks(50, 50, kQuitQuestion, 5, 'Y');
  asking = false;
  if (yes) m_exit(nullptr);
}

void copy_block() {
  if (blockon == 0) {
    say("No block marked: nothing copied");
    return;
  }
  if (!host().set_clipboard_text(
          encode_rle(block_pattern(), rule_text_for_world(rule_name(world_rule()), world_size_now()), dying_in_use())))
    say("The clipboard cannot be written: nothing copied");
}

void undo_edit() {
  if (!undo_change()) return;
  steps = 0;  // the world stands where it was taken back to
  mod = 1;
}

void redo_edit() {
  if (!redo_change()) return;
  steps = 0;
  mod = 1;
}

void turn_or_flip(turn_step step) {
  std::string error;
  note_change_start();
  const turn_result result = turn_block(step, error);
  note_change_end();
  if (result == turn_result::refused) say(error);
  if (result == turn_result::cells) mod = 1;
}

void mark_world() {
  // The cursor goes to the world's corner nearest to it, the fixed corner
  // to the opposite one.
  const int columns = world_columns(), rows = world_rows();
  const int c = oldX < columns / 2 ? 0 : columns - 1;
  const int r = oldY < rows / 2 ? 0 : rows - 1;
  mark_block(columns - 1 - c, rows - 1 - r, c, r);
}

void empty_world() {
  note_change_start();
  put_world(world_cells{});
  note_change_end();
  mod = 1;
}

void open_file(const std::string& path) {
  std::string error;
  std::optional<start_pattern> pattern = read_start_pattern(path, error);
  if (!pattern) {
    say(error);
    return;
  }
  open_read(
      std::move(pattern->stamp),
      [&path](std::string& why) -> std::optional<stamp_source> {
        std::optional<start_pattern> again = read_start_pattern(path, why);
        if (!again) return std::nullopt;
        return std::move(again->stamp);
      },
      open_fresh);
}

}  // namespace lifebench
