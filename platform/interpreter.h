// The command interpreter as the program sees it, and the commands that use
// it.
//
// "dir", "dir /w" and "dir /w PATH" (the word and the switch in any case)
// are served here with the listings of platform/dirlist.h, written on the
// text screen, and so is "ds ne" ("ds ne PATH"), which on DOS has an outside
// program sort the directory by name and extension: a directory here has
// no order to change, so it answers with the wide listing in that order.
// Every other command line, the empty one included (an interactive
// session), goes to the host's interpreter (Host::run_command, host/console/shell.h).
#pragma once

#include <string>

#include "menu/command.h"

namespace lifebench {

// Runs one command line by the rule above, with its output on the text
// screen. Answers 0 when the line was served or the interpreter ran,
// whatever the command did in it; non-zero only when the interpreter could
// not be started.
int run_command_line(const std::string& line);

// Runs `text` inside a text-mode excursion: savescr, the command line,
// one key press waited for (get_key) and discarded, restorescr; then, when
// the interpreter could not be started, the text pad "DOS error".
void g_system(const char* text);

// The directory and shell commands (they use no argument).
void long_dir(submenu* node);   // g_system("dir")
void short_dir(submenu* node);  // g_system("dir /w")
void alpha_dir(submenu* node);  // g_system("ds ne"): the listing by name, then extension
void DOSshell(submenu* node);   // g_system(""): an interactive interpreter

}  // namespace lifebench
