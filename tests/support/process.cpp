/*
 * Starts child processes with fork and execv and watches them by polling. run_process builds on
 * spawn and gives the child temporary files for its streams instead of pipes, so a child with much
 * output cannot block on a full pipe while the parent only waits. The last two functions read
 * /proc and so depend on Linux.
 */
#include "support/process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace lifebench::testing {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

pid_t spawn(const std::vector<std::string>& argv, const SpawnOptions& options) {
  if (argv.empty()) return -1;
  const pid_t pid = fork();
  // The parent leaves here with the child's id, or -1 when fork failed; all that follows runs in
  // the child and ends in execv or _exit.
  if (pid != 0) return pid;
  if (options.own_group) setpgid(0, 0);
  for (int sig : {SIGXFSZ, SIGTERM, SIGINT, SIGHUP}) signal(sig, SIG_DFL);
  // Closed before the dup2 calls, so close_fds must not hold a descriptor given as in, out or err.
  for (int fd : options.close_fds) close(fd);
  if (options.in >= 0) dup2(options.in, 0);
  if (options.out >= 0) dup2(options.out, 1);
  if (options.err >= 0) dup2(options.err, 2);
  if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(127);
  for (const auto& [name, value] : options.set_env) setenv(name.c_str(), value.c_str(), 1);
  // Done after setting, so a name in both lists ends up unset.
  for (const std::string& name : options.unset_env) unsetenv(name.c_str());
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // No PATH search is made: argv[0] must be a path to the program.
  execv(args[0], args.data());
  // _exit skips the exit handlers and stdio buffers copied from the parent, which would otherwise
  // run or be written twice.
  _exit(127);
}

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input, const std::string& cwd, int timeout_s) {
  char in_name[] = "/tmp/lifebench-in-XXXXXX";
  char out_name[] = "/tmp/lifebench-out-XXXXXX";
  char err_name[] = "/tmp/lifebench-err-XXXXXX";
  int in_fd = mkstemp(in_name), out_fd = mkstemp(out_name), err_fd = mkstemp(err_name);
  ProcessResult result;
  if (in_fd < 0 || out_fd < 0 || err_fd < 0) return result;
  if (!input.empty() && write(in_fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return result;
  // The child shares this descriptor's offset and would find only the end of the file without the
  // rewind.
  lseek(in_fd, 0, SEEK_SET);
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  SpawnOptions options;
  options.in = in_fd;
  options.out = out_fd;
  options.err = err_fd;
  options.cwd = cwd;
  const pid_t pid = spawn(argv, options);
  int status = 0;
  bool timed_out = false;
  if (pid > 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
    pid_t done = 0;
    // With WNOHANG, 0 means still running; the child's id or -1 ends the loop.
    while ((done = waitpid(pid, &status, WNOHANG)) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        // Reaps the killed child, which would otherwise stay a zombie.
        waitpid(pid, &status, 0);
        timed_out = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child ended by a signal has no exit status, so status keeps its -1.
    if (!timed_out && done == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  }
  close(in_fd);
  close(out_fd);
  close(err_fd);
  result.out = slurp(out_name);
  result.err = slurp(err_name);
  if (timed_out) result.err += "\n(killed after " + std::to_string(timeout_s) + " s)\n";
  std::remove(in_name);
  std::remove(out_name);
  std::remove(err_name);
  return result;
}

std::vector<pid_t> children_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> out;
  for (pid_t c; in >> c;) out.push_back(c);
  return out;
}

bool ends_within(pid_t pid, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The state letter stands two places after the last ')'. Searching from the end matters
    // because the command name may itself hold brackets or spaces: "12 (a) b) Z 1" still gives Z.
    if (!stat || text.empty() || text.substr(text.rfind(')') + 2, 1) == "Z") return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace lifebench::testing
