// Choosing the host for this run. Defined twice: host/hosts.cpp, in the
// native build, chooses the window for people or the headless host for
// tests and batch runs, and is the only place that knows both;
// host/web/hosts_web.cpp, in the web build, installs the page, the only host
// there.
#pragma once

#include "platform/host_choice.h"

namespace lifebench {

// Installs the chosen host (set_host). A headless run ends with status 0
// when its script is used up.
void install_host(HostChoice choice);

}  // namespace lifebench
