#include "app/population_csv.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/population_log.h"
#include "platform/shown.h"

namespace lifebench {
namespace {

std::FILE* file = nullptr;
std::string file_name;

void fail() {
  std::fprintf(stderr, "lifebench: cannot write %s: %s\n", file_name.c_str(), std::strerror(errno));
  file = nullptr;  // closed when the process ends
}

void write_line(std::uint64_t generation, int population) {
  if (!file) return;
  if (std::fprintf(file, "%llu,%d\n", static_cast<unsigned long long>(generation), population) < 0) fail();
}

}  // namespace

bool write_population_to(const std::string& path, std::string& error) {
  const bool to_stdout = path == "-";
  std::FILE* f = to_stdout ? stdout : std::fopen(path.c_str(), "w");
  if (!f) {
    error = "--population: cannot write '" + shown(path) + "': " + std::strerror(errno);
    return false;
  }
  file = f;
  file_name = to_stdout ? "the population to standard output" : "'" + shown(path) + "'";
  if (std::fputs("generation,population\n", file) < 0) fail();
  if (!add_population_observer(write_line)) {
    error = "--population: too many listeners";
    return false;
  }
  return true;
}

}  // namespace lifebench
