/*
 * Finds the sample stamps by reading where the running executable lies and testing folders against
 * that place. Both lookups answer "" on failure instead of throwing, and the test override affects
 * only the installed lookup.
 */
#include "platform/samples.h"

#include <filesystem>
#include <system_error>

#ifndef LIFEBENCH_SAMPLES_FROM_BINDIR
#define LIFEBENCH_SAMPLES_FROM_BINDIR "../share/lifebench/images"
#endif

namespace lifebench {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> given;
std::string build_folder, build_samples;

fs::path running_program() {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : program;
}

}  // namespace

std::string installed_samples() {
  if (given) return *given;
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  // The ".." is folded in the text alone: a program in /usr/bin with the default path gives
  // /usr/share/lifebench/images.
  const fs::path folder = (program.parent_path() / LIFEBENCH_SAMPLES_FROM_BINDIR).lexically_normal();
  if (!fs::is_directory(folder, ec)) return "";
  return folder.string();
}

void set_build_tree(std::string folder, std::string samples) {
  build_folder = std::move(folder);
  build_samples = std::move(samples);
}

std::string build_tree_samples() {
  if (build_folder.empty()) return "";
  const fs::path program = running_program();
  std::error_code ec;
  // Compares the folders themselves, not their spelling, so a build path through a symbolic link
  // still matches; a build folder that no longer exists answers "".
  if (program.empty() || !fs::equivalent(program.parent_path(), build_folder, ec)) return "";
  return fs::is_directory(build_samples, ec) ? build_samples : "";
}

void set_installed_samples_for_tests(std::optional<std::string> folder) { given = std::move(folder); }

void reset_samples() { given.reset(); }

}  // namespace lifebench
