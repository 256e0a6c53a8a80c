/*
 * Keeps the open menus' headers as a stack, with one flag for an awaited key. run_submenu pushes a
 * header once its menu is drawn and pops it after the key loop, so the last element is innermost.
 */
#include "menu/openmenus.h"

#include <vector>

namespace lifebench {
namespace {

std::vector<submenu*> shown;  // headers, outermost first
bool waiting = false;

}  // namespace

void menu_opened(submenu* header) { shown.push_back(header); }

void menu_closed() {
  if (!shown.empty()) shown.pop_back();
}

std::size_t open_menus() { return shown.size(); }

submenu* open_menu(std::size_t depth) { return depth < shown.size() ? shown[depth] : nullptr; }

void set_menus_waiting(bool w) { waiting = w; }

bool menus_waiting() { return waiting && !shown.empty(); }

void reset_open_menus() {
  shown.clear();
  waiting = false;
}

}  // namespace lifebench
