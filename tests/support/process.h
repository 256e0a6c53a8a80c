// Running a program as a real child process and collecting what it did.
#pragma once

#include <string>
#include <vector>

namespace lifebench::testing {

struct ProcessResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `program` with `args` (not through a shell), with `input` on its
// standard input, in directory `cwd` (empty: this one). Waits for it, at
// most `timeout_s` seconds: then it is killed, status stays -1 and `err`
// ends with a line that says so.
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input = "", const std::string& cwd = "", int timeout_s = 60);

}  // namespace lifebench::testing
