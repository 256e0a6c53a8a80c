// Fuzz target: the command-line parser. The input is split at NUL bytes
// into arguments. A refusal is one line; an accepted command line keeps its
// values in their ranges.
//
// --keys-file opens the file it names: arguments that could name a device
// or a file outside the run's directory are left out, so that a run never
// blocks on a terminal or reads the whole disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lifebench;

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back().push_back(static_cast<char>(data[i]));
  }
  for (const std::string& arg : args)
    if (arg.find('/') != std::string::npos || arg.find("..") != std::string::npos) return 0;

  Options options;
  std::string error;
  if (!parse_command_line(args, &options, error)) {
    check(!error.empty() && error.find('\n') == std::string::npos);
    return 0;
  }
  check(options.scale >= 1 && options.scale <= 16);
  check(options.speed >= 0);
  check(!options.snapshot || options.headless);
  check(options.rule.birth <= 0x1ff && options.rule.survival <= 0x1ff);  // counts 0 to 8 only
  return 0;
}
