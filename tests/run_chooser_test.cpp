#include "capture/run_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lifebench {
namespace {

// A line written as text: '0' and '1' fixed colours, 'o' and 'i' free
// pixels of colour 0 and 1. The answer uses 'T' for the transparent index.
std::vector<FreePixel> line_of(const std::string& text) {
  std::vector<FreePixel> line;
  for (char c : text) line.push_back({static_cast<std::uint8_t>(c == '1' || c == 'i'), c == 'o' || c == 'i'});
  return line;
}

std::string chosen(const std::string& text, std::uint8_t* before) {
  std::vector<std::uint8_t> out;
  choose_runs(line_of(text), 2, before, &out);
  std::string s;
  for (auto v : out) s += v == 2 ? 'T' : static_cast<char>('0' + v);
  return s;
}

// The changes of index along a chosen line, counting one at its start when
// it begins with another index than `before`.
int changes(const std::string& chosen, char before) {
  int n = 0;
  for (char c : chosen) n += c != before, before = c;
  return n;
}

struct Case {
  std::string line;
  std::uint8_t before;
  int fewest;  // the fewest changes of index a line showing the same can have
};

TEST(ChooseRuns, GivesFreePixelsTheFewestChangesOfIndex) {
  for (const Case& c : std::vector<Case>{
           {"ooooo", 2, 0},   // nothing changed: all transparent
           {"ooooo", 0, 0},   // or all dark after a dark pixel
           {"1oo1", 2, 3},    // free dark pixels cannot join lit ones
           {"0oo0", 2, 1},    // ... but join dark ones as dark
           {"ii1ii", 1, 0},   // continues the colour written before
           {"oo0ioi", 2, 2},
           {"0o1", 0, 1},
           {"1o1o1o0", 2, 6},
           {"", 2, 0},
       }) {
    std::uint8_t before = c.before;
    const std::string got = chosen(c.line, &before);
    const char start = c.before == 2 ? 'T' : static_cast<char>('0' + c.before);
    EXPECT_EQ(changes(got, start), c.fewest) << c.line << " -> " << got;
    if (!got.empty()) {
      EXPECT_EQ(before, got.back() == 'T' ? 2 : got.back() - '0') << c.line;
    }
  }
}

TEST(ChooseRuns, ShowsWhatTheLineShowsWhateverItChooses) {
  // Every fixed pixel keeps its colour, every free one its colour or the
  // transparent index, for every line of three pixels.
  const std::string kinds = "01oi";
  for (char a : kinds)
    for (char b : kinds)
      for (char c : kinds) {
        const std::string text{a, b, c};
        std::uint8_t before = 2;
        const std::string got = chosen(text, &before);
        ASSERT_EQ(got.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
          const char colour = text[i] == '1' || text[i] == 'i' ? '1' : '0';
          const bool free = text[i] == 'o' || text[i] == 'i';
          EXPECT_TRUE(got[i] == colour || (free && got[i] == 'T')) << text << " -> " << got;
        }
      }
}

}  // namespace
}  // namespace lifebench
