// Whole files as bytes, for tests that write inputs and check outputs.
#pragma once

#include <filesystem>
#include <string>

namespace lifebench::testing {

// The file's bytes; "" when it cannot be read.
std::string file_bytes(const std::filesystem::path& path);
// Writes `bytes` to the file, replacing what was there.
void put_file_bytes(const std::filesystem::path& path, const std::string& bytes);
// Whether a temporary file of a write to `path` (".NAME.XXXXXX" beside it)
// is left over.
bool temporary_left(const std::filesystem::path& path);

}  // namespace lifebench::testing
