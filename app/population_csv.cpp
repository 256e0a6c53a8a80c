/*
 * Turns population counts into CSV lines and carries them to standard output or to a replacement
 * file. write_population_to fills the one shared output record, queues the header and registers
 * write_line and finish as callbacks. write_line gathers text in a pending buffer, write_pending
 * empties it to the destination, and finish sends the rest and commits the file. A failed write or
 * commit goes through tell, after which later lines are dropped and finish returns false.
 */
#include "app/population_csv.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/fileopen.h"
#include "platform/population_log.h"
#include "platform/run_outputs.h"
#include "platform/shown.h"

namespace lifebench {
namespace {

// Lines gathered before they are written to the temporary file.
constexpr std::size_t kBuffered = 1 << 16;

struct population_output {
  bool to_stdout = false;
  bool failed = false;
  std::string name;  // as messages name it
  replacement_file file;
  std::string pending;
};

population_output out;

// Sets the failed flag that write_line, write_pending and finish test first or right after
// writing, so one failure gives one message.
void tell(const std::string& why) {
  std::fprintf(stderr, "lifebench: cannot write %s: %s\n", out.name.c_str(), why.c_str());
  out.failed = true;
  out.file.abandon();
  out.pending.clear();
  note_output_lost();
}

// The reason alone of a fileopen error ("cannot write NAME: why").
std::string why_of(const std::string& error) {
  // The last ": " is searched for, since a file name may hold one too: "cannot write 'a: b': disk
  // full" gives "disk full".
  const std::string::size_type colon = error.rfind(": ");
  return colon == std::string::npos ? error : error.substr(colon + 2);
}

void write_pending() {
  if (out.failed || out.pending.empty()) return;
  if (out.to_stdout) {
    if (std::fwrite(out.pending.data(), 1, out.pending.size(), stdout) != out.pending.size()) {
      tell(std::strerror(errno));
      return;
    }
  } else {
    std::string error;
    if (!out.file.write(out.pending, error)) {
      tell(why_of(error));
      return;
    }
  }
  out.pending.clear();
}

void write_line(std::uint64_t generation, int population) {
  if (out.failed) return;
  out.pending += std::to_string(generation);
  out.pending += ',';
  out.pending += std::to_string(population);
  out.pending += '\n';
  // Standard output may be followed line by line; the file is read once
  // it is in place.
  if (out.to_stdout || out.pending.size() >= kBuffered) write_pending();
}

// The buffer may still hold up to 65535 bytes for a file, so it is written out before the commit.
bool finish() {
  write_pending();
  if (out.failed) return false;
  if (out.to_stdout) {
    if (std::fflush(stdout) != 0) {
      tell(std::strerror(errno));
      return false;
    }
    return true;
  }
  std::string error;
  if (!out.file.commit(error)) {
    tell(why_of(error));
    return false;
  }
  return true;
}

}  // namespace

bool write_population_to(const std::string& path, std::string& error) {
  out.to_stdout = path == "-";
  out.failed = false;
  out.pending.clear();
  out.name = out.to_stdout ? "the population to standard output" : "'" + shown(path) + "'";
  if (!out.to_stdout && !out.file.open(path, error)) {
    error = "--population: cannot write '" + shown(path) + "': " + why_of(error);
    return false;
  }
  out.pending = "generation,population\n";
  write_pending();
  if (!add_population_observer(write_line) || !add_output_finisher(finish)) {
    error = "--population: too many listeners";
    out.file.abandon();
    return false;
  }
  return true;
}

}  // namespace lifebench
