// Opening a pattern: a file named on the command line or dropped on the
// window or the page, or a text pasted from the clipboard, read as "Read
// stamp from disk" reads a file (the same formats, limits and refusals).
// A file is stamped onto the world at once, centred (open_stamp; a fresh
// open then lets go of the stamp); a paste is taken into hand floating at
// the cursor, stamping nothing (hold_stamp, cells/stamphand.h).
//
// A pattern larger than the world keeps its middle (the world's size of it,
// or the whole side where it is no longer than the world's), placed at the
// world's top-left corner, and says so.
#pragma once

#include <optional>
#include <string>

#include "cells/formats/patternfile.h"

namespace lifebench {

// The file `name` read for opening: as read_stamp_file (cells/stampfile.h),
// keeping the middle of an RLE or plaintext pattern larger than the world.
std::optional<stamp_source> read_file_to_open(const std::string& name, std::string& error);
// The same for bytes in hand (the clipboard's), named `name` in a refusal.
std::optional<stamp_source> read_bytes_to_open(std::string bytes, const std::string& name, std::string& error);

// What opening a width x height pattern says: "960 x 981: its middle 136 x
// 60 kept" for one larger than the world, "" for one that fits.
std::string kept_part_note(int width, int height);

// Opens `stamp`: its part to keep (all of it, or its middle) becomes the
// stamp in hand, as it lies; the cursor moves to where that part lies
// centred in the world (halfway, rounded down), the block becomes a stamp
// block of its size with its outline drawn there, and the part is stamped
// (enterblk, by the edit rule; mod = 1). Answers kept_part_note. Draws no
// cells: the next display does.
std::string open_stamp(const stamp_source& stamp);

// Takes `stamp` into hand floating (a paste): its part to keep becomes the
// stamp in hand, hanging from the cursor where it stands as a stamp block,
// drawn with its cells (hand_float, cells/stamphand.h); no cell of the world
// changes. Answers kept_part_note.
std::string hold_stamp(const stamp_source& stamp);

}  // namespace lifebench
