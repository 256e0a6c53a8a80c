/*
 * Carries the command line's pattern in two stages: reading needs no graphics and may fail, while
 * choosing and the rule notice come later and use the stamp already in memory.
 */
#include "app/startpattern.h"

#include "cells/stampfile.h"
#include "cells/stampname.h"
#include "platform/samples.h"
#include "platform/shown.h"

namespace lifebench {

std::optional<start_pattern> read_start_pattern(const std::string& name, std::string& error) {
  start_pattern pattern;
  // Keeps the path found, not the name typed; choose_stamp receives it later.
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
  offer_rule(pattern.stamp);
}

}  // namespace lifebench
