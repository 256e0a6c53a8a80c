/*
 * Turns the bytes of a file or of the clipboard into a parsed stamp, then puts the part that fits
 * the world into hand. Both readers end in one parsing helper. Both placing functions cut the
 * stamp with the same middle_area call as the note they return, so the note gives the size taken.
 */
#include "cells/opening.h"

#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/stampfile.h"
#include "cells/stamphand.h"
#include "platform/shown.h"
#include "platform/textfile.h"

namespace lifebench {
namespace {

std::optional<stamp_source> parsed(std::optional<std::string> text, const std::string& shown_name, std::string& error) {
  // The reader has refused: its own message stays in error, without a second name before it.
  if (!text) return std::nullopt;
  std::string why;
  std::optional<stamp_source> source = parse_stamp_source_middle(std::move(*text), why, world_columns(), world_rows());
  if (!source) error = shown_name + ": " + why;
  return source;
}

std::string size_text(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

std::optional<stamp_source> read_file_to_open(const std::string& name, std::string& error) {
  return parsed(read_pattern_text(name, kStampFileLimit, error), escaped(name), error);
}

std::optional<stamp_source> read_bytes_to_open(std::string bytes, const std::string& name, std::string& error) {
  return parsed(pattern_text_of(std::move(bytes), kStampFileLimit, name, error), name, error);
}

std::string kept_part_note(int width, int height) {
  // A 200 x 40 pattern in a 136 x 60 world is only too wide, so 136 x 40 of it is kept.
  if (width <= world_columns() && height <= world_rows()) return "";
  const cell_area part = middle_area(width, height, world_columns(), world_rows());
  return size_text(width, height) + ": its middle " + size_text(part.columns, part.rows) + " kept";
}

std::string open_stamp(const stamp_source& stamp) {
  const cell_area part = middle_area(stamp.width, stamp.height, world_columns(), world_rows());
  hand_hold(stamp_source_cells(stamp, part.columns, part.rows, part.first_column, part.first_row));
  if (blockon != 0) offblk();
  hang_stamp_block(part.columns, part.rows);
  curX = static_cast<std::int16_t>((world_columns() - part.columns) / 2);
  curY = static_cast<std::int16_t>((world_rows() - part.rows) / 2);
  // enterblk measures the room to the world's edge from oldX and oldY, so the cursor must have
  // moved before it runs. A cursor already in place needs only the outline.
  if (curX != oldX || curY != oldY) {
    updpointer();  // moves the cursor and draws the outline there
  } else {
    onblk();
  }
  mod = 1;
  enterblk();
  return kept_part_note(stamp.width, stamp.height);
}

std::string hold_stamp(const stamp_source& stamp) {
  const cell_area part = middle_area(stamp.width, stamp.height, world_columns(), world_rows());
  // The old outline comes off before hang_stamp_block changes the block it belongs to.
  if (blockon != 0) offblk();
  hand_hold(stamp_source_cells(stamp, part.columns, part.rows, part.first_column, part.first_row));
  hang_stamp_block(part.columns, part.rows);
  hand_float();
  onblk();
  return kept_part_note(stamp.width, stamp.height);
}

}  // namespace lifebench
