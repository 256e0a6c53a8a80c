#include "host/common/status_text.h"

#include <algorithm>

#include "platform/run_speed.h"

namespace lifebench {
namespace {

// The world status names every rule but Life's (platform/program_link.h).
constexpr const char* kLifeRuleName = "B3/S23";

}  // namespace

std::vector<std::string> status_items(const TitleState& state) {
  std::vector<std::string> items;
  if (state.world) {
    const WorldStatus& w = *state.world;
    items.push_back("generation " + std::to_string(w.generation));
    items.push_back("population " + std::to_string(w.population));
    items.push_back("rule " + (w.rule.empty() ? std::string(kLifeRuleName) : w.rule));
    items.push_back(w.speed == kFullSpeed ? speed_text(w.speed) : "speed " + speed_text(w.speed));
    // The world's size and the view, each an item, when they are not the
    // system's world shown whole ("world 1024x1024 - view 448,482 at ...").
    for (std::size_t at = 0; at < w.view.size();) {
      const std::size_t end = std::min(w.view.find(" - ", at), w.view.size());
      items.push_back(w.view.substr(at, end - at));
      at = end + 3;
    }
    if (w.paused) items.emplace_back("paused");
  }
  if (state.recording) items.emplace_back("recording");
  return items;
}

std::string status_line(const std::vector<std::string>& items) {
  std::string line;
  for (const std::string& item : items) line += (line.empty() ? "" : "   ") + item;
  return line;
}

}  // namespace lifebench
