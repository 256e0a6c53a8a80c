// Stamp files: writing the block to a file the user names, reading a
// stamp's size into a stamp block hanging from the cursor, and stamping the
// file's cells onto the world at the cursor. Besides the system's own
// stamp format (cells/formats/stampformat.h) the files may be RLE or plaintext, as
// other Life programs write them: a file read is told by its content, a
// file written by its name (cells/formats/patternfile.h).
//
// A stamp chosen with "Read stamp from disk" is not held in memory: only
// the name of its file is kept, and every "Stamp onto cell plane" reads
// that file anew. What is stamped is the stamp in hand (cells/stamphand.h):
// that file, or a pattern opened from outside and held in memory, either
// turned as the user turned it. Names are asked for on the text screen inside a
// text-mode excursion (platform/excursion.h); a name to read that holds no
// folder is also looked for in images/ and the installed samples
// (cells/stampname.h). Files compressed with gzip are read as well
// (platform/textfile.h, read_pattern_text).
//
// What goes wrong is said, never lost: a file that cannot be read or
// written, a header that is not a stamp's, stamping before any stamp was
// chosen: each is shown in a text pad once the picture is back, and the
// world, the block and filnam stay as they were. Files are written whole to
// a temporary file and renamed over the target (platform/textfile.h), so a
// failed write leaves the old file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cells/formats/pattern.h"
#include "cells/formats/patternfile.h"
#include "menu/command.h"

namespace lifebench {

// The largest stamp, RLE or plaintext file read: generous (a stamp file of
// the whole world is 8 kB, a large RLE pattern a few MB), and it keeps a
// hostile file from taking all memory.
constexpr std::uintmax_t kStampFileLimit = std::uintmax_t{256} << 20;

constexpr int kNameSize = 80;  // a typed name holds at most kNameSize - 1 characters

// The file chosen by the last successful "Read stamp from disk": the path
// it was read from, which may be longer than a typed name; empty at start.
// "Write box to disk" does not change it, nor does opening a pattern
// (cells/opening.h), which is held in memory.
extern std::string filnam;
// The prefix put before every typed name: the empty text.
extern const char* root;

// What a name is asked for: a file to write, or a stamp to read.
enum class name_use { write, read };

// Asks for a file name: begins a text-mode excursion (savescr) and leaves it
// open for the caller's restorescr; shows the wide listing of "images" (of
// the installed samples when the working directory has no images/), and
// then that of the working directory when the host asks for it
// (Host::prompt_lists_working_folder);
// prompts "Enter the base file name: ", reads the whole line, drops one
// trailing white-space character and then every trailing CR and LF. The
// name is root followed by the typed text; to read, it becomes the path it
// is read from (find_stamp). It is stored in `name` and shown as
// " using 'NAME'" (control characters escaped). Refused with one line on
// the text screen, answering false with `name` untouched and the same words
// in `error` for the caller to show once the picture is back: the empty
// name ("No name given: nothing done."), a name holding a NUL byte, and one
// longer than kNameSize - 1 characters.
bool getname(std::string& name, name_use use, std::string& error);

// The file `name` read as a stamp of any format (uncompressed first when it
// is gzip'd), or a one-line reason that names the file, its control
// characters escaped (platform/shown.h) in the name and the text alike.
std::optional<stamp_source> read_stamp_file(const std::string& name, std::string& error);

// As read_stamp_file, keeping of an RLE or plaintext file the part that
// `keep_for` names for its size (parse_stamp_source_part), not the
// top-left world-sized one.
std::optional<stamp_source> read_stamp_file_part(const std::string& name, std::string& error,
                                                 const part_to_keep& keep_for);

// Chooses the stamp `stamp`, read from `name`, as a successful "Read stamp
// from disk" does, without the prompt and the rule note: the name becomes
// filnam, the stamp in hand that file as it lies, the block a stamp block
// of the stamp's size, and its outline is drawn at the cursor.
void choose_stamp(const std::string& name, const stamp_source& stamp);
// The pad about a stamp's rule, when there is something to say (rule_pad_for,
// cells/formats/patternrule.h): an RLE file naming a rule other than the world's is
// offered, R switching the world to it from the next generation, any other
// key keeping the world's; a rule that is not Life-like is said.
void offer_rule(const stamp_source& stamp);

// "Write box to disk" without its outline and mod: nothing without a block;
// else getname into a buffer of its own, the file written, restorescr, and a
// text pad if the name was refused or the write failed.
void writeblk();
// "Read stamp from disk" without its outline and mod: getname, the file's
// size read (a stamp file's header; an RLE or plaintext file decoded
// whole), restorescr; on success the name becomes filnam (the stamp in
// hand, as it lies) and the block a stamp block of that size with its
// outline drawn, after offer_rule's pad;
// on failure a text pad says why and the block's outline is drawn again as
// it was.
void readblk();
// Stamping the stamp in hand (take_hand, cells/stamphand.h): filnam read
// anew unless a stamp is held, the block made a stamp block of the size it
// has now (turned), and the stamp's cells inside the world set by the edit
// rule, dead cells clearing what lies beneath; cells a short stamp file
// does not reach stay as they were. No prompt, no outline, no rule note.
// On failure a text pad, and nothing changes.
void enterblk();
// The live cells of the stamp in hand that enterblk at the cursor now would
// leave out, lying past the system's world's right or bottom edge; 0 in
// every other world, where a stamp goes round the edges.
int stamp_cells_past_edge();

// The block's cells as a pattern, taken by eachblk_inside(writeit,
// writelf): the part of the block's rectangle inside the world (a stamp
// block reaching past the world's right or bottom edge gives that part, so
// a file written of it is never larger than the world), and nothing
// changes. An empty pattern (0 x 0) when there is no block.
pattern block_pattern();

// Writes the block's cells to the file named `name`: block_pattern() in the
// format the name asks for (RLE for ".rle", its header naming the world's
// rule and, outside the system's world, its torus: rule_text_for_world,
// cells/worldpad.h; plaintext for ".cells"; else the stamp format;
// cells/formats/patternfile.h),
// CR LF line ends. False, with a
// one-line reason in `error`, when the file could not be written. Under a
// Generations rule an RLE keeps the dying states; a one-bit file keeps the
// live cells, and `kept` (when given) says how many dying ones it left out.
bool write_block_file(const std::string& name, std::string& error, std::string* kept = nullptr);

// Walk callbacks. writeit records the cell (live for any val but 0) in the
// pattern being taken and answers val; writelf ends its row. readit
// answers the next cell of the stamp being stamped (its present value `it`
// when the file did not reach it); readlf ends its row and sets failflag
// once the row whose end was not a line break is passed.
std::int16_t writeit(std::int16_t val);
void writelf();
std::int16_t readit(std::int16_t it);
void readlf();

// The Disk submenu's commands.
void m_writedisk(submenu* node);  // "Write box to disk": offblk, mod = 1, writeblk
void m_readdisk(submenu* node);   // "Read stamp from disk": offblk, mod = 1, readblk
void m_usefile(submenu* node);    // "Stamp onto cell plane": mod = 1, enterblk

// Back to the state at program start (filnam empty). For tests.
void reset_stampfile();

}  // namespace lifebench
