// Running a program as a real child process and collecting what it did.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace lifebench::testing {

struct ProcessResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// In a child between fork and exec: SIGXFSZ and the signals that end a run
// (SIGTERM, SIGINT, SIGHUP) at their default actions, whatever this process
// inherited (ctest started in the background or under nohup), so the
// program under test handles them by itself or not at all.
void default_signal_actions();

// Runs `program` with `args` (not through a shell), with `input` on its
// standard input, in directory `cwd` (empty: this one). Waits for it, at
// most `timeout_s` seconds: then it is killed, status stays -1 and `err`
// ends with a line that says so. Signals start at default_signal_actions().
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input = "", const std::string& cwd = "", int timeout_s = 60);

// The processes `pid` has started and not yet reaped.
std::vector<pid_t> children_of(pid_t pid);

// Whether process `pid` is gone (or a zombie about to be reaped) within
// `timeout`.
bool ends_within(pid_t pid, std::chrono::milliseconds timeout);

}  // namespace lifebench::testing
