#include "app/editing.h"

#include <deque>
#include <functional>
#include <optional>

#include "app/keylist.h"
#include "app/simulation.h"
#include "app/startpattern.h"
#include "app/undo.h"
#include "cells/blocks.h"
#include "cells/blockturn.h"
#include "cells/view/display.h"
#include "cells/opening.h"
#include "cells/engine/plane.h"
#include "cells/formats/rle.h"
#include "cells/stampfile.h"
#include "cells/engine/worldcopy.h"
#include "cells/worldpad.h"
#include "cells/worldswitch.h"
#include "menu/keyreader.h"
#include "menu/keytyping.h"
#include "menu/openmenus.h"
#include "menu/pads.h"
#include "platform/host.h"

namespace lifebench {
namespace {

// A request waiting: an action, or a file to open.
struct request {
  std::optional<Action> action;
  std::string path;
};

constexpr std::size_t kMostWaiting = 64;  // requests beyond these are dropped
std::deque<request> waiting;
bool serving = false;  // a request is being carried out: no other starts inside it

void say(const std::string& text) { padtext(50, 50, text.c_str(), 5); }

void queue(request r) {
  if (waiting.size() < kMostWaiting) waiting.push_back(std::move(r));
}

// The key list and copy change nothing in the world: they may run over the
// menus.
bool needs_world(const request& r) { return !r.action || (*r.action != Action::key_list && *r.action != Action::copy); }

void carry_out(const request& r) {
  if (!r.action) {
    open_file(r.path);
    return;
  }
  switch (*r.action) {
    case Action::paste: paste_clipboard(); break;
    case Action::copy: copy_block(); break;
    case Action::undo: undo_edit(); break;
    case Action::redo: redo_edit(); break;
    case Action::rotate_left:
    case Action::rotate_right:
    case Action::flip_left_right:
    case Action::flip_top_bottom: turn_or_flip(*r.action); break;
    case Action::mark_world: mark_world(); break;
    case Action::empty_world: empty_world(); break;
    case Action::key_list: show_key_list(); break;
    default: break;
  }
}

// Every open menu closed, as <KEY-TOTAL-ESC> closes them (or one
// <KEY-ESC> each when no key delivers that).
void close_menus() {
  if (const std::optional<std::int32_t> total = key_delivering(KEY_TOTAL_ESC)) {
    type_keys({*total});
  } else if (const std::optional<std::int32_t> esc = key_delivering(KEY_ESC)) {
    type_keys(std::vector<std::int32_t>(open_menus(), *esc));
  }
}

// Reads a pattern to open anew, or answers nothing with the reason.
using reader = std::function<std::optional<stamp_source>(std::string& error)>;

bool changes_world(fn command) {
  return command == m_celltoggle || command == m_fill || command == m_empty || command == m_reverse ||
         command == m_usefile || command == m_seed;
}

// A pattern read for opening: the pad about the world's size it asks for
// first (a world switched, the pattern is read again for it by
// `read_again`), then stamped, shown, and its other pads.
void open_read(stamp_source stamp, const reader& read_again) {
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
  const std::string note = open_stamp(stamp);
  note_change_end();
  display();
  offer_rule(stamp);
  if (!note.empty()) say(note);
}

turn_step step_of(Action action) {
  switch (action) {
    case Action::rotate_left: return turn_step::left;
    case Action::rotate_right: return turn_step::right;
    case Action::flip_left_right: return turn_step::left_right;
    default: break;
  }
  return turn_step::top_bottom;
}

}  // namespace

bool editing_action(Action action) {
  switch (action) {
    case Action::paste:
    case Action::copy:
    case Action::undo:
    case Action::redo:
    case Action::rotate_left:
    case Action::rotate_right:
    case Action::flip_left_right:
    case Action::flip_top_bottom:
    case Action::mark_world:
    case Action::empty_world:
    case Action::key_list:
      queue(request{action, ""});
      return true;
    default:
      return false;
  }
}

void request_open_file(const std::string& path) { queue(request{std::nullopt, path}); }

bool edits_waiting() { return !waiting.empty(); }

void serve_edits() {
  if (serving) return;
  serving = true;
  while (!waiting.empty()) {
    const request r = std::move(waiting.front());
    waiting.pop_front();
    carry_out(r);
    // As the main loop draws the menus' commands before the next generation.
    if (mod != 0 && steps != 0) {
      display();
      mod = 0;
    }
  }
  serving = false;
}

void serve_edits_in_menus() {
  if (serving || !menus_waiting()) return;
  serving = true;
  while (!waiting.empty()) {
    if (needs_world(waiting.front())) {
      close_menus();
      break;
    }
    const request r = std::move(waiting.front());
    waiting.pop_front();
    carry_out(r);
  }
  serving = false;
}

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
  open_read(std::move(*stamp), [&bytes](std::string& why) { return read_bytes_to_open(bytes, "the clipboard", why); });
}

void copy_block() {
  if (blockon == 0) {
    say("No block marked: nothing copied");
    return;
  }
  if (!host().set_clipboard_text(
          encode_rle(block_pattern(), rule_text_for_world(rule_name(world_rule()), world_size_now()))))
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

void turn_or_flip(Action action) {
  std::string error;
  note_change_start();
  const turn_result result = turn_block(step_of(action), error);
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
  open_read(std::move(pattern->stamp), [&path](std::string& why) -> std::optional<stamp_source> {
    std::optional<start_pattern> again = read_start_pattern(path, why);
    if (!again) return std::nullopt;
    return std::move(again->stamp);
  });
}

void reset_editing() {
  waiting.clear();
  serving = false;
}

}  // namespace lifebench
