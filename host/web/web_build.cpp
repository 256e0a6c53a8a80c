// The web build's choices: the page is the only host there, and the
// browser's inflater reads gzip'd files.
#include "host/install_host.h"

#include <memory>

#include "host/web/web_gzip.h"
#include "host/web/web_host.h"
#include "platform/build_choices.h"
#include "platform/host.h"

namespace lifebench {
namespace {

std::unique_ptr<Host> default_host() { return make_web_host(WebOptions{}); }

}  // namespace

const BuildChoices& build_choices() {
  static const BuildChoices choices{default_host, page_gunzip};
  return choices;
}

void install_host(HostChoice choice) { set_host(make_web_host(WebOptions{choice.speed, std::move(choice.script)})); }

}  // namespace lifebench
