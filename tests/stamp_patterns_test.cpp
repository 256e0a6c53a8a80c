// The stamp commands with real pattern files: Golly's Life collection and
// the sample patterns stamped and stepped against the tests' own RLE reader
// and Life computation, blocks written in each format and read back, and
// malformed files that must leave the world alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/simulation.h"
#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/engine/rule.h"
#include "cells/stampfile.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "capture/png.h"
#include "support/file_bytes.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"
#include "support/reference_rle.h"
#include "support/text_host.h"
#include "support/world_planes.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;
using testing::World;
using testing::world_now;

const std::string kGollyLife = "/usr/share/golly/Patterns/Life";
const std::string kImages = LIFEBENCH_IMAGES;

void fill_world(const World& w) {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) set_cell(c, r, w[r][c]);
}

World shifted(const World& w, int dc, int dr) {
  World out{};
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) out[(r + dr + kRows) % kRows][(c + dc + kColumns) % kColumns] = w[r][c];
  return out;
}

// The rightmost column with a live cell, -1 in an empty world.
int rightmost_column(const World& w) {
  int right = -1;
  for (const auto& row : w)
    for (int c = 0; c < kColumns; ++c)
      if (row[c]) right = std::max(right, c);
  return right;
}

// The program as at start, paused.
void fresh_world() {
  testing::start_platform();
  init_keys();  // the pads' answers are told by the key table
  steps = 0;
}

void put_cursor(int c, int r) {
  curX = oldX = static_cast<std::int16_t>(c);
  curY = oldY = static_cast<std::int16_t>(r);
}

// "Read stamp from disk", the prompt answered with `path` and text pads with
// `keys`. Answers whether a text pad took a key.
bool read_stamp(const std::string& path, const std::string& keys = "") {
  testing::use_text_host(path + "\n", testing::script_of(keys));
  the_key = 0;
  readblk();
  return the_key != 0;
}

// Reads and stamps `path` with the cursor at (c, r).
void stamp_at(const std::string& path, int c, int r, const std::string& keys = "") {
  put_cursor(c, r);
  read_stamp(path, keys);
  enterblk();
}

// The idle step, n times, with the world running.
void run(int n) {
  steps = -1;
  for (int i = 0; i < n; ++i) mystep();
  steps = 0;
}

// The names typed at the prompt are relative to the collection, since a name
// holds at most 79 characters.
struct InCollection {
  fs::path was = fs::current_path();
  InCollection() { fs::current_path(kGollyLife); }
  ~InCollection() { fs::current_path(was); }
};

std::vector<std::string> collection_files() {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(kGollyLife))
    if (entry.path().extension() == ".rle") files.push_back(fs::relative(entry.path(), kGollyLife).string());
  std::sort(files.begin(), files.end());
  return files;
}

testing::ref_pattern reference_of(const std::string& path) {
  auto p = testing::reference_rle(testing::file_bytes(path));
  EXPECT_TRUE(p) << path;
  return p.value_or(testing::ref_pattern{});
}

class StampPatterns : public ::testing::Test {
 protected:
  void SetUp() override { fresh_world(); }
};

// Every .rle file of the collection stamped at (0, 0) onto an empty world:
// the whole pattern when it fits, else the part inside the world.
TEST_F(StampPatterns, GollysLifeCollectionStampsAsTheIndependentReadingSays) {
  ASSERT_TRUE(fs::is_directory(kGollyLife)) << "Golly's patterns are missing: scripts/deps.sh --test installs golly";
  int fitting = 0, read = 0, refused = 0;
  InCollection here;
  for (const std::string& path : collection_files()) {
    const testing::ref_pattern ref = reference_of(path);
    fresh_world();
    const bool noted = read_stamp(path, "[ENTER]");
    if (ref.width > 32767 || ref.height > 32767) {  // refused in a pad
      EXPECT_TRUE(noted) << path;
      EXPECT_EQ(filnam, "") << path;
      EXPECT_EQ(blockon, 0) << path;
      ++refused;
      continue;
    }
    // A bounded-grid suffix (":T72,48") names no other rule.
    EXPECT_EQ(noted, ref.rule.substr(0, ref.rule.find(':')) != "B3/S23") << path << " rule " << ref.rule;
    ASSERT_EQ(filnam, path);
    EXPECT_EQ(blockon, 2) << path;
    EXPECT_EQ(blockX, 1 - ref.width) << path;
    EXPECT_EQ(blockY, 1 - ref.height) << path;
    enterblk();
    World want{};
    testing::place(want, ref, 0, 0);
    EXPECT_TRUE(world_now() == want) << path;
    ++read;
    if (ref.width <= kColumns && ref.height <= kRows) ++fitting;
  }
  EXPECT_GE(fitting, 20);
  EXPECT_GE(read + refused, 140);
  EXPECT_LE(refused, 10);
}

// The collection's patterns that fit, run for 100 generations, match the
// independent Life computation generation by generation; three behave as
// the collection says they do. (None of its guns, spaceships or
// oscillators fits the world; the samples' test below has those.)
TEST_F(StampPatterns, GollysPatternsRunAsTheIndependentLifeSays) {
  ASSERT_TRUE(fs::is_directory(kGollyLife)) << "Golly's patterns are missing: scripts/deps.sh --test installs golly";
  InCollection here;
  for (const std::string& path : collection_files()) {
    const testing::ref_pattern ref = reference_of(path);
    if (ref.width > kColumns || ref.height > kRows) continue;
    fresh_world();
    stamp_at(path, 0, 0, "[ENTER]");
    World want{};
    testing::place(want, ref, 0, 0);
    for (int g = 1; g <= 100; ++g) {
      run(1);
      want = testing::life_step(want);
      ASSERT_TRUE(world_now() == want) << path << " at generation " << g;
    }
  }
  // What the collection says of three of them. Dies out after 658
  // generations:
  fresh_world();
  stamp_at("Miscellaneous/die658.rle", 40, 20);
  run(657);
  EXPECT_GT(testing::live(world_now()), 0);
  run(1);
  EXPECT_EQ(testing::live(world_now()), 0);
  // A puffer train escorted by two spaceships: its front moves right by one
  // column every two generations.
  fresh_world();
  stamp_at("Puffers/puffer-train.rle", 20, 20);
  for (int g = 0; g <= 80; g += 2) {
    EXPECT_EQ(rightmost_column(world_now()), 24 + g / 2) << "puffer train at generation " << g;
    run(2);
  }
  // Eaters that consume what they are fed and are left alone, still, from
  // generation 13 on.
  fresh_world();
  stamp_at("Still-Lifes/eaters-misc.rle", 0, 0);
  World before = world_now();
  for (int g = 1; g <= 14; ++g) {
    run(1);
    EXPECT_EQ(world_now() == before, g == 14) << "eaters at generation " << g;
    before = world_now();
  }
}

const char* const kSamples[] = {"glider", "lwss", "pulsar", "gosper"};

// Each sample pattern reads the same from its stamp, RLE and plaintext
// files, and as the independent reading of its RLE file says.
TEST_F(StampPatterns, TheSamplePatternsAreTheSameInEveryFormat) {
  for (const char* name : kSamples) {
    const std::string base = kImages + "/" + name;
    World want{};
    testing::place(want, reference_of(base + ".rle"), 20, 10);
    for (const std::string suffix : {"", ".rle", ".cells"}) {
      fresh_world();
      stamp_at(base + suffix, 20, 10);
      EXPECT_TRUE(world_now() == want) << name << suffix;
    }
  }
}

// Period and displacement of the samples, each step checked against the
// independent Life computation.
TEST_F(StampPatterns, TheSamplePatternsBehaveAsTheyShould) {
  struct Case {
    const char* file;
    int period;
    int dc, dr;  // displacement after one period
  } cases[] = {
      {"glider.cells", 4, 1, 1},
      {"lwss", 4, -2, 0},
      {"pulsar.rle", 3, 0, 0},
  };
  for (const Case& c : cases) {
    fresh_world();
    stamp_at(kImages + "/" + c.file, 60, 25);
    const World start = world_now();
    World want = start;
    for (int g = 1; g <= c.period; ++g) {
      run(1);
      want = testing::life_step(want);
      ASSERT_TRUE(world_now() == want) << c.file << " at generation " << g;
      EXPECT_EQ(world_now() == shifted(start, c.dc, c.dr), g == c.period) << c.file << " at generation " << g;
    }
  }
  // The gun: back in its phase every 30 generations with one more glider,
  // while the gliders travel the torus without reaching anything.
  fresh_world();
  stamp_at(kImages + "/gosper.rle", 1, 1);
  World want = world_now();
  EXPECT_EQ(testing::live(want), 36);
  for (int k = 1; k <= 8; ++k) {
    run(30);
    for (int g = 0; g < 30; ++g) want = testing::life_step(want);
    ASSERT_TRUE(world_now() == want) << "gun at generation " << 30 * k;
    EXPECT_EQ(testing::live(world_now()), 36 + 5 * k) << "gun at generation " << 30 * k;
  }
}

// Dead cells of a stamp clear what lies beneath; cells past the world's edge
// are left out and nothing wraps round.
TEST_F(StampPatterns, StampingSetsTheWholeRectangleInsideTheWorld) {
  struct Case {
    const char* file;
    int col, row;
  } cases[] = {{"glider.rle", 10, 10}, {"gosper.cells", 120, 55}, {"pulsar.rle", 135, 59}, {"gosper.rle", 0, 0}};
  for (const Case& c : cases) {
    fresh_world();
    World full;
    for (auto& row : full) row.fill(true);
    fill_world(full);
    const testing::ref_pattern ref = reference_of(kImages + "/" + fs::path(c.file).stem().string() + ".rle");
    stamp_at(kImages + "/" + c.file, c.col, c.row);
    World want = full;
    for (int r = c.row; r < std::min(kRows, c.row + ref.height); ++r)
      for (int col = c.col; col < std::min(kColumns, c.col + ref.width); ++col) want[r][col] = false;
    testing::place(want, ref, c.col, c.row);
    EXPECT_TRUE(world_now() == want) << c.file << " at " << c.col << "," << c.row;
  }
}

// A block of random cells written as RLE, plaintext and a stamp file reads
// back to the same cells elsewhere; the RLE file is read alike by the
// independent reader and keeps its lines within 70 characters.
TEST_F(StampPatterns, ABlockWrittenInEachFormatReadsBackToTheSameCells) {
  const std::string dir = testing::test_output_dir("stamp_patterns");
  std::mt19937 gen(14);
  for (const std::string name : {"block.rle", "block.cells", "block"}) {
    fresh_world();
    World world{};
    for (auto& row : world)
      for (std::size_t c = 0; c < row.size(); ++c) row[c] = gen() % 3 == 0;
    fill_world(world);
    // An anchored block from (5, 7) to the cursor at (40, 30).
    blockon = 1;
    blockX = 5;
    blockY = 7;
    put_cursor(40, 30);
    const std::string path = dir + "/" + name;
    fs::remove(path);
    testing::use_text_host(path + "\n");
    writeblk();
    const std::string text = testing::file_bytes(path);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << name;  // DOS line ends
    if (name == "block.rle") {                                  // read by the independent reader
      const auto ref = testing::reference_rle(text);
      ASSERT_TRUE(ref);
      EXPECT_EQ(ref->width, 36);
      EXPECT_EQ(ref->height, 24);
      for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 36; ++c) EXPECT_EQ(ref->live.count({c, r}) == 1, world[7 + r][5 + c]) << c << "," << r;
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 71u) << line;  // and the CR
    }
    if (name == "block.cells") {
      EXPECT_EQ(text.substr(0, 15), "!Name: block\r\n.");
    }
    // Read back with its top-left cell at (90, 33) onto an empty world.
    fresh_world();
    stamp_at(path, 90, 33);
    World want{};
    for (int r = 0; r < 24; ++r)
      for (int c = 0; c < 36; ++c) want[33 + r][90 + c] = world[7 + r][5 + c];
    EXPECT_TRUE(world_now() == want) << name;
  }
}

// The pad a rule read from a file shows, photographed, against its
// reference picture.
void expect_pad_picture(const std::string& path, const std::string& answer, const std::string& reference) {
  const std::string snap = testing::test_output_dir("stamp_patterns") + "/" + reference;
  fs::remove(snap);
  EXPECT_TRUE(read_stamp(path, "snap:" + snap + " " + answer));
  Picture shown, expected;
  std::string error;
  ASSERT_TRUE(read_png(snap, &shown, error)) << error;
  ASSERT_TRUE(read_png(std::string(LIFEBENCH_TEST_DATA) + "/expected/" + reference, &expected, error)) << error;
  EXPECT_TRUE(testing::pictures_equal(expected, shown)) << reference;
}

const std::vector<std::string> kReplicator = {"..***", ".*..*", "*...*", "*..*.", "***.."};

// An RLE file naming another rule offers it once, when it is read, in a pad
// over the picture; R takes the offer, and the world runs the file's rule:
// HighLife's replicator, stamped and run, copies itself. Stamping says
// nothing.
TEST_F(StampPatterns, AnotherRuleIsOfferedWhenReadAndRTakesIt) {
  const std::string dir = testing::test_output_dir("stamp_patterns");
  const std::string path = dir + "/replicator.rle";
  testing::put_file_bytes(path, "#N replicator\nx = 5, y = 5, rule = B36/S23\n2b3o$bo2bo$o3bo$o2bo$3o!\n");
  put_cursor(60, 25);
  expect_pad_picture(path, "[R]", "rule_offer_pad.png");
  std::string error;
  EXPECT_EQ(world_rule(), parse_rule("B36/S23", error));
  testing::use_text_host("");  // a pad now would find no key and fail the test
  enterblk();
  run(12);
  World want{};
  testing::place_rows(want, kReplicator, 58, 23);
  testing::place_rows(want, kReplicator, 62, 27);
  EXPECT_TRUE(world_now() == want);
  // Read again, the file's rule is the world's: nothing to say.
  EXPECT_FALSE(read_stamp(path));
}

TEST_F(StampPatterns, ALowerCaseRTakesTheOfferAndEveryOtherKeyKeepsTheWorldsRule) {
  const std::string dir = testing::test_output_dir("stamp_patterns");
  const std::string path = dir + "/seeds.rle";
  testing::put_file_bytes(path, "x = 2, y = 1, rule = b2/s\n2o!\n");
  for (const char* key : {"[ENTER]", "[ESCAPE]", "[x]", "[SPACE]", "[Q]"}) {
    fresh_world();
    EXPECT_TRUE(read_stamp(path, key)) << key;
    EXPECT_EQ(world_rule(), kLifeRule) << key;
    EXPECT_EQ(filnam, path) << key;  // the stamp is read either way
  }
  fresh_world();
  EXPECT_TRUE(read_stamp(path, "[r]"));
  EXPECT_EQ(rule_name(world_rule()), "B2/S");
}

// A Golly bounded grid is no other rule: Life's own file reads silently
// into a Life world. A rule that is not Life-like is noted, and the world
// keeps its rule.
TEST_F(StampPatterns, ABoundedGridSuffixIsNoOtherRuleAndAnUnknownRuleIsNoted) {
  const std::string dir = testing::test_output_dir("stamp_patterns");
  const std::string bounded = dir + "/agar.rle", unknown = dir + "/history.rle";
  testing::put_file_bytes(bounded, "x = 3, y = 1, rule = B3/S23:T72,48\n3o!\n");
  testing::put_file_bytes(unknown, "x = 3, y = 1, rule = LifeHistory:T72,48\n3o!\n");
  EXPECT_FALSE(read_stamp(bounded));
  EXPECT_EQ(filnam, bounded);
  expect_pad_picture(unknown, "[R]", "rule_unknown_pad.png");
  EXPECT_EQ(world_rule(), kLifeRule);
  EXPECT_EQ(filnam, unknown);
}

// Files that are no pattern, or that go wrong after being read, are refused
// in a pad and leave the world, the block and the chosen file alone.
TEST_F(StampPatterns, RefusedFilesTouchNothing) {
  const std::string dir = testing::test_output_dir("stamp_patterns");
  const std::string good = dir + "/good.rle", bad = dir + "/bad.txt";
  testing::put_file_bytes(good, "x = 2, y = 2\n2o$2o!\n");
  testing::put_file_bytes(bad, "hello\n");
  World world{};
  world[3][3] = world[4][5] = true;
  fill_world(world);
  put_cursor(3, 3);
  read_stamp(good);
  EXPECT_TRUE(read_stamp(bad, "[ENTER]"));
  EXPECT_EQ(filnam, good);
  EXPECT_EQ(blockX, -1);
  EXPECT_EQ(blockY, -1);
  // The chosen file turns malformed before it is stamped.
  for (const std::string text :
       {"x = 2, y = 2\n3o!\n", "!\n.O.\n.x.\n", "x = 2, y = 2, rule\n", "0 2\n", "x = 40000, y = 1\no!"}) {
    testing::put_file_bytes(good, text);
    testing::use_text_host("", testing::script_of("[ENTER]"));
    the_key = 0;
    enterblk();
    EXPECT_NE(the_key, 0) << text;
    EXPECT_TRUE(world_now() == world) << text;
  }
}

// Fuzzing: RLE and plaintext texts mutated at random are either refused
// without touching the world, or stamp inside their rectangle only.
TEST_F(StampPatterns, MutatedPatternFilesNeverTouchTheWorldOutsideTheStamp) {
  const std::string dir = testing::test_output_dir("stamp_patterns");
  const std::string path = dir + "/mutant";
  const std::string seeds[] = {testing::file_bytes(kImages + "/gosper.rle"),
                               testing::file_bytes(kImages + "/pulsar.cells"), "x = 3, y = 3\n3o$\n2$b!",
                               "!c\n\n.O\r\n\nO.\n"};
  const std::string alphabet = "0123456789bo$!#.O*xy=, \n\r\t-Bs/rule";
  std::mt19937 gen(1414);
  World world{};
  for (auto& row : world)
    for (std::size_t c = 0; c < row.size(); ++c) row[c] = gen() % 2 == 0;
  int stamped = 0, refused = 0;
  for (int i = 0; i < 400; ++i) {
    std::string text = seeds[gen() % std::size(seeds)];
    for (int m = 1 + static_cast<int>(gen() % 4); m > 0 && !text.empty(); --m) {
      const std::size_t at = gen() % text.size();
      switch (gen() % 4) {
        case 0:
          text[at] = alphabet[gen() % alphabet.size()];
          break;
        case 1:
          text.insert(at, 1, alphabet[gen() % alphabet.size()]);
          break;
        case 2:
          text.erase(at, 1 + gen() % 8);
          break;
        default:
          text.insert(at, std::to_string(gen() % 100000));
          break;
      }
    }
    testing::put_file_bytes(path, text);
    fresh_world();
    fill_world(world);
    filnam = path;
    put_cursor(static_cast<int>(gen() % kColumns), static_cast<int>(gen() % kRows));
    testing::use_text_host("", testing::script_of("[ENTER]"));
    the_key = 0;
    enterblk();
    const World after = world_now();
    if (the_key != 0) {
      ++refused;
      EXPECT_TRUE(after == world) << text;
      continue;
    }
    ++stamped;
    ASSERT_EQ(blockon, 2) << text;
    const int right = oldX - blockX, bottom = oldY - blockY;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        if (c < oldX || c > right || r < oldY || r > bottom) {
          ASSERT_EQ(after[r][c], world[r][c]) << text;
        }
  }
  EXPECT_GT(stamped, 20);
  EXPECT_GT(refused, 20);
}

}  // namespace
}  // namespace lifebench
