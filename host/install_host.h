// Installing the host a run asks for (platform/host_choice.h describes it).
// Defined with each build's other choices (platform/build_choices.h):
// host/native_build.cpp chooses the window for people or the headless host
// for tests and batch runs, and is the only place that knows both;
// host/web/web_build.cpp installs the page, the only host there.
#pragma once

#include "platform/host_choice.h"

namespace lifebench {

// Installs the chosen host (set_host). A headless run ends with status 0
// when its script is used up.
void install_host(HostChoice choice);

}  // namespace lifebench
