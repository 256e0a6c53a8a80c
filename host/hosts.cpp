/*
 * Builds the host a HostChoice asks for, moving its script and paths into it, and a headless
 * default whose empty script makes a poll throw once no key is waiting.
 */
#include "host/hosts.h"

#include <memory>

#include "host/headless_host.h"
#include "platform/host.h"
#include "host/window_host.h"

namespace lifebench {

std::unique_ptr<Host> default_host() {
  return std::make_unique<HeadlessHost>(KeyScript{}, std::nullopt, ScriptEnd::Throw);
}

void install_host(HostChoice choice) {
  if (choice.headless) {
    set_host(std::make_unique<HeadlessHost>(std::move(choice.script), std::move(choice.snapshot), ScriptEnd::Exit,
                                            std::move(choice.record)));
  } else {
    set_host(make_window_host(WindowOptions{choice.scale, std::move(choice.script)}));
  }
}

}  // namespace lifebench
