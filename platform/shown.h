// Text from outside (a typed name, a token of a key script, a file name in
// a listing) as the program echoes it: safe to print on a terminal and of a
// bounded length, whatever it holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lifebench {

// The longest text shown whole; a longer one is cut.
constexpr std::size_t kShownMax = 80;

// `text` with each control character written as \n, \t or \xNN (so the
// echo stays one line and sends the terminal no escape sequence), and,
// when it is longer than kShownMax characters, cut to its first kShownMax
// followed by "... (N bytes)".
std::string shown(std::string_view text);

// Only the escapes of shown(), however long the text.
std::string escaped(std::string_view text);

}  // namespace lifebench
