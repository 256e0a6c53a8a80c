// Running a program as a real child process and collecting what it did.
// Used by the tests and by the tools in tests/tools (no GoogleTest here).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace lifebench::testing {

// How a child is started: where its standard streams go, where it runs and
// what its environment changes.
struct SpawnOptions {
  int in = -1, out = -1, err = -1;  // the child's standard input, output, error; -1 keeps the parent's
  std::vector<int> close_fds;       // closed in the child (the parent's ends of pipes)
  std::string cwd;                  // empty: this directory
  std::vector<std::pair<std::string, std::string>> set_env;
  std::vector<std::string> unset_env;
  bool own_group = false;  // the child leads a process group of its own
};

// Starts argv[0] with the arguments argv (not through a shell) as a child
// process. The child ends with status 127 when it cannot change to `cwd` or
// cannot be executed. Answers the child's process id, or -1 when there is
// no child (an empty argv, or fork failed). The child starts with SIGXFSZ
// and the signals that end a run (SIGTERM, SIGINT, SIGHUP) at their default
// actions, whatever this process inherited (ctest started in the background
// or under nohup), so the program under test handles them by itself or not
// at all.
pid_t spawn(const std::vector<std::string>& argv, const SpawnOptions& options = {});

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

// The processes `pid` has started and not yet reaped.
std::vector<pid_t> children_of(pid_t pid);

// Whether process `pid` is gone (or a zombie about to be reaped) within
// `timeout`.
bool ends_within(pid_t pid, std::chrono::milliseconds timeout);

}  // namespace lifebench::testing
