/*
 * Keeps the process's single host behind one accessor, which builds the default on first use, and
 * ends the process through it.
 */
#include "platform/host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/build_choices.h"
#include "platform/run_outputs.h"
#include "platform/screen.h"

namespace lifebench {
namespace {

std::unique_ptr<Host>& current() {
  static std::unique_ptr<Host> h;
  return h;
}

}  // namespace

void set_host(std::unique_ptr<Host> host) { current() = std::move(host); }

Host& host() {
  std::unique_ptr<Host>& h = current();
  if (!h) h = build_choices().default_host();
  return *h;
}

void platform_exit(int status) {
  closegraph();
  const bool outputs_kept = finish_outputs();
  host().finish(status);
  // The host got the status before this change: finish(0) can still exit with 1, while 3 stays 3.
  if (status == 0 && (host().output_lost() || !outputs_kept)) status = 1;
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

}  // namespace lifebench
