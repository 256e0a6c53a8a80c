/*
 * Prints a byte count in mebibytes only when it divides evenly by 1048576; zero divides evenly
 * too, so it is excluded.
 */
#include "platform/byte_size.h"

namespace lifebench {

std::string byte_size(std::uintmax_t bytes) {
  constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
  if (bytes != 0 && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace lifebench
