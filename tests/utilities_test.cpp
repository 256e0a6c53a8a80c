// The Utilities menu as the menu start-up builds it: the whole tree in
// definition order (levels, letters, texts, titles and commands), its place
// as the last top-level entry, and the defaults its menus keep.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "menu/customise.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/menuinit.h"
#include "menu/menutree.h"
#include "platform/interpreter.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

// One node of a tree walked depth first: an opener carries its submenu's
// title, a command entry its command.
struct Row {
  // Depth in the walk: 1 for Utilities itself, 2 for its own entries, down to 4 for the entries of
  // "Move menu".
  int level;
  char letter;
  std::string text;
  std::string title;  // openers only
  fn command;         // command entries only
};

// Commands compare by function address, so an entry bound to another function fails even when its
// letter and text match.
bool operator==(const Row& a, const Row& b) {
  return a.level == b.level && a.letter == b.letter && a.text == b.text && a.title == b.title &&
         a.command == b.command;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace; without
// it a failed vector comparison would not print readable rows.
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.level << " '" << r.letter << "' \"" << r.text << "\" ";
  if (r.command)
    *os << "command";
  else
    *os << "title \"" << r.title << '"';
}

Row opener(int level, char letter, const char* text, const char* title) {
  return {level, letter, text, title, nullptr};
}
Row command(int level, char letter, const char* text, fn f) { return {level, letter, text, "", f}; }

// The upper-case letter whose key code is `choicekey`.
char letter_of(std::int32_t choicekey) {
  for (char c = 'A'; c <= 'Z'; ++c)
    if (lkeyof(c) == choicekey) return c;
  // No expected row uses '?', so an entry whose key code matches no capital letter shows up as a
  // mismatch.
  return '?';
}

// An entry whose `sub` is null or points back at itself counts as a command.
bool opens_submenu(const submenu* n) { return n->sub != nullptr && n->sub != n; }

void walk(const submenu* node, int level, std::vector<Row>* out) {
  if (opens_submenu(node)) {
    out->push_back(opener(level, letter_of(node->choicekey), node->shortname, node->longname));
    // `sub` is the submenu's head node, not an entry, so the walk starts at its `next`. Keys has
    // nothing there, which is why its row is followed directly by Menus at the same level.
    for (const submenu* n = node->sub->next; n; n = n->next) walk(n, level + 1, out);
  } else {
    out->push_back(command(level, letter_of(node->choicekey), node->shortname, node->funct));
  }
}

class Utilities : public ::testing::Test {
 protected:
  // Runs once for the suite: both tests read the one tree, through const pointers.
  static void SetUpTestSuite() {
    testing::start_platform();
    reset_keytable();
    reset_keyreader();
    reset_menutree();
    menu_init();
  }
  static const submenu* utilities() {
    // Finds the entry by position, not by name, and needs at least one top-level entry after the
    // head.
    const submenu* last = rootmenu->next;
    while (last->next) last = last->next;
    return last;
  }
};

TEST_F(Utilities, IsTheLastTopLevelEntryWithItsWholeTreeInDefinitionOrder) {
  // Stops here if some other entry is last, before its tree is compared.
  ASSERT_STREQ(utilities()->shortname, "Utilities");
  std::vector<Row> got;
  walk(utilities(), 1, &got);
  const std::vector<Row> expected = {
      opener(1, 'U', "Utilities", "--- utilities ---"),
      opener(2, 'K', "Keys", " -- key utilities -- "),
      opener(2, 'M', "Menus", " -- hotkey menu utilities -- "),
      command(3, 'C', "Change background color", delta_style),
      command(3, 'H', "Make menu horizontal", mk_horiz),
      command(3, 'V', "Make menu vertical", mk_vert),
      command(3, 'I', "Make menu entry invisible", mk_invisible),
      command(3, 'V', "Make entries visible in this menu", mk_visible),
      opener(3, 'M', "Move menu", "moving menus on the screen"),
      command(4, 'R', "to the Right", MM_right),
      command(4, 'L', "to the Left", MM_left),
      command(4, 'U', "Upward", MM_up),
      command(4, 'D', "Downward", MM_down),
      opener(2, 'D', "Disk", "     -- disk stuff --     "),
      command(3, 'L', "show Long directory", long_dir),
      command(3, 'S', "show Short directory", short_dir),
      command(3, 'A', "Alphabetize directory", alpha_dir),
      command(3, 'D', "DOS shell", DOSshell),
  };
  EXPECT_EQ(got, expected);
}

TEST_F(Utilities, ItsMenusKeepTheDefaultsColumnsStyle9AndNoOpeningHook) {
  std::vector<const submenu*> openers = {utilities()};
  // Goes by index because the body appends to `openers`, which may reallocate and would invalidate
  // iterators. Submenus are thus visited level by level: Utilities, then Keys, Menus and Disk,
  // then Move menu.
  for (std::size_t i = 0; i < openers.size(); ++i) {
    const submenu* o = openers[i];
    EXPECT_EQ(o->direction, kShownVertical) << o->shortname;
    EXPECT_EQ(o->style, 9) << o->shortname;
    // The head node carries the submenu's own hook and leads back to its opener through `esc`.
    EXPECT_EQ(o->sub->funct, nofn) << o->shortname;
    EXPECT_EQ(o->sub->esc, o) << o->shortname;
    for (const submenu* n = o->sub->next; n; n = n->next) {
      EXPECT_EQ(n->esc, o) << n->shortname;
      if (opens_submenu(n)) {
        EXPECT_EQ(n->funct, nofn) << n->shortname;
        openers.push_back(n);
      } else {
        EXPECT_EQ(n->direction, kShownVertical) << n->shortname;
        // walk() leaves out a command's long name, so it is checked here.
        EXPECT_STREQ(n->longname, n->shortname);
      }
    }
  }
  EXPECT_EQ(openers.size(), 5u);  // Utilities, Keys, Menus, Move menu, Disk
}

}  // namespace
}  // namespace lifebench
