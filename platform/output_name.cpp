#include "platform/output_name.h"

#include <filesystem>
#include <system_error>

#include "platform/shown.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

// The name as a write reaches it: its folder made absolute with the links
// and ".." in it followed as the system follows them, as far as it exists,
// then the name. A folder that cannot be looked at (no permission) is only
// made absolute and normal.
fs::path written_as(const std::string& name) {
  std::error_code ec;
  const fs::path path = fs::absolute(name, ec);
  if (ec) return fs::path(name).lexically_normal();
  const fs::path last = path.filename();
  const bool folder_only = last.empty() || last == "." || last == "..";
  const fs::path folder = fs::weakly_canonical(folder_only ? path : path.parent_path(), ec);
  if (ec) return path.lexically_normal();
  return folder_only ? folder : folder / last;
}

}  // namespace

bool same_output_name(const std::string& a, const std::string& b) { return written_as(a) == written_as(b); }

std::optional<std::string> outputs_sharing_a_name(const std::vector<named_output>& outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i)
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      const named_output &a = outputs[i], &b = outputs[j];
      if (!a.name || !b.name || *a.name == "-" || *b.name == "-" || !same_output_name(*a.name, *b.name)) continue;
      return a.option + " '" + shown(*a.name) + "' and " + b.option + " '" + shown(*b.name) +
             "' name the same file: one would be written over the other";
    }
  return std::nullopt;
}

}  // namespace lifebench
