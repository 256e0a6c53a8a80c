/*
 * Checks when two output names mean one file, and how a clash between a run's outputs is worded.
 * The first test builds a small tree of links and compares pairs of names in it, the second does
 * the same for relative names. The last hands over lists of options with their optional names and
 * expects either nothing or a message about the first clashing pair. The tree is emptied and
 * rebuilt on each run, and the current directory is changed in one test only, which puts it back.
 */
#include "platform/output_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/picture_check.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

TEST(SameOutputName, IsTheSameNameInTheSameFolder) {
  const std::string dir = testing::test_output_dir("output_name");
  // create_symlink and create_hard_link throw when their name is already taken, so a tree left
  // from an earlier run has to go first.
  fs::remove_all(dir);
  fs::create_directories(dir + "/sub");
  std::ofstream(dir + "/there.gif") << "x";
  fs::create_symlink("there.gif", dir + "/link.gif");
  fs::create_hard_link(dir + "/there.gif", dir + "/sub/hard.gif");
  fs::create_symlink("sub", dir + "/subdir");
  fs::create_directories(dir + "/sub/deeper");
  // The link leads two levels down, so "away/.." is sub and not the folder that holds the link;
  // merely striking out "away/.." from the text would give the wrong folder.
  fs::create_symlink("sub/deeper", dir + "/away");
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {"/a.gif", "/a.gif", true},
      {dir + "/missing.gif", dir + "/./missing.gif", true},
      {dir + "/missing.gif", dir + "/sub/../missing.gif", true},
      {dir + "/sub/new.gif", dir + "/subdir/new.gif", true},
      {dir + "/sub/new.gif", dir + "/subdir/../sub/new.gif", true},
      // ".." after a link leads out of where the link leads, not back.
      {dir + "/away/../x.gif", dir + "/sub/x.gif", true},
      {dir + "/away/../x.gif", dir + "/x.gif", false},
      // A write replaces a link at the name, and gives a hard link a file
      // of its own.
      {dir + "/there.gif", dir + "/link.gif", false},
      {dir + "/there.gif", dir + "/sub/hard.gif", false},
      {dir + "/a.gif", dir + "/b.gif", false},
      {dir + "/a.gif", dir + "/sub/a.gif", false},
      {dir + "/a.gif", dir + "/a.GIF", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(same_output_name(c.a, c.b), c.same) << c.a << " and " << c.b;
    // The answer must not depend on the order of the two names, so each pair is asked both ways
    // round.
    EXPECT_EQ(same_output_name(c.b, c.a), c.same) << c.b << " and " << c.a;
  }
}

TEST(SameOutputName, TakesARelativeNameFromTheCurrentDirectory) {
  const std::string dir = testing::test_output_dir("output_name_relative");
  fs::create_directories(dir);
  // The checks below are EXPECTs, which do not leave the test early, so the line that restores
  // this directory is reached even when one fails.
  const fs::path was = fs::current_path();
  fs::current_path(dir);
  EXPECT_TRUE(same_output_name("x.gif", dir + "/x.gif"));
  EXPECT_TRUE(same_output_name("x.gif", "./x.gif"));
  EXPECT_FALSE(same_output_name("x.gif", "/x.gif"));
  fs::current_path(was);
}

TEST(OutputsSharingAName, TellsTheFirstTwoThatNameOneFile) {
  struct Case {
    std::vector<named_output> outputs;
    std::optional<std::string> told;
  };
  // Starts with the quote that closes the second name, so each expected text below ends in the
  // bare name plus this. Outputs without a name are passed over: two nullopts never clash.
  const std::string clash = "' name the same file: one would be written over the other";
  const Case cases[] = {
      {{{"--snapshot", "a.png"}, {"--record", "b.gif"}, {"--clipboard", "c.rle"}, {"--population", "d.csv"}}, std::nullopt},
      {{{"--snapshot", std::nullopt}, {"--record", std::nullopt}, {"--clipboard", "x"}, {"--population", "x"}},
       "--clipboard 'x' and --population 'x" + clash},
      {{{"--snapshot", "./x"}, {"--record", std::nullopt}, {"--clipboard", "x"}, {"--population", "y"}},
       "--snapshot './x' and --clipboard 'x" + clash},
      {{{"--snapshot", "a"}, {"--record", "x"}, {"--clipboard", "b"}, {"--population", "x"}},
       "--record 'x' and --population 'x" + clash},
      // Standard output is no file; a name is shown with its escapes.
      {{{"--population", "-"}, {"--clipboard", "-"}}, std::nullopt},
      {{{"--record", "a\nb"}, {"--clipboard", "a\nb"}}, "--record 'a\\nb' and --clipboard 'a\\nb" + clash},
  };
  for (const Case& c : cases) EXPECT_EQ(outputs_sharing_a_name(c.outputs), c.told) << c.outputs[0].option;
}

}  // namespace
}  // namespace lifebench
