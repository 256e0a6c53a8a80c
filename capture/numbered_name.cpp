/*
 * Finds the highest number already used in the current directory for one extension, then creates
 * an empty file under the next number so that the name is held before anything is written to it.
 * Parsing and formatting must agree on the prefix, which the format string spells out again beside
 * kPrefix.
 */
#include "capture/numbered_name.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/fileopen.h"

namespace lifebench {
namespace {

constexpr std::string_view kPrefix = "lifebench-";

// The number of a name "lifebench-N.EXT" (N four digits or more), or -1.
long long number_of(std::string_view name, std::string_view ext) {
  // The length test comes first so that the subtractions below cannot wrap and the prefix and
  // extension cannot overlap.
  if (name.size() < kPrefix.size() + 4 + ext.size() || name.substr(0, kPrefix.size()) != kPrefix ||
      name.substr(name.size() - ext.size()) != ext)
    return -1;
  const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - ext.size());
  // The limit of 15 digits keeps stoll in range and leaves room for the additions made to the
  // highest number.
  if (digits.size() < 4 || digits.size() > 15 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return -1;
  return std::stoll(std::string(digits));
}

std::string name_for(long long n, const char* ext) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "lifebench-%04lld%s", n, ext);
  return buf;
}

}  // namespace

std::optional<std::string> claim_numbered_name(const char* ext, std::string& error) {
  long long highest = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec))
    highest = std::max(highest, number_of(entry.path().filename().string(), ext));
  for (long long n = highest + 1; n <= highest + 1000; ++n) {
    const std::string name = name_for(n, ext);
    bool exists = false;
    if (create_new_file(name, exists, error)) return name;
    // Only a name that is already taken moves on to the next number; another failure would repeat,
    // so it ends the search.
    if (!exists) return std::nullopt;
  }
  return std::nullopt;
}

void release_numbered_name(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) ::unlink(name.c_str());
}

}  // namespace lifebench
