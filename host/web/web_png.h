// The web build's picture files: the page's canvas encodes the PNG
// (host/web/page.js), written into the browser's working folder. Only what
// the key script's snap: token needs: the web host hands it to its script
// player (host/common/script_player.h).
#pragma once

#include <string>

namespace lifebench {

// Writes the screen as a PNG at `path` in the working folder; on failure
// says why on standard error ("lifebench: cannot write PATH") and in
// `error`, and answers false.
bool page_save_screen(const std::string& path, std::string& error);

}  // namespace lifebench
