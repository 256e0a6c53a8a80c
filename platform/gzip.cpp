/*
 * Forwards decompression to the reader this build chose, passing its answer back unchanged.
 */
#include "platform/gzip.h"

#include "platform/build_choices.h"

namespace lifebench {

std::optional<std::string> gunzip(std::string_view data, std::size_t limit, std::string& error) {
  return build_choices().gunzip(data, limit, error);
}

}  // namespace lifebench
