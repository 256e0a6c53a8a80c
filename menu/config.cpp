#include "menu/config.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/pads.h"
#include "platform/host.h"
#include "platform/textfile.h"

namespace lifebench {
namespace {

// Where the reader's and the writer's complaints are shown.
constexpr std::int16_t kReportX = 50, kReportY = 50, kReportStyle = 8;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A decimal number standing alone on its line (blanks before it allowed).
std::optional<long long> decimal_line(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && is_blank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return std::nullopt;
  long long value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    // Saturates far outside every range read, so a huge number is out of
    // range rather than malformed.
    if (value < 1000000000000LL) value = value * 10 + (s[i] - '0');
  }
  return negative ? -value : value;
}

// A hexadecimal code standing alone on its line, any number of digits (an
// optional 0x before them), at most 32 bits.
std::optional<std::int32_t> hex_line(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && is_blank(s[i])) ++i;
  if (s.size() - i > 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) i += 2;
  std::uint32_t value = 0;
  const char* end = s.data() + s.size();
  const auto [stop, failure] = std::from_chars(s.data() + i, end, value, 16);
  if (failure != std::errc() || stop != end) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Reads the parts of a configuration file in order, stopping at the first
// fault with the line it lies on.
class Parser {
 public:
  explicit Parser(std::string_view text) : in_(text) {}

  std::optional<ConfigSetup> run(std::string& error) {
    ConfigSetup setup;
    int count = 0;
    if (header() && key_count(count) && slots(setup, count) && logical_keys(setup) && macros(setup))
      return setup;
    error = std::move(error_);
    return std::nullopt;
  }

 private:
  bool fail(int line, const std::string& what) {
    error_ = std::string(kConfigFile) + " line " + std::to_string(line) + ": " + what;
    return false;
  }

  // The next line into `out`, a view into the text; false (the fault
  // recorded) at the end of the text or on a line holding a NUL byte, which
  // no name can hold.
  bool line(std::string_view& out, const char* ends_early = "the file ends early") {
    line_ = in_.line();
    const auto got = readstr(in_);
    if (!got) return fail(line_, ends_early);
    if (got->find('\0') != std::string_view::npos) return fail(line_, "a NUL byte in the line");
    out = *got;
    return true;
  }

  bool header() {
    std::string_view ignored;
    return line(ignored);
  }

  bool key_count(int& out) {
    std::string_view text;
    if (!line(text)) return false;
    const auto count = decimal_line(text);
    if (!count) return fail(line_, "a key count expected");
    if (*count < 0 || *count > kKeySlots)
      return fail(line_, "key count " + std::to_string(*count) + " is not from 0 to " +
                             std::to_string(kKeySlots));
    out = static_cast<int>(*count);
    return true;
  }

  bool slots(ConfigSetup& setup, int count) {
    setup.slots.reserve(static_cast<std::size_t>(count));
    for (int slot = 0; slot < count; ++slot) {
      std::string_view text, name;
      if (!line(text)) return false;
      const auto code = hex_line(text);
      if (!code) return fail(line_, "a hexadecimal key code expected");
      if (!line(name)) return false;
      setup.slots.push_back({*code, std::string(name)});
    }
    return true;
  }

  bool logical_keys(ConfigSetup& setup) {
    for (;;) {
      std::string_view text, name;
      if (!line(text)) return false;
      const auto number = decimal_line(text);
      if (!number) return fail(line_, "a logical key number expected");
      if (*number == 0) return true;
      if (*number < 1 || *number > kLastLogicalKey)
        return fail(line_, "logical key " + std::to_string(*number) + " is not from 1 to " +
                               std::to_string(kLastLogicalKey));
      if (!line(name)) return false;
      setup.logical_keys.push_back({static_cast<int>(*number), std::string(name)});
    }
  }

  bool macros(ConfigSetup& setup) {
    static const char* const kNoEnd = "the file ends without endofmacros";
    for (;;) {
      std::string_view name;
      if (!line(name, kNoEnd)) return false;
      if (name == kConfigEnd) return true;
      ConfigSetup::Macro macro{std::string(name), {}};
      for (;;) {
        std::string_view key;
        if (!line(key, kNoEnd)) return false;
        if (key.empty()) break;
        macro.keys.emplace_back(key);
      }
      setup.macros.push_back(std::move(macro));
    }
  }

  ConfigLines in_;
  int line_ = 0;
  std::string error_;
};

// The first value added under each key, for at most `most` keys. Open
// addressing in one array sized once: no allocation per key, and keys are
// compared only when their hashes agree.
template <class Key, class Hash>
class first_index {
 public:
  explicit first_index(std::size_t most) {
    std::size_t capacity = 16;
    while (capacity < 2 * most) capacity *= 2;
    entries_.resize(capacity);
    mask_ = capacity - 1;
  }
  // Keeps the value already there when `key` was added before.
  void add(Key key, int value) {
    const std::size_t hash = Hash{}(key);
    for (std::size_t i = start(hash);; i = (i + 1) & mask_) {
      Entry& entry = entries_[i];
      if (!entry.used) {
        entry = {key, hash, value, true};
        return;
      }
      if (entry.hash == hash && entry.key == key) return;
    }
  }
  // The value of `key`, `missing` when it was never added.
  int find(Key key, int missing) const {
    const std::size_t hash = Hash{}(key);
    for (std::size_t i = start(hash);; i = (i + 1) & mask_) {
      const Entry& entry = entries_[i];
      if (!entry.used) return missing;
      if (entry.hash == hash && entry.key == key) return entry.value;
    }
  }

 private:
  struct Entry {
    Key key{};
    std::size_t hash = 0;
    int value = 0;
    bool used = false;
  };
  // Fibonacci hashing spreads keys whose hashes differ only in high bits
  // (key codes step by 0x100) over the whole table.
  std::size_t start(std::size_t hash) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  }
  std::vector<Entry> entries_;
  std::size_t mask_ = 0;
};

using name_index = first_index<std::string_view, std::hash<std::string_view>>;
using code_index = first_index<std::int32_t, std::hash<std::int32_t>>;

// How many of names[first..last] are not null.
std::size_t named(const char* const* names, int first, int last) {
  std::size_t count = 0;
  for (int i = first; i <= last; ++i) count += names[i] != nullptr;
  return count;
}

// indexofname and lkeyofname for many names, with the same answers: the
// tables' names indexed once instead of searched for each name. Valid
// while the names and codes of the tables stay as they were.
class key_name_index {
 public:
  key_name_index()
      : slots_(named(keynames, 0, kKeyLookupSlots - 1)), logical_(named(fkeynames, 1, kLastLogicalKey)) {
    for (int i = 0; i < kKeyLookupSlots; ++i)
      if (keynames[i]) slots_.add(keynames[i], i);  // the first slot of a name stays
    for (int k = 1; k <= kLastLogicalKey; ++k)
      if (fkeynames[k]) logical_.add(fkeynames[k], k);
  }
  // Names are C strings to the tables: a name ends at its first NUL.
  int indexofname(const std::string& name) const { return slots_.find(name.c_str(), 0); }
  std::int32_t lkeyofname(const std::string& name) const {
    if (const int slot = indexofname(name)) return keys[slot];
    return logical_.find(name.c_str(), 0);
  }

 private:
  name_index slots_, logical_;
};

// find_keyname for many codes, with the same answers: the first slot of
// each code found once instead of searched for each key. Its lookup copies
// the order of find_keyname (menu/keytable.cpp): the name of the code's
// first slot (when that slot is not 0 and has one), then the logical key's
// name, then the unnamed form. A change to one is a change to both.
class key_code_index {
 public:
  key_code_index() : slots_(kKeyLookupSlots) {
    for (int i = 0; i < kKeyLookupSlots; ++i) slots_.add(keys[i], i);
  }
  // Valid until the next call.
  std::string_view find_keyname(std::int32_t lkey) {
    const int slot = slots_.find(lkey, 0);
    if (slot != 0 && keynames[slot]) return keynames[slot];
    if (lkey >= 1 && lkey <= kLastLogicalKey && fkeynames[lkey]) return fkeynames[lkey];
    unnamed_ = unnamed_keyname(lkey);
    return unnamed_;
  }

 private:
  code_index slots_;
  std::string unnamed_;
};

// A name an entry already holds is kept rather than copied again: a file
// written from these tables names most slots as they are.
void set_name(const char*& entry, const std::string& name) {
  if (!entry || std::strcmp(entry, name.c_str()) != 0) replace_name(entry, name.c_str());
}

void report(const std::string& text) { padtext(kReportX, kReportY, text.c_str(), kReportStyle); }

}  // namespace

std::optional<std::string_view> readstr(ConfigLines& in) {
  if (in.at_end()) return std::nullopt;
  const std::string_view rest = in.text_.substr(in.pos_);
  const std::size_t end = rest.find('\n');
  const std::size_t length = end == std::string_view::npos ? rest.size() : end;
  if (length > kConfigLineMax) {
    in.pos_ += kConfigLineMax + 1;  // the character after the 68th is lost
    return rest.substr(0, kConfigLineMax);
  }
  in.pos_ += end == std::string_view::npos ? length : length + 1;
  ++in.line_;
  return rest.substr(0, length);
}

std::optional<ConfigSetup> parse_config(std::string_view text, std::string& error) {
  return Parser(text).run(error);
}

void apply_config(const ConfigSetup& setup) {
  lastkey = static_cast<int>(setup.slots.size());
  for (std::size_t slot = 0; slot < setup.slots.size(); ++slot) {
    keys[slot] = setup.slots[slot].code;
    set_name(keynames[slot], setup.slots[slot].name);
  }
  for (const auto& key : setup.logical_keys) set_name(fkeynames[key.number], key.name);
  if (setup.macros.empty()) return;
  const key_name_index names;
  for (const auto& macro : setup.macros) {
    struct mac* head = nullptr;
    struct mac* last = nullptr;
    for (const auto& key : macro.keys) last = append_mac(head, last, names.lkeyofname(key));
    set_macro(names.indexofname(macro.slot_name), head);
  }
}

std::string config_text() {
  std::string out;
  const auto put = [&out](std::string_view s) {
    out += s;
    out += '\n';
  };
  const int in_use = lastkey < 0 ? 0 : (lastkey > kKeySlots ? kKeySlots : lastkey);
  out.reserve(1024 + 32 * static_cast<std::size_t>(in_use));  // a slot's two lines, most of the file
  put(kConfigHeader);
  put(std::to_string(lastkey));
  for (int slot = 0; slot < in_use; ++slot) {
    char code[16];
    std::snprintf(code, sizeof code, "%08" PRIX32, static_cast<std::uint32_t>(keys[slot]));
    put(code);
    put(name_or_empty(keynames[slot]));
  }
  for (int k = 1; k <= kLastLogicalKey; ++k) {
    if (!hotkeyfn[k] && !fkeynames[k]) continue;
    put(std::to_string(k));
    put(fkeynames[k] ? fkeynames[k] : "unknown");
  }
  put("0");
  key_code_index codes;
  for (int slot = 0; slot < in_use; ++slot) {
    if (!mac[slot]) continue;
    put(name_or_empty(keynames[slot]));
    for (const struct mac* m = mac[slot]; m; m = m->next) put(codes.find_keyname(m->fkey));
    put("");
  }
  put(kConfigEnd);
  return out;
}

void write_config(submenu*) {
  std::string error;
  if (!write_file_atomically(kConfigFile, with_dos_line_ends(config_text()), error)) {
    host().write_failed();
    report(error);
    return;
  }
  for (int k = 1; k <= kLastLogicalKey; ++k)
    if (hotkeyfn[k] && !fkeynames[k]) replace_name(fkeynames[k], "unknown");
}

void read_config(submenu*) {
  std::string error;
  const auto text = read_dos_text(kConfigFile, kConfigFileLimit, error);
  if (!text) {
    report(error);
    return;
  }
  const auto setup = parse_config(*text, error);
  if (!setup) {
    report(error);
    return;
  }
  apply_config(*setup);
}

}  // namespace lifebench
