#include "cells/stampfile.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/engine/generations.h"
#include "cells/formats/patternfile.h"
#include "cells/formats/patternrule.h"
#include "cells/engine/plane.h"
#include "cells/stamphand.h"
#include "cells/stampname.h"
#include "cells/worldpad.h"
#include "menu/pads.h"
#include "platform/dirlist.h"
#include "platform/excursion.h"
#include "platform/host.h"
#include "platform/interpreter.h"
#include "platform/samples.h"
#include "platform/shown.h"
#include "platform/textfile.h"

namespace lifebench {

std::string filnam;
const char* root = "";

namespace {

pattern outcells;              // the block being taken by writeit
int outcol = 0;                // column of outcells that writeit is in
stamp_cells incells;           // the part of the stamp being stamped
std::size_t incell = 0;        // next cell of incells for readit
int inrow = 0;                 // row of incells that readit is in

void show_message(const std::string& message) { padtext(50, 50, message.c_str(), 5); }

// The stamps to choose from: images/ below the working directory, or the
// installed samples when there is none here and they are; then, where the
// host asks for it (the page), the working directory itself.
void list_stamps() {
  const std::string samples = has_images_folder() ? "" : installed_samples();
  if (samples.empty()) {
    run_command_line("dir /w images");
  } else {
    host().text_write(wide_listing(samples));
  }
  if (host().prompt_lists_working_folder()) host().text_write(wide_listing("."));
}

}  // namespace

namespace {

// The file `name` read as pattern text and parsed by `parse`; its refusal
// names the file.
template <typename Parse>
std::optional<stamp_source> read_and_parse(const std::string& name, std::string& error, Parse parse) {
  std::optional<std::string> text = read_pattern_text(name, kStampFileLimit, error);
  if (!text) return std::nullopt;
  std::string why;
  std::optional<stamp_source> source = parse(std::move(*text), why);
  if (!source) error = escaped(name) + ": " + why;
  return source;
}

}  // namespace

std::optional<stamp_source> read_stamp_file(const std::string& name, std::string& error) {
  // The stamp lands with its top-left cell on the cursor: no more than the
  // world's size of it is ever stamped.
  return read_and_parse(name, error, [](std::string text, std::string& why) {
    return parse_stamp_source(std::move(text), why, cell_area{world_columns(), world_rows()});
  });
}

std::optional<stamp_source> read_stamp_file_part(const std::string& name, std::string& error,
                                                 const part_to_keep& keep_for) {
  return read_and_parse(name, error, [&keep_for](std::string text, std::string& why) {
    return parse_stamp_source_part(std::move(text), why, keep_for);
  });
}

void choose_stamp(const std::string& name, const stamp_source& stamp) {
  filnam = name;
  hand_from_file();
  hang_stamp_block(stamp.width, stamp.height);
  onblk();
}

void offer_rule(const stamp_source& s) {
  const rule_pad pad = rule_pad_for(s.cells.rule, world_rule());
  if (pad.text.empty()) return;
  if (padtext_asks(50, 50, pad.text.c_str(), 5, kTakeRuleKey) && pad.offered) set_world_rule(*pad.offered);
}

bool getname(std::string& name, name_use use, std::string& error) {
  savescr();
  list_stamps();
  host().text_write("\n\n\nEnter the base file name: ");
  std::string typed = read_whole_line();
  if (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.back()))) typed.pop_back();
  // A line typed with CR LF (or read from a DOS file) keeps no CR.
  while (!typed.empty() && (typed.back() == '\r' || typed.back() == '\n')) typed.pop_back();
  const std::string full = std::string(root) + typed;
  const char* refusal = nullptr;
  if (full.empty()) {
    refusal = "No name given: nothing done.";
  } else if (full.find('\0') != std::string::npos) {
    refusal = "Name refused: it holds a NUL byte.";
  } else if (full.size() > kNameSize - 1) {
    refusal = "Name refused: longer than 79 characters.";
  }
  if (refusal) {
    error = refusal;
    host().text_write("\n " + error + "\n\n");
    return false;
  }
  name = use == name_use::read ? find_stamp(full, installed_samples()) : full;
  host().text_write("\n using '" + escaped(name) + "'\n\n");
  return true;
}

std::int16_t writeit(std::int16_t val) {
  // Under a Generations rule the dying cells are kept with their state too.
  const dying_planes& dying = dying_of(new_ptr);
  const int state = dying.count > 0 ? cell_state(new_ptr, dying, walked_column, walked_row) : val != 0 ? 1 : 0;
  if (state != 0) add_state_within(outcells, cell_area{}, outcells.height, outcol, 1, state);
  ++outcol;
  return val;
}

void writelf() {
  ++outcells.height;
  outcol = 0;
}

std::int16_t readit(std::int16_t it) {
  const stamp_cell v = incell < incells.cells.size() ? incells.cells[incell] : stamp_cell::unread;
  const int state = incell < incells.states.size() ? incells.states[incell] : -1;
  ++incell;
  if (v == stamp_cell::unread) return it;
  // Under a Generations rule a multi-state stamp's dying cells are dying
  // here (at most the rule's last state), and every other cell it gives
  // leaves no dying state; under a two-state rule they are live.
  if (dying_in_use()) {
    const int dying = state >= 2 ? std::min(state, world_rule().states - 1) : 0;
    set_dying(dying_of(new_ptr), walked_column, walked_row, dying);
    if (dying != 0) return 0;
  }
  return static_cast<std::int16_t>(v == stamp_cell::live ? 1 : 0);
}

void readlf() {
  if (inrow == incells.failed_row) failflag = 1;
  ++inrow;
}

pattern block_pattern() {
  outcells = pattern{};
  outcol = 0;
  // Only the part of the block inside the world is taken: a stamp block
  // may promise far more than the world holds (its top-left cell, the
  // cursor's, is always inside). Outside the system's world a block wraps
  // round the edges and holds at most the world.
  if (blockon != 0) {
    if (system_world()) {
      const block_bounds b = block_rect();
      outcells.width = std::min(b.right, kColumns - 1) - b.left + 1;
    } else {
      outcells.width = block_span_now().columns.count;
    }
  }
  // writelf counts the rows as the walk ends them; writeit puts each live
  // cell in the row being walked.
  eachblk_inside(writeit, writelf);
  pattern p = std::move(outcells);
  outcells = pattern{};
  return p;
}

bool write_block_file(const std::string& name, std::string& error, std::string* kept) {
  const std::string rule = rule_text_for_world(rule_name(world_rule()), world_size_now());
  const pattern p = block_pattern();
  const long long dying = dying_cells(p);
  if (kept && dying > 0 && format_for_name(name) != pattern_format::rle)
    *kept = "Written: live cells only, " + std::to_string(dying) + " dying cell" + (dying == 1 ? "" : "s") +
            " left out (one bit a cell; .rle keeps them)";
  return write_file_atomically(name, with_dos_line_ends(encode_pattern_file(name, p, rule, dying_in_use())), error);
}

void writeblk() {
  if (blockon == 0) return;
  std::string name, error;
  if (!getname(name, name_use::write, error)) {
    restorescr();
    show_message(error);
    return;
  }
  std::string kept;
  const bool written = write_block_file(name, error, &kept);
  restorescr();
  if (!written) {
    host().write_failed();
    show_message(error);
  } else if (!kept.empty()) {
    show_message(kept);
  }
}

void readblk() {
  std::string name, error;
  if (!getname(name, name_use::read, error)) {
    restorescr();
    show_message(error);
    if (blockon != 0) onblk();
    return;
  }
  const std::optional<stamp_source> stamp = read_stamp_file(name, error);
  restorescr();
  if (!stamp) {
    show_message(error);
    if (blockon != 0) onblk();
    return;
  }
  // Not choose_stamp: the rule's pad is shown before the outline is drawn,
  // so that the pad is seen over the world alone.
  filnam = name;
  hand_from_file();
  hang_stamp_block(stamp->width, stamp->height);
  offer_rule(*stamp);
  onblk();
}

void enterblk() {
  // The stamp's top-left cell is the cursor's; only the part inside the
  // world is read and walked (outside the system's world, where the stamp
  // wraps round the edges, its top-left part the world's size).
  std::string error;
  std::optional<hand_stamp> stamp = system_world() ? take_hand(kColumns - oldX, kRows - oldY, error)
                                                   : take_hand(world_columns(), world_rows(), error);
  if (!stamp) {
    show_message(error);
    return;
  }
  hang_stamp_block(stamp->width, stamp->height);
  incells = std::move(stamp->part);
  incell = 0;
  inrow = 0;
  eachblk_inside(readit, readlf);
  incells = stamp_cells{};
}

int stamp_cells_past_edge() {
  if (!system_world()) return 0;
  std::string error;
  const std::optional<hand_stamp> size = take_hand(0, 0, error);
  const int inside_columns = kColumns - oldX, inside_rows = kRows - oldY;
  if (!size || (size->width <= inside_columns && size->height <= inside_rows)) return 0;
  const std::optional<hand_stamp> whole = take_hand(size->width, size->height, error);
  int cut = 0;
  if (whole)
    for (int r = 0; r < whole->part.rows; ++r)
      for (int c = 0; c < whole->part.columns; ++c)
        if ((c >= inside_columns || r >= inside_rows) && whole->part.at(c, r) == stamp_cell::live) ++cut;
  return cut;
}

void m_writedisk(submenu*) {
  if (blockon != 0) offblk();
  mod = 1;
  writeblk();
}

void m_readdisk(submenu*) {
  if (blockon != 0) offblk();
  mod = 1;
  readblk();
}

void m_usefile(submenu*) {
  mod = 1;
  enterblk();
}

void reset_stampfile() {
  filnam.clear();
  outcells = pattern{};
  outcol = 0;
  incells = stamp_cells{};
}

}  // namespace lifebench
