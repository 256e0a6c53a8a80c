// Text broken into lines between words, for the text screen and --help.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lifebench {

// `text` as lines of at most `width` characters, each begun with `indent`
// and ended by '\n', broken between words (a word longer than a line is
// broken where it must be). An empty text is one line of the indent alone.
std::string wrapped_lines(std::string_view text, std::size_t width, std::string_view indent);

}  // namespace lifebench
