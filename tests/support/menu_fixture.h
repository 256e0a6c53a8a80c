// Set-up for the menu engine's tests: the program's state as at start and a
// host playing `keys` (start_platform, support/platform_fixture.h), the key
// tables and the seven navigation bindings, an empty menu state and the
// root node (the first steps of the menu start-up, without the menus), and a
// wait hook that takes a picture of the screen at every empty keyboard poll
// ("wait:1" in a script takes exactly one).
#pragma once

#include <string>
#include <vector>

#include "capture/png.h"

namespace lifebench::testing {

void start_menus(const std::string& keys = "");
// The same with the program's whole menu tree, built by the menu start-up
// (the application's menus and the Utilities menu), the world cleared.
void start_program_menus(const std::string& keys = "");
// Puts the default wait hook back.
void stop_menus();

// The pictures taken by the wait hook since start_menus.
std::vector<Picture>& shots();
// Puts a picture on the screen (to compare it with a reference).
void show(const Picture& picture);

}  // namespace lifebench::testing
