/*
 * Builds the host that the choice names, moves the script into it and hands it to set_host;
 * snapshot and record reach only the headless host.
 */
#include "platform/hosts.h"

#include <memory>

#include "platform/headless_host.h"
#include "platform/host.h"
#include "platform/window_host.h"

namespace lifebench {

void install_host(HostChoice choice) {
  if (choice.headless) {
    set_host(std::make_unique<HeadlessHost>(std::move(choice.script), std::move(choice.snapshot), ScriptEnd::Exit,
                                            std::move(choice.record)));
  } else {
    set_host(make_window_host(WindowOptions{choice.scale, choice.speed, std::move(choice.script)}));
  }
}

}  // namespace lifebench
