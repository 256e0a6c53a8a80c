// The host's command interpreter, standing in for the DOS one: the program
// named by $COMSPEC if set (and not empty), else $SHELL, else /bin/sh.
#pragma once

#include <string>
#include <vector>

namespace lifebench {

// The interpreter's path, by the rule above. A name that is not absolute
// ("sh", "bin/zsh") is looked up in the absolute directories of $PATH
// (on_path), never in the working directory, which may be a folder of
// downloaded patterns; "" when it is found nowhere, so that the
// interpreter cannot be started.
std::string interpreter_path();

// The first executable regular file `name` in an absolute directory of
// $PATH (the usual directories when PATH is not set); "" when there is
// none.
std::string on_path(const std::string& name);

// The argument vector that runs `line` through the interpreter: the
// interpreter with "-c" and the line, or the interpreter alone (an
// interactive session) for the empty line.
std::vector<std::string> interpreter_argv(const std::string& line);

// A vector of C strings over `strings`, ended by a null pointer, as exec and
// posix_spawn take them; valid while `strings` lives unchanged.
std::vector<char*> c_strings(std::vector<std::string>& strings);

// Runs `line` through the interpreter on the process's own standard input
// and output and waits for it, with interrupt and quit ignored meanwhile (as
// system() does). The interpreter runs in a process group of its own that
// holds the terminal while it runs (host/console/command_group.h). Answers 0 when
// the interpreter ran, whatever the command did inside it; -1 when it could
// not be started. A signal that ends the run (SIGTERM, SIGHUP:
// platform/signals.h) hangs the command's whole group up (SIGHUP, then
// SIGKILL after half a second) and ends the process as Exit does.
int run_in_terminal(const std::string& line);

}  // namespace lifebench
