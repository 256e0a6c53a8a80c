#include "menu/keyscript.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "menu/keytable.h"
#include "platform/shown.h"
#include "platform/keyboard.h"
#include "platform/program_link.h"
#include "platform/screen.h"

namespace lifebench {

bool keystroke_for_code(std::int32_t code, std::uint16_t* word, std::uint8_t* shift) {
  // A character key: the character alone decides the code.
  if (code >= 0x10001 && code <= 0x100FF) {
    *word = static_cast<std::uint16_t>(code & 0xFF);
    *shift = 0;
    return true;
  }
  // An extended key: 0x10000 + 256 s or 0x20000 + 256 s for a scan code s,
  // the shift key deciding which, the other way round from s = 0x80 up.
  if ((code & 0xFF) != 0 || code < 0x10000 || code > 0x2FF00) return false;
  const bool high = code >= 0x20000;
  const int scan = ((code - (high ? 0x20000 : 0x10000)) >> 8) & 0xFF;
  // Scan 0x3B: 0x13B00 is plain, 0x23B00 shifted. Scan 0x85: 0x28500 is plain, 0x18500 shifted.
  // Left shift can stand for either one, as compose_key tests both bits together.
  const bool shifted = high != (scan >= 0x80);
  *word = static_cast<std::uint16_t>(scan << 8);
  *shift = shifted ? kLeftShift : 0;
  return true;
}

namespace {

// The built-in entry of that name (the first, should two share one), found
// through an index made on first use: a long script names keys millions
// of times.
const KeyEntry* builtin_named(std::string_view name) {
  static const std::unordered_map<std::string_view, const KeyEntry*> by_name = [] {
    std::unordered_map<std::string_view, const KeyEntry*> index;
    for (const KeyEntry& entry : kBuiltinKeyTable) index.emplace(entry.name, &entry);
    return index;
  }();
  const auto found = by_name.find(name);
  return found == by_name.end() ? nullptr : found->second;
}

// Eight hexadecimal digits as a 32-bit code.
bool parse_hex_code(std::string_view digits, std::int32_t* code) {
  std::uint32_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, ec] = std::from_chars(digits.data(), end, value, 16);
  // from_chars accepts short numbers and stops quietly at a bad digit, so the length and the
  // stopping point are both checked.
  if (digits.size() != 8 || ec != std::errc() || stop != end) return false;
  *code = static_cast<std::int32_t>(value);
  return true;
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A whole decimal number from 0 to below `end`, all of `text`.
bool parse_coordinate(std::string_view text, int end, int* value) {
  const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return !text.empty() && ec == std::errc() && stop == text.data() + text.size() && *value >= 0 && *value < end;
}

// A pointer token ("press:X,Y", "mark-move:X,Y", ...) into a step; false
// for any other token, or one whose point is not on the screen.
bool parse_pointer(std::string_view token, ScriptStep* step) {
  PointerEvent e;
  if (starts_with(token, "mark-")) {
    e.marking = true;
    token.remove_prefix(5);
  }
  const std::size_t colon = token.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view kind = token.substr(0, colon), point = token.substr(colon + 1);
  if (kind == "press") {
    e.kind = PointerEvent::Kind::press;
  } else if (kind == "move") {
    e.kind = PointerEvent::Kind::move;
  } else if (kind == "release") {
    e.kind = PointerEvent::Kind::release;
  } else {
    return false;
  }
  const std::size_t comma = point.find(',');
  if (comma == std::string_view::npos || !parse_coordinate(point.substr(0, comma), kScreenWidth, &e.x) ||
      !parse_coordinate(point.substr(comma + 1), kScreenHeight, &e.y))
    return false;
  step->kind = ScriptStep::Kind::Pointer;
  step->pointer = e;
  return true;
}

// One token into a step; false for a bad token.
bool parse_token(std::string_view token, ScriptStep* step, std::string& error) {
  if (token.size() >= 2 && token.front() == '[' && token.back() == ']') {
    std::int32_t code = 0;
    if (const KeyEntry* entry = builtin_named(token)) {
      code = entry->code;
    } else if (!parse_hex_code(token.substr(1, token.size() - 2), &code)) {
      error = "bad key in script: " + shown(token);
      return false;
    }
    step->kind = ScriptStep::Kind::Key;
    if (!keystroke_for_code(code, &step->word, &step->shift)) {
      error = "bad key in script: " + shown(token);
      return false;
    }
    return true;
  }
  if (starts_with(token, "wait:")) {
    const std::string_view count = token.substr(5);
    long polls = 0;
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), polls);
    if (count.empty() || ec != std::errc() || end != count.data() + count.size() || polls < 0) {
      error = "bad wait in script: " + shown(token);
      return false;
    }
    step->kind = ScriptStep::Kind::Wait;
    step->polls = polls;
    return true;
  }
  if (starts_with(token, "do:")) {
    const std::optional<Action> action = action_named(token.substr(3));
    if (!action) {
      error = "bad action in script: " + shown(token);
      return false;
    }
    step->kind = ScriptStep::Kind::Action;
    step->action = *action;
    return true;
  }
  if (parse_pointer(token, step)) return true;
  if (starts_with(token, "press:") || starts_with(token, "move:") || starts_with(token, "release:") ||
      starts_with(token, "mark-")) {
    error = "bad pointer step in script: " + shown(token);
    return false;
  }
  if (starts_with(token, "snap:") && token.size() > 5) {
    step->kind = ScriptStep::Kind::Snap;
    step->path = std::string(token.substr(5));
    return true;
  }
  error = "bad token in script: " + shown(token);
  return false;
}

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool parse_key_script(const std::string& text, KeyScript* script, std::string& error) {
  // Steps gather here so that a bad token leaves the caller's script as it was. Empty text
  // succeeds with no steps.
  KeyScript steps;
  std::size_t i = 0;
  while (i < text.size()) {
    if (is_space(text[i])) {
      ++i;
      continue;
    }
    // A comment starts where a token would: "[#]" is the key "#".
    if (text[i] == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && !is_space(text[i])) ++i;
    ScriptStep step;
    if (!parse_token(std::string_view(text).substr(start, i - start), &step, error)) return false;
    steps.push_back(std::move(step));
  }
  *script = std::move(steps);
  return true;
}

}  // namespace lifebench
