#include "app/startpattern.h"

#include "cells/opening.h"
#include "cells/stampname.h"
#include "platform/samples.h"

namespace lifebench {

std::optional<start_pattern> read_start_pattern(const std::string& name, std::string& error) {
  start_pattern pattern;
  pattern.path = find_stamp(name, installed_samples());
  std::optional<stamp_source> stamp = read_file_to_open(pattern.path, error);
  if (!stamp) return std::nullopt;
  pattern.stamp = std::move(*stamp);
  return pattern;
}

}  // namespace lifebench
