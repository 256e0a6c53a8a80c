// The configuration file MENU.TMP: the whole key set-up (key table, logical
// key names, bindings and macros) written to the current directory and read
// back by user command. Commands are not stored: the file refers to them by
// the logical-key numbers the menu definitions give them.
//
// The file, one item a line, CR LF line ends:
//   __TIME__ __DATE__              a header; these 17 characters, never read
//   lastkey                         decimal: the key-table slots in use
//   code, name                      per slot 0..lastkey-1: "%08X" and the name
//   number, name                    per logical key 1..508 that has a command
//                                   or a name ("unknown" if it has only a
//                                   command), in rising order
//   0                               end of the logical keys
//   name, key names..., empty line  per slot 0..lastkey-1 that has a macro: the
//                                   slot's name, then each macro key as
//                                   find_keyname names it, in playback order
//   endofmacros
//
// Reading merges the file into the running set-up: slots, logical-key names
// and macros the file does not mention keep their state. A macro is filed
// under the slot indexofname finds for its name (slot 0 for unknown names,
// where playback never looks), and each macro key becomes lkeyofname of its
// line, so a key written in the fallback form "[%08X]" comes back as code 0.
//
// The reader takes the whole file first and changes nothing unless all of it
// is well formed: a file that ends early, lacks "endofmacros", gives a key
// count outside 0..331, a logical key outside 1..508 or a line that is not
// the number it should be is reported in a text pad naming the line, and
// every table stays as it was. A file that cannot be read or written is
// reported the same way; a write goes to a temporary file that replaces
// MENU.TMP only once complete.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu/command.h"

namespace lifebench {

inline constexpr const char* kConfigFile = "MENU.TMP";
inline constexpr const char* kConfigHeader = "__TIME__ __DATE__";
inline constexpr const char* kConfigEnd = "endofmacros";
// The largest MENU.TMP the reader takes: far beyond any key set-up (every
// slot, logical key and a long macro on each slot fit in a few hundred kB).
constexpr std::uintmax_t kConfigFileLimit = std::uintmax_t{4} << 20;
// The longest text line the reader takes whole (readstr).
constexpr std::size_t kConfigLineMax = 68;

// A configuration file's content as read, before it touches any table.
struct ConfigSetup {
  struct Slot {
    std::int32_t code;
    std::string name;
  };
  struct LogicalKey {
    int number;  // 1..508
    std::string name;
  };
  struct Macro {
    std::string slot_name;          // resolved with indexofname when applied
    std::vector<std::string> keys;  // resolved with lkeyofname when applied
  };
  std::vector<Slot> slots;               // slot 0 up; their number is the new lastkey, 0..331
  std::vector<LogicalKey> logical_keys;  // in file order
  std::vector<Macro> macros;             // in file order
};

// The text of a configuration file split into lines the way the reader
// takes them. A line is what stands before a line feed (the last line needs
// none). A line longer than kConfigLineMax characters is split: its first 68
// characters are one line, the 69th is lost and the rest is read as the next
// line (which still counts as the same line of the file). The text is not
// copied: it must outlive the reader.
class ConfigLines {
 public:
  explicit ConfigLines(std::string_view text) : text_(text) {}
  bool at_end() const { return pos_ >= text_.size(); }
  // The file line the next read starts on (1-based).
  int line() const { return line_; }

 private:
  friend std::optional<std::string_view> readstr(ConfigLines& in);
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// The next line of `in` without its line end, a view into the text `in`
// reads; nothing when the text is used up.
std::optional<std::string_view> readstr(ConfigLines& in);

// Parses a whole configuration file (line feeds as line ends; carriage
// returns already dropped). Answers the set-up it holds, or nothing with
// `error` saying where a damaged file goes wrong: "MENU.TMP line N: what",
// N its 1-based line (the line after the last one when the file ends early).
// Reads no table.
std::optional<ConfigSetup> parse_config(std::string_view text, std::string& error);

// Merges a parsed set-up into the running tables: lastkey, the listed slots'
// codes and names (copies), the listed logical keys' names, then each macro
// in file order, replacing the macro or binding of its slot (an empty key
// list leaves the slot without one). `setup` is one parse_config answered,
// whose ranges it has checked: at most kKeySlots slots, logical keys 1..508.
void apply_config(const ConfigSetup& setup);

// The configuration file as write_config writes it, with line feeds as line
// ends. Changes nothing: a logical key with a command and no name is written
// as "unknown" but not named here.
std::string config_text();

// "Write configuration to disk": writes MENU.TMP (CR LF) from the tables,
// then names "unknown" every logical key that has a command but no name. A
// failed write is shown in a text pad and changes nothing. `node` is ignored.
void write_config(submenu* node);
// "Read configuration from disk": reads MENU.TMP as a DOS text file and
// applies it, or shows in a text pad why it could not. `node` is ignored.
void read_config(submenu* node);

}  // namespace lifebench
