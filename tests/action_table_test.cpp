// Every place that tells the workbench's keys tells them from the table of
// actions (platform/action_keys.h): --help and the key list are read back
// here into (key, words) pairs and compared with the rows, so that a row
// changed anywhere but in the table, or a key told in other words, fails.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/cli.h"
#include "app/keylist.h"
#include "app/program_state.h"
#include "platform/action_keys.h"

namespace lifebench {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The table's keys and words: every action's row, then the page's own key.
Pairs table_pairs() {
  Pairs out;
  for (const ActionKey& k : actions()) out.emplace_back(key_name(k), std::string(k.what));
  out.emplace_back(key_name(kSidePanelKey), std::string(kSidePanelKey.what));
  return out;
}

bool is_key(const std::string& word) { return word == "F1" || (word.starts_with("Ctrl+Shift+") && word.size() == 12); }

// The keys --help lists after `head`: "  KEY" then the words from column
// 21, continued on lines that start with 21 blanks.
Pairs help_pairs(const std::string& help, const std::string& head) {
  Pairs out;
  std::size_t at = help.find(head);
  if (at == std::string::npos) return out;
  at += head.size();
  for (std::size_t end; (end = help.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = help.substr(at, end - at);
    if (line.starts_with(std::string(21, ' ')) && !out.empty()) {
      out.back().second += " " + line.substr(21);
      continue;
    }
    if (!line.starts_with("  ")) break;
    const std::size_t key_end = line.find(' ', 2);
    const std::string key = line.substr(2, key_end - 2);
    if (!is_key(key) || line.size() <= 21 || line.substr(key_end, 21 - key_end).find_first_not_of(' ') != std::string::npos)
      break;
    out.emplace_back(key, line.substr(21));
  }
  return out;
}

// The key list's lines "  KEY  WORDS  do:NAME" (the page's key without a
// name) after its heading of the window's keys.
Pairs key_list_pairs(const std::string& list, std::vector<std::string>& names) {
  Pairs out;
  const std::string head = "\nThe window's and the page's own keys (key script: do:NAME):\n";
  std::size_t at = list.find(head);
  if (at == std::string::npos) return out;
  at += head.size();
  for (std::size_t end; (end = list.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = list.substr(at, end - at);
    const std::size_t key_end = line.find("  ", 2);
    if (!line.starts_with("  ") || key_end == std::string::npos || !is_key(line.substr(2, key_end - 2))) break;
    std::string words = line.substr(key_end + 2);
    if (const std::size_t name = words.rfind("  do:"); name != std::string::npos) {
      names.push_back(words.substr(name + 5));
      words.resize(name);
    }
    out.emplace_back(line.substr(2, key_end - 2), words);
  }
  return out;
}

TEST(ActionTable, TheHelpTellsEveryKeyInTheTablesWords) {
  EXPECT_EQ(help_pairs(usage_text(), "as the key\nlist tells them:\n"), table_pairs());
}

TEST(ActionTable, TheKeyListTellsEveryKeyInTheTablesWordsWithItsScriptName) {
  reset_program_state();
  std::vector<std::string> names;
  EXPECT_EQ(key_list_pairs(key_list_text(), names), table_pairs());
  std::vector<std::string> want;
  for (const ActionKey& k : actions()) want.emplace_back(k.name);
  EXPECT_EQ(names, want);
}

TEST(ActionTable, EveryRowIsWholeAndNamedAsItsScriptReadsIt) {
  for (const ActionKey& k : actions()) {
    EXPECT_EQ(action_named(k.name), k.action) << k.name;
    EXPECT_EQ(action_name(k.action), k.name);
    EXPECT_FALSE(k.what.empty()) << k.name;
    EXPECT_EQ(repeats_when_held(k.action), k.repeats) << k.name;
    // Only the paste has no button: the page's Paste box is its.
    EXPECT_EQ(k.button.empty(), k.action == Action::paste) << k.name;
  }
  EXPECT_EQ(ctrl_shift_action(kSidePanelKey.letter), std::nullopt) << "the page's key is no action's";
}

TEST(ActionTable, ThePageIsHandedEveryRow) {
  const std::string json = action_table_json();
  for (const ActionKey& k : actions()) {
    const std::string row = "{\"name\": \"" + std::string(k.name) + "\", \"key\": \"" + key_name(k) + "\", \"letter\": \"" +
                            (k.letter ? std::string(1, k.letter) : "") + "\", \"repeats\": " +
                            (k.repeats ? "true" : "false") + ", \"button\": \"" + std::string(k.button) +
                            "\", \"what\": \"" + std::string(k.what) + "\"}";
    EXPECT_NE(json.find(row), std::string::npos) << row << "\n" << json;
  }
  EXPECT_NE(json.find("\"panel\": {\"key\": \"Ctrl+Shift+X\", \"letter\": \"X\""), std::string::npos) << json;
}

}  // namespace
}  // namespace lifebench
