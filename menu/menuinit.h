// Menu start-up: builds the root node, the key tables and the whole menu
// tree, once, before the menus are first shown.
#pragma once

namespace lifebench {

// In this order: the root node (its own opener, a row, titled ""), the key
// table, the navigation keys, the top-level menu made a row, the
// application's menus (user_menus), then the Utilities submenu as the last
// top-level entry.
void menu_init();

// The application's part of the tree: its hotkeys, key names, wait hook and
// menu entries, defined with the definition cursor at the root. Provided by
// the application (app/appmenus.cpp); menu_init calls it.
void user_menus();

// The Utilities submenu, appended by menu_init after the application's menus.
void utilities_menu();

}  // namespace lifebench
