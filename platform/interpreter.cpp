/*
 * Answers directory listings itself and passes other command lines to the host. g_system wraps
 * either kind in an excursion, and the directory and shell commands are fixed lines given to it.
 */
#include "platform/interpreter.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "menu/getkey.h"
#include "menu/pads.h"
#include "platform/dirlist.h"
#include "platform/excursion.h"
#include "platform/host.h"

namespace lifebench {
namespace {

bool same_word(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  // Both words must end together, or "dir" would match "dirs".
  return i == a.size() && b[i] == '\0';
}

// The listing a line of the "dir" family, or "ds ne", asks for; false for
// any other line.
bool served_listing(const std::string& line, std::string& listing) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.size() >= 2 && words.size() <= 3 && same_word(words[0], "ds") && same_word(words[1], "ne")) {
    listing = wide_listing_by_name_then_extension(words.size() == 3 ? words[2] : ".");
    return true;
  }
  // Words are split at white space, so "dir /w a b" has four and goes to the host, as does "dir
  // a", whose second word is not the switch.
  if (words.empty() || words.size() > 3 || !same_word(words[0], "dir")) return false;
  if (words.size() == 1) {
    listing = long_listing(".");
    return true;
  }
  if (!same_word(words[1], "/w")) return false;
  listing = wide_listing(words.size() == 3 ? words[2] : ".");
  return true;
}

}  // namespace

int run_command_line(const std::string& line) {
  std::string listing;
  if (served_listing(line, listing)) {
    host().text_write(listing);
    return 0;
  }
  return host().run_command(line);
}

void g_system(const char* text) {
  savescr();
  const int result = run_command_line(text);
  // Keeps the output on the text screen until a key is pressed.
  get_key();
  restorescr();
  // The pad waits until restorescr() has brought graphics back, since the restored picture would
  // otherwise cover it.
  if (result != 0) padtext(50, 50, "DOS error", 5);
}

void long_dir(submenu*) { g_system("dir"); }
void short_dir(submenu*) { g_system("dir /w"); }
void alpha_dir(submenu*) { g_system("ds ne"); }
void DOSshell(submenu*) { g_system(""); }

}  // namespace lifebench
