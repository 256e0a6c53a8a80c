// The command interpreter: which lines our own listings serve, which go to
// the host's interpreter, and when "DOS error" is shown.
#include "platform/interpreter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/program_state.h"
#include "menu/keyreader.h"
#include "platform/dirlist.h"
#include "platform/excursion.h"
#include "capture/png.h"
#include "host/console/shell.h"
#include "platform/screen.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"
#include "support/text_host.h"

namespace lifebench {
namespace {

// Sets an environment variable (or unsets it, for nullopt) for the scope.
class ScopedEnv {
 public:
  // The old value is copied into a string before setenv runs, because getenv's pointer may not
  // survive a change to the environment. Only the pointer to the name is kept, so the name must
  // outlive the object; the callers pass literals.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    const char* old = std::getenv(name);
    if (old) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // An empty old_ means the variable was not set before, so it is unset again rather than left as
  // an empty string, which is a different state.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A directory of known contents, one per test (tests run in parallel).
std::string known_directory(const std::string& name) {
  const std::string dir = testing::test_output_dir("interpreter-" + name);
  // Files left by an earlier run would change the counts and sizes in the listing.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/sub");
  // Each temporary stream closes at the end of its statement, so the sizes are final when the
  // directory is listed: four lines of 5 bytes make 20 here, and two make 10 for the blinker.
  std::ofstream(dir + "/glider") << "3 3\r\n.*.\r\n..*\r\n***\r\n";
  std::ofstream(dir + "/blinker") << "3 1\r\n***\r\n";
  return dir;
}

TEST(Interpreter, TheDirFamilyIsServedAndEverythingElseGoesToTheInterpreter) {
  ScopedEnv quiet("COMSPEC", "/bin/true");  // answers at once, whatever the line
  const std::string dir = known_directory("dispatch");
  struct Case {
    std::string line;
    std::string listing;  // written on the text screen; empty: handed on
  };
  // The words match in any case and with blanks around them, but "dir/w" without its space, a
  // directory after a plain "dir" and a second argument after the switch are all handed on. A
  // directory that does not exist is still served, with "File not found".
  const std::vector<Case> cases = {
      {"dir", long_listing(".")},
      {"  DIR  ", long_listing(".")},
      {"dir /w", wide_listing(".")},
      {"Dir /W", wide_listing(".")},
      {"dir /w " + dir, wide_listing(dir)},
      {"dir /w " + dir + "/none", "File not found\n"},
      {"dir " + dir, ""},
      {"dir /w a b", ""},
      {"dir/w", ""},
      {"ds ne", wide_listing_by_name_then_extension(".")},
      {"DS Ne", wide_listing_by_name_then_extension(".")},
      {"ds ne " + dir, wide_listing_by_name_then_extension(dir)},
      {"ds ne " + dir + "/none", "File not found\n"},
      {"ds", ""},
      {"ds nx", ""},
      {"ds ne a b", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    // A new platform for each line starts the host's records empty, so nothing carries over from
    // the case before.
    testing::TextScreenHost& h = testing::start_text_platform("");
    EXPECT_EQ(run_command_line(c.line), 0) << c.line;
    EXPECT_EQ(h.written, c.listing) << c.line;
    // A line goes to one place only: a served line leaves no command, and one handed on arrives
    // unchanged, the empty line included.
    EXPECT_EQ(h.commands, c.listing.empty() ? std::vector<std::string>{c.line} : std::vector<std::string>{})
        << c.line;
  }
}

TEST(Interpreter, WideListingOfAKnownDirectory) {
  const std::string dir = known_directory("wide");
  testing::TextScreenHost& h = testing::start_text_platform("");
  run_command_line("dir /w " + dir);
  EXPECT_NE(h.written.find(" Directory of " + dir + "\n\n"), std::string::npos) << h.written;
  // Names stand in columns 16 wide, five to this row, with directories in brackets: "glider" is 6
  // letters and 10 blanks.
  EXPECT_NE(h.written.find("[.]             [..]            blinker         glider          [sub]\n"),
            std::string::npos)
      << h.written;
  // Directories are not counted: the two files give 20 + 10 = 30 bytes.
  EXPECT_NE(h.written.find("2 file(s)             30 bytes"), std::string::npos) << h.written;
}

class GSystem : public ::testing::Test {
 protected:
  void TearDown() override { reset_program_state(); }

  // Runs g_system(line) with two keys to type; answers whether the "DOS
  // error" pad took the second one, and checks the picture came back.
  bool shows_dos_error(const std::string& line) {
    testing::TextScreenHost& h = testing::start_text_platform("", testing::script_of("[a] [b]"));
    // Something has to be drawn first: a blank picture would compare equal even if the old one
    // were lost.
    setcolor(15);
    rectangle(40, 40, 300, 120);
    const Picture before = screen_picture();
    // The key reader leaves its key in the_key, so after this reset a value other than 0 means
    // that a key was read through it during g_system.
    the_key = 0;
    g_system(line.c_str());
    EXPECT_TRUE(testing::pictures_equal(before, screen_picture())) << line;
    EXPECT_TRUE(graphics_on());
    EXPECT_EQ(enable_hotkeys, 1);
    (void)h;
    return the_key != 0;
  }
};

TEST_F(GSystem, ACommandThatFailsInsideTheInterpreterIsNoDosError) {
  ScopedEnv shell("COMSPEC", "/bin/sh");
  // These lines end with a failing status, but the interpreter itself did start, and that alone
  // decides. "ds" without "ne" is not one of our listings, so the shell gets it and does not know
  // it.
  for (const std::string line : {"exit 3", "false", "no-such-program-anywhere 2>/dev/null", "ds 2>/dev/null"})
    EXPECT_FALSE(shows_dos_error(line)) << line;
}

TEST_F(GSystem, AnInterpreterThatCannotStartIsADosError) {
  ScopedEnv missing("COMSPEC", "/nonexistent");
  // The line does not matter here, even an empty one: each needs the interpreter.
  for (const std::string line : {"ds", "", "echo hello"}) EXPECT_TRUE(shows_dos_error(line)) << line;
  // Our own listings need no interpreter.
  EXPECT_FALSE(shows_dos_error("dir /w"));
  EXPECT_FALSE(shows_dos_error("ds ne"));
}

// A relative interpreter name is looked up on PATH, never in the working
// directory: a program there called "sh" (a downloaded folder may hold
// one) is not run.
TEST_F(GSystem, ARelativeInterpreterIsLookedUpOnThePathNeverHere) {
  const std::string dir = testing::test_output_dir("interpreter-relative");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The working directory belongs to the whole process, so it is put back at the end. The checks
  // in between are EXPECTs, which carry on after a failure and so still reach that step.
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  for (const char* name : {"sh", "only-here"}) {
    // Each script would leave a file as its mark if run, such as ran-sh, in this directory.
    std::ofstream(name) << "#!/bin/sh\ntouch ran-" << name << "\n";
    std::filesystem::permissions(name, std::filesystem::perms::owner_all);
  }
  {
    // The empty first entry also means the working directory by the usual PATH rule, so three
    // entries could lead here and only /bin is absolute.
    ScopedEnv path("PATH", ":.:bin-nowhere:/bin");  // the relative entries are skipped
    ScopedEnv shell("COMSPEC", "sh");
    EXPECT_EQ(interpreter_path(), "/bin/sh");
    EXPECT_FALSE(shows_dos_error("true"));
    // This second setting covers the first and is undone before it, since destructors run in
    // reverse order.
    ScopedEnv here("COMSPEC", "only-here");
    // An empty path means that nothing was found, and g_system then reports it as an interpreter
    // that cannot start.
    EXPECT_EQ(interpreter_path(), "");
    EXPECT_TRUE(shows_dos_error("true"));
  }
  EXPECT_FALSE(std::filesystem::exists("ran-sh"));
  EXPECT_FALSE(std::filesystem::exists("ran-only-here"));
  std::filesystem::current_path(old);
}

TEST_F(GSystem, TheDosErrorPadStandsOverThePictureUntilAKey) {
  ScopedEnv missing("COMSPEC", "/nonexistent");
  const std::string snap = testing::test_output_dir("interpreter") + "/dos-error-pad.png";
  // A picture from an earlier run must not pass for this one's.
  std::filesystem::remove(snap);
  // The snapshot stands between the two keys, so it is taken when the first is used up and the pad
  // still waits for the second.
  testing::start_text_platform("", testing::script_of("[a] snap:" + snap + " [b]"));
  DOSshell(nullptr);
  Picture shown, expected;
  std::string error;
  // Without both pictures the comparison would say nothing, so a failed read ends the test.
  ASSERT_TRUE(read_png(snap, &shown, error)) << error;
  ASSERT_TRUE(read_png(std::string(LIFEBENCH_TEST_DATA) + "/expected/dos_error_pad.png", &expected, error)) << error;
  EXPECT_TRUE(testing::pictures_equal(expected, shown));
}

TEST_F(GSystem, TheCommandsHandTheirLinesOn) {
  ScopedEnv quiet("COMSPEC", "/bin/true");
  for (const auto& [command, line] : std::vector<std::pair<fn, std::string>>{{DOSshell, ""}}) {
    testing::TextScreenHost& h = testing::start_text_platform("", testing::script_of("[a]"));
    command(nullptr);
    // DOSshell passes an empty line, which still counts as one command.
    EXPECT_EQ(h.commands, std::vector<std::string>{line});
    EXPECT_TRUE(h.written.empty());
  }
  for (const auto& [command, listing] :
       std::vector<std::pair<fn, std::string>>{{long_dir, long_listing(".")},
                                               {short_dir, wide_listing(".")},
                                               {alpha_dir, wide_listing_by_name_then_extension(".")}}) {
    testing::TextScreenHost& h = testing::start_text_platform("", testing::script_of("[a]"));
    command(nullptr);
    // These three are served by our own listings, so the host gets no command at all.
    EXPECT_TRUE(h.commands.empty());
    EXPECT_EQ(h.written, listing);
  }
}

}  // namespace
}  // namespace lifebench
