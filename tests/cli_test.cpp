/*
 * Runs argument lists through parse_command_line and checks either the Options it fills in or the
 * error text it leaves. Most tests are tables: each row gets its own Options and error string, so
 * nothing carries over from one row to the next. Refused lines are matched by a fragment of their
 * message, accepted ones field by field, and two tests go on to what runs_asked_for and
 * host_choice make of the parsed options. The key script tests first write the files that they
 * then name on the command line, and the help test compares usage_text with a stored file.
 */
#include "app/cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "support/picture_check.h"

namespace lifebench {
namespace {

// One refused command line. The fragment has to be specific enough that a different error could
// not contain it by chance, since the test only searches for it.
struct BadLine {
  std::vector<std::string> args;
  std::string says;  // part of the one-line error
};

// Names each case by what its error must say, not by the struct's bytes.
void PrintTo(const BadLine& line, std::ostream* os) { *os << '"' << line.says << '"'; }

// Has no set-up or state of its own; it only gives the parameterized test a name and a parameter
// type.
class CommandLineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, AreOneLineThatNamesTheProblem) {
  Options o;
  std::string error;
  EXPECT_FALSE(parse_command_line(GetParam().args, &o, error));
  // The message is streamed on failure, so a wrong wording shows up in the log. A fragment is
  // enough here because the rows care about the option and value named, not the whole sentence.
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  // This matters for the rows whose arguments contain a real line break: "1\n2" has to come back
  // as 1, a backslash, the letter n and 2, or the error would spill onto a second line.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// An empty value and no value are different errors: "--rule=" and "--rule" followed by "" both say
// that the rule is empty, while a final "--rule" says that a value is needed. The number rows sit
// just outside the range: 0 and 1000000001 are refused for --until-repeat, whose message gives 1
// to 1000000000. The snapshot row shows that "./x.gif" and "x.gif" count as one file although
// their spelling differs.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(BadLine{{"--frobnicate"}, "--frobnicate"}, BadLine{{"one.rle", "two.rle"}, "one pattern file at most: 'one.rle' and 'two.rle'"}, BadLine{{""}, "name is empty"}, BadLine{{"--", "a", "b"}, "one pattern file at most"},
                      BadLine{{"--scale", "0"}, "--scale: '0'"}, BadLine{{"--scale", "2x"}, "'2x'"},
                      BadLine{{"--scale"}, "needs a value"}, BadLine{{"--speed", "-1"}, "--speed"},
                      BadLine{{"--clock", "soon"}, "--clock: 'soon'"}, BadLine{{"--keys", "[NOPE]"}, "[NOPE]"},
                      BadLine{{"--keys", "[00000005]"}, "[00000005]"},
                      BadLine{{"--keys-file", "/nonexistent/keys.txt"}, "/nonexistent/keys.txt"},
                      BadLine{{"--keys-file", "/"}, "--keys-file: cannot open /: a directory, not a regular file"},
                      BadLine{{"--headless=yes"}, "takes no value"},
                      BadLine{{"--snapshot", "x.png"}, "--snapshot needs --headless"},
                      BadLine{{"--headless", "--record", "x.gif", "--snapshot", "./x.gif"},
                              "--snapshot './x.gif' and --record 'x.gif' name the same file"},
                      // Typed line breaks and control characters are shown, not passed on.
                      BadLine{{"--he\nNN"}, "'--he\\nNN'"}, BadLine{{"--scale", "1\n2"}, "'1\\n2'"},
                      BadLine{{"--clock", "\x01\t"}, "'\\x01\\t'"},
                      BadLine{{"--keys-file", "no\nsuch"}, "cannot open no\\nsuch"},
                      BadLine{{"--record", "a\nb.png"}, "'a\\nb.png'"},
                      // Rules: one line naming the value and what is wrong with it.
                      BadLine{{"--rule", "B9/S23"}, "--rule: 'B9/S23': no cell has 9 neighbours"},
                      BadLine{{"--rule", "B3/S23/X"}, "--rule: 'B3/S23/X': not B3/S23 or 23/3 notation"},
                      BadLine{{"--rule", "life"}, "--rule: 'life': not B3/S23 or 23/3 notation"},
                      BadLine{{"--rule="}, "--rule: the rule is empty"},
                      BadLine{{"--rule", ""}, "--rule: the rule is empty"},
                      BadLine{{"--rule"}, "option --rule needs a value"},
                      BadLine{{"--rule", "B33/S23"}, "--rule: 'B33/S23': count 3 given twice"},
                      BadLine{{"--rule", "B3\n/S23"}, "--rule: 'B3\\n/S23'"},
                      // Run control.
                      BadLine{{"--generations", "-1"}, "--generations: '-1' is not a whole number from 0"},
                      BadLine{{"--generations", "1000000000000001"}, "--generations: '1000000000000001'"},
                      BadLine{{"--generations"}, "option --generations needs a value"},
                      BadLine{{"--until-repeat=0"}, "--until-repeat: '0' is not a whole number from 1 to 1000000000"},
                      BadLine{{"--until-repeat", "1000000001"}, "--until-repeat: '1000000001'"},
                      BadLine{{"--until-repeat=lots"}, "--until-repeat: 'lots'"},
                      BadLine{{"--population"}, "option --population needs a value"},
                      BadLine{{"--population="}, "--population: the path is empty"}));

// The value of --until-repeat is optional, which makes the next argument ambiguous. In
// "--until-repeat 12 34" the 12 is the limit and 34 becomes the pattern; in "--until-repeat --
// 5000" the "--" is no number, so the limit stays at 100000 and 5000 is the pattern.
TEST(CommandLine, ReadsTheRunControlOptions) {
  struct Runs {
    std::vector<std::string> args;
    std::uint64_t generations;
    std::optional<std::uint64_t> until_repeat;
    std::optional<std::string> pattern;
  };
  for (const Runs& r : std::vector<Runs>{
           {{}, 0, std::nullopt, std::nullopt},
           {{"--generations", "500"}, 500, std::nullopt, std::nullopt},
           {{"--generations=0", "--until-repeat"}, 0, 100000, std::nullopt},
           {{"--until-repeat", "5000"}, 0, 5000, std::nullopt},
           {{"--until-repeat=7"}, 0, 7, std::nullopt},
           // Only digits are the limit; anything else is the next argument.
           {{"--until-repeat", "glider.rle"}, 0, 100000, "glider.rle"},
           {{"--until-repeat", "--generations", "3"}, 3, 100000, std::nullopt},
           {{"--until-repeat", "--", "5000"}, 0, 100000, "5000"},
           {{"--until-repeat", "12", "34"}, 0, 12, "34"},
       }) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse_command_line(r.args, &o, error)) << error;
    EXPECT_EQ(o.generations, r.generations);
    EXPECT_EQ(o.until_repeat, r.until_repeat);
    EXPECT_EQ(o.pattern, r.pattern);
    // The two limits must reach the run control unchanged, including an absent until_repeat, which
    // has to stay absent and not turn into 0 or 100000.
    const runs_before_script runs = runs_asked_for(o);
    EXPECT_EQ(runs.generations, r.generations);
    EXPECT_EQ(runs.until_repeat, r.until_repeat);
  }
  Options o;
  std::string error;
  // A lone "-" is taken as the value although it starts like an option, and it is kept as typed.
  ASSERT_TRUE(parse_command_line({"--population", "-"}, &o, error)) << error;
  EXPECT_EQ(o.population, "-");
}

// Mixes "--name=value" and "--name value" on one line, so a parser that consumed one argument too
// many or too few would upset the options after it.
TEST(CommandLine, ReadsEveryOptionInBothForms) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse_command_line({"--headless", "--clock=1000", "--snapshot", "out.png", "--scale=3", "--speed",
                                  "0", "--keys", "[a] wait:2 [ALT-Q]", "--record=run.gif", "--record-delay", "9"},
                                 &o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.clock, std::time_t{1000});
  EXPECT_EQ(o.snapshot, std::string("out.png"));
  EXPECT_EQ(o.scale, 3);
  // 0 is the lowest speed accepted; the error table has -1 refused.
  EXPECT_EQ(o.speed, 0);
  EXPECT_EQ(o.record, std::string("run.gif"));
  EXPECT_EQ(o.record_delay, 9);
  // No argument names a recording scale, and the default is 1, so the 3 comes from --scale=3.
  EXPECT_EQ(o.record_scale, 3);
  // Stops the test here on a wrong count, because the next lines index into the script. "[a]
  // wait:2 [ALT-Q]" makes three steps, with the wait in the middle at index 1.
  ASSERT_EQ(o.script.size(), 3u);
  EXPECT_EQ(o.script[1].kind, ScriptStep::Kind::Wait);
  EXPECT_EQ(o.script[1].polls, 2);
}

TEST(CommandLine, TheOneArgumentThatIsNoOptionNamesThePattern) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> pattern;
  } cases[] = {
      {{}, std::nullopt},
      {{"images/gosper.rle"}, "images/gosper.rle"},
      {{"gun.rle", "--headless", "--scale", "3"}, "gun.rle"},
      {{"--scale", "3", "/home/user/My Patterns/gun.rle.gz"}, "/home/user/My Patterns/gun.rle.gz"},
      {{"--headless", "--snapshot", "glider", "x.cells"}, "x.cells"},  // an option's value is not the pattern
      {{"--", "-odd.rle"}, "-odd.rle"},             // after "--" a name may begin with "-"
      {{"--headless", "--", "--help"}, "--help"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse_command_line(c.args, &o, error)) << error;
    // The first row has no arguments, and back() on an empty vector is undefined, hence the check
    // before the label is made.
    EXPECT_EQ(o.pattern, c.pattern) << (c.args.empty() ? "" : c.args.back());
    // Guards the last row: after "--", the word "--help" is a file name and must not ask for help
    // as well.
    EXPECT_FALSE(o.help);
  }
}

TEST(CommandLine, ScriptsAreTypedInTheOrderGiven) {
  const std::string file = testing::test_output_dir("cli") + "/keys.txt";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the parser opens it. Its comments must add no steps, or the count of three below fails.
  std::ofstream(file) << "# a comment\n[b]  # and another\n";
  Options o;
  std::string error;
  ASSERT_TRUE(parse_command_line({"--keys", "[a]", "--keys-file", file, "--keys", "[c]"}, &o, error)) << error;
  ASSERT_EQ(o.script.size(), 3u);
  // The low byte of a step's word holds the character, so the masks compare only that and ignore
  // the higher bits.
  EXPECT_EQ(o.script[0].word & 0xFF, 'a');
  EXPECT_EQ(o.script[1].word & 0xFF, 'b');
  EXPECT_EQ(o.script[2].word & 0xFF, 'c');
}

TEST(CommandLine, KeyScriptsTogetherHoldNoMoreThanOneFileMay) {
  // A file of exactly the limit, 4 bytes a keystroke, and one of half of it.
  const std::string dir = testing::test_output_dir("cli");
  const std::string full = dir + "/full-keys.txt", half = dir + "/half-keys.txt";
  std::string keys;
  for (std::uintmax_t n = 0; n < kKeyFileLimit / 4; ++n) keys += "[a] ";
  std::ofstream(full, std::ios::binary) << keys;
  // Half of the text is still a whole number of "[a] " groups, 2097152 of them for a 16 MiB limit,
  // so the cut does not fall inside a key name.
  std::ofstream(half, std::ios::binary) << keys.substr(0, keys.size() / 2);
  const std::string over = "the key scripts given come to more than the 16 MiB they may have together";
  struct Case {
    std::vector<std::string> args;
    std::string says;  // empty: read
  };
  // The limit is inclusive and counts bytes of script, not keystrokes: two halves fit exactly, and
  // a single space after them is already too much. The error names the argument that crosses the
  // limit, so the same two scripts in the other order blame the other one.
  const Case cases[] = {
      {{"--keys-file", full}, ""},
      {{"--keys-file", half, "--keys-file", half}, ""},
      {{"--keys-file", full, "--keys", "[b]"}, "--keys: " + over},
      {{"--keys", "[b]", "--keys-file", full}, "full-keys.txt: " + over},
      {{"--keys-file", half, "--keys-file", half, "--keys", " "}, "--keys: " + over},
      {{"--keys-file", half, "--keys-file", half, "--keys-file", half}, "half-keys.txt: " + over},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size());
    Options o;
    std::string error;
    const bool read = parse_command_line(c.args, &o, error);
    if (c.says.empty()) {
      ASSERT_TRUE(read) << error;
      // Two halves have to give as many steps as one full file, which shows that the second was
      // added to the first and did not replace it.
      EXPECT_EQ(o.script.size(), kKeyFileLimit / 4);
      EXPECT_EQ(o.script[o.script.size() - 1].word & 0xFF, 'a');
    } else {
      EXPECT_FALSE(read);
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

TEST(CommandLine, DefaultsAreAWindowAtScaleTwoAndSixtyPollsASecond) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse_command_line({}, &o, error));
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.scale, 2);
  EXPECT_EQ(o.speed, 60);
  EXPECT_FALSE(o.clock);
  EXPECT_FALSE(o.record);
  EXPECT_EQ(o.record_delay, 5);
  EXPECT_EQ(o.record_scale, 1);
  EXPECT_EQ(o.rule, kLifeRule);
}

// The plain notation puts survival first, so "23/36" means B36/S23. Lower case is accepted, either
// list may be empty, and 0 and 8 are the end values that the error table's B9 lies beyond.
TEST(CommandLine, ReadsTheRuleInEitherNotationAndTheLastOneCounts) {
  struct Case {
    std::vector<std::string> args;
    std::string rule;
  } cases[] = {
      {{"--rule", "B36/S23"}, "B36/S23"},
      {{"--rule=b36/s23"}, "B36/S23"},
      {{"--rule", "23/36"}, "B36/S23"},
      {{"--rule", "B2/S"}, "B2/S"},
      {{"--rule", "B/S"}, "B/S"},
      {{"--rule", "B0/S8"}, "B0/S8"},
      {{"--rule", "B36/S23", "--rule", "23/3"}, "B3/S23"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse_command_line(c.args, &o, error)) << error;
    // Comparing the printed name, not the input, lets different spellings of a rule meet in one
    // form. For the row with two --rule options, "B3/S23" proves that the later one replaced
    // B36/S23.
    EXPECT_EQ(rule_name(o.rule), c.rule) << c.args.back();
  }
}

// The options' part of --help, made from the option table that parses them,
// says what the two hand-written lists said before the table (the file is
// that output).
TEST(CommandLine, TheHelpOfTheOptionsIsWhatItWas) {
  std::ifstream in(std::string(LIFEBENCH_TEST_DATA) + "/help_options.txt", std::ios::binary);
  ASSERT_TRUE(in) << "tests/data/help_options.txt cannot be read";
  const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string help = usage_text();
  // The line break and two spaces pin the match to the start of the list entry, so a mention of
  // --headless inside a sentence is not taken for it. The +1 below skips that line break.
  const std::size_t start = help.find("\n  --headless ");
  ASSERT_NE(start, std::string::npos) << help;
  EXPECT_EQ(help.substr(start + 1, want.size()), want);
  // The comparison above covers only as many characters as the stored text has, so an option added
  // at the end would pass it. These 14 characters, the length of "\nWindow keys: ", must follow
  // directly and catch that.
  EXPECT_EQ(help.substr(start + 1 + want.size(), 14), "\nWindow keys: ") << "the options end the list";
}

}  // namespace
}  // namespace lifebench

namespace lifebench {
namespace {

TEST(CommandLine, TheTestClipboardIsAFileForHeadlessRuns) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse_command_line({"--headless", "--clipboard", "clip.rle"}, &o, error)) << error;
  EXPECT_EQ(o.clipboard, std::string("clip.rle"));
  // host_choice has to hand on the path, since parsing it alone would not bring it to the part
  // that picks the clipboard.
  EXPECT_EQ(host_choice(o).clipboard, std::string("clip.rle"));
  Options w;
  // Both refusals share one error string, and the exact comparisons also show that the second
  // message replaces the first and is not appended to it.
  EXPECT_FALSE(parse_command_line({"--clipboard=clip.rle"}, &w, error));
  EXPECT_EQ(error, "--clipboard needs --headless (in a window, the desktop's clipboard is used)");
  EXPECT_FALSE(parse_command_line({"--headless", "--clipboard", ""}, &w, error));
  EXPECT_EQ(error, "--clipboard: the path is empty");
  Options none;
  ASSERT_TRUE(parse_command_line({"--headless"}, &none, error));
  EXPECT_FALSE(host_choice(none).clipboard);
}

}  // namespace
}  // namespace lifebench
