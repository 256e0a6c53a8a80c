// Choosing the host in the web build: the page is the only one there.
#include "host/hosts.h"

#include <memory>

#include "host/web_host.h"
#include "platform/host.h"

namespace lifebench {

std::unique_ptr<Host> default_host() { return make_web_host(WebOptions{}); }

void install_host(HostChoice choice) { set_host(make_web_host(WebOptions{std::move(choice.script)})); }

}  // namespace lifebench
