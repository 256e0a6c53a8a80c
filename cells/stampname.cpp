#include "cells/stampname.h"

#include <filesystem>
#include <system_error>

namespace lifebench {
namespace fs = std::filesystem;

namespace {

constexpr const char* kImages = "images";

// Whether anything is there: a file, a folder, even a link that leads
// nowhere (reading it then says so).
bool something_at(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

std::string find_stamp(const std::string& name, const std::string& samples) {
  if (name.empty() || something_at(name) || name.find('/') != std::string::npos) return name;
  if (const fs::path in_images = fs::path(kImages) / name; something_at(in_images)) return in_images.string();
  if (!samples.empty()) {
    if (const fs::path in_samples = fs::path(samples) / name; something_at(in_samples)) return in_samples.string();
  }
  return name;
}

bool has_images_folder() {
  std::error_code ec;
  return fs::is_directory(kImages, ec);
}

}  // namespace lifebench
