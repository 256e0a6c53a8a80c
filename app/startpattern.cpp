#include "app/startpattern.h"

#include "cells/opening.h"
#include "cells/stampname.h"
#include "platform/samples.h"

namespace lifebench {

std::optional<start_pattern> read_start_pattern(const std::string& name, std::string& error) {
  start_pattern pattern;
  // The installed samples, or the program left in its build folder those
  // of the source it was built from.
  std::string samples = installed_samples();
  if (samples.empty()) samples = build_tree_samples();
  pattern.path = find_stamp(name, samples);
  std::optional<stamp_source> stamp = read_file_to_open(pattern.path, error);
  if (!stamp) return std::nullopt;
  pattern.stamp = std::move(*stamp);
  return pattern;
}

}  // namespace lifebench
