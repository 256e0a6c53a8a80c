/*
 * Control bytes become visible escapes in one pass over the text; the capped form cuts the raw
 * text first and escapes what is left.
 */
#include "platform/shown.h"

#include <cstdio>

namespace lifebench {

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Unsigned, so that bytes from 0x80 up pass through unchanged instead of testing as below 0x20.
  for (unsigned char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string shown(std::string_view text) {
  if (text.size() <= kShownMax) return escaped(text);
  return escaped(text.substr(0, kShownMax)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace lifebench
