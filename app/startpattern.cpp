#include "app/startpattern.h"

#include "cells/stampfile.h"
#include "cells/stampname.h"
#include "menu/pads.h"
#include "platform/samples.h"
#include "platform/shown.h"

namespace lifebench {

std::optional<start_pattern> read_start_pattern(const std::string& name, std::string& error) {
  start_pattern pattern;
  pattern.path = find_stamp(name, installed_samples());
  std::string why;
  std::optional<stamp_source> stamp = read_stamp_file(pattern.path, why);
  if (!stamp) {
    error = escaped(why);
    return std::nullopt;
  }
  pattern.stamp = std::move(*stamp);
  return pattern;
}

void choose_start_pattern(const start_pattern& pattern) { choose_stamp(pattern.path, pattern.stamp); }

void tell_start_pattern_rule(const start_pattern& pattern) {
  if (const std::string note = ignored_rule_note(pattern.stamp); !note.empty()) padtext(50, 50, note.c_str(), 5);
}

}  // namespace lifebench
