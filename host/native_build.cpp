/*
 * Supplies the native build's default host and gunzip function, and installs the window or
 * headless host that a HostChoice asks for.
 */
#include "host/install_host.h"

#include <memory>

#include "host/zlib_gunzip.h"
#include "platform/build_choices.h"

#include "host/headless/headless_host.h"
#include "platform/host.h"
#include "host/window/window_host.h"

namespace lifebench {
namespace {

std::unique_ptr<Host> default_host() {
  // The empty script is used up from the start, so a poll with no key waiting throws instead of
  // ending the process.
  return std::make_unique<HeadlessHost>(KeyScript{}, std::nullopt, ScriptEnd::Throw);
}

}  // namespace

// The native build's choices: a headless host until one is installed, and
// zlib for gzip'd files.
const BuildChoices& build_choices() {
  static const BuildChoices choices{default_host, zlib_gunzip};
  return choices;
}

void install_host(HostChoice choice) {
  if (choice.headless) {
    auto host = std::make_unique<HeadlessHost>(std::move(choice.script), std::move(choice.snapshot), ScriptEnd::Exit,
                                               std::move(choice.record));
    // Done before set_host(), which takes the ownership away from here.
    if (choice.clipboard) host->use_clipboard_file(std::move(*choice.clipboard));
    set_host(std::move(host));
  } else {
    set_host(make_window_host(WindowOptions{choice.scale, std::move(choice.script)}));
  }
}

}  // namespace lifebench
