// Choosing the host for this run: the window for people, or the headless
// host for tests and batch runs. The only place that knows both.
#pragma once

#include "platform/host_choice.h"

namespace lifebench {


// Installs the chosen host (set_host). A headless run ends with status 0
// when its script is used up.
void install_host(HostChoice choice);

}  // namespace lifebench
