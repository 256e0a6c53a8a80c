/*
 * Moves whole files in and out of strings in binary mode, so line breaks and zero bytes survive,
 * and recognises leftover temporaries by their name prefix.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <sstream>

namespace lifebench::testing {

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void put_file_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

bool temporary_left(const std::filesystem::path& path) {
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::string prefix = "." + path.filename().string() + ".";
  std::error_code ec;
  // A directory that cannot be opened sets ec and gives an empty range, so the answer is false.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace lifebench::testing
