// Test program: lifebench as its command line runs it (window or headless),
// with an Extras submenu (X) added to the top-level menu bar before the main
// loop, holding "define key Macro" (M), "DOS shell" (D), "Alphabetize
// directory" (A) and "run an Outside program" (O: "ds" alone, the name of
// the DOS sorting program, which no Linux system has, handed to the
// interpreter), so that the macro recorder and the command interpreter can
// be reached from the menus:
//
//   extrasprogram [lifebench options]
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/lifebench.h"
#include "menu/macros.h"
#include "menu/menutree.h"
#include "platform/interpreter.h"
#include "platform/clock.h"
#include "host/install_host.h"

namespace {

void outside_program(lifebench::submenu*) { lifebench::g_system("ds"); }

}  // namespace

int main(int argc, char** argv) {
  using namespace lifebench;
  Options options;
  std::string error;
  if (!parse_command_line(std::vector<std::string>(argv + 1, argv + argc), &options, error)) {
    std::fprintf(stderr, "extrasprogram: %s\n", error.c_str());
    return 2;
  }
  set_fixed_clock(options.clock);
  install_host(host_choice(std::move(options)));
  start_program();
  def_submenu('X', "Extras", "--- extras ---");
  def_entry('M', "define key Macro", mk_macro);
  def_entry('D', "DOS shell", DOSshell);
  def_entry('A', "Alphabetize directory", alpha_dir);
  def_entry('O', "run an Outside program", outside_program);
  endef_submenu("Extras");
  main_loop();
}
