/*
 * Keeps a thinned list of population points and serves it as a list, a graph or CSV. add() notes
 * the newest point in last_ and appends it to kept_ only when its distance from the first kept
 * generation is a multiple of spacing_. points() joins the two, and columns() and csv() read
 * through it.
 */
#include "host/common/population_history.h"

#include <algorithm>

namespace lifebench {

void PopulationHistory::clear() {
  kept_.clear();
  has_last_ = false;
  spacing_ = 1;
  ++version_;
}

void PopulationHistory::add(std::uint64_t generation, int population) {
  // clear() also puts spacing_ back to 1 and empties kept_, so this point becomes the origin that
  // later distances are counted from.
  if (has_last_ && generation != last_.generation + 1) clear();
  last_ = {generation, population};
  has_last_ = true;
  ++version_;
  if (!kept_.empty() && (generation - kept_.front().generation) % spacing_ != 0) return;
  // Counting from 0, generation 65536 finds the list full: 0, 2, ... 65534 stay, spacing_ becomes
  // 2, and 65536 is appended.
  if (kept_.size() == kMostKept) {
    // Every other one goes, the first staying: the spacing doubles.
    std::size_t out = 0;
    for (std::size_t i = 0; i < kept_.size(); i += 2) kept_[out++] = kept_[i];
    kept_.resize(out);
    spacing_ *= 2;
    if ((generation - kept_.front().generation) % spacing_ != 0) return;
  }
  kept_.push_back(last_);
}

std::vector<PopulationPoint> PopulationHistory::points() const {
  std::vector<PopulationPoint> all = kept_;
  // last_ may already be the back of kept_; the comparison keeps it from appearing twice.
  if (has_last_ && (all.empty() || all.back().generation != last_.generation)) all.push_back(last_);
  return all;
}

PopulationColumns PopulationHistory::columns(int columns) const {
  PopulationColumns graph;
  const std::vector<PopulationPoint> all = points();
  if (all.empty() || columns <= 0) return graph;
  const std::size_t n = std::min(all.size(), static_cast<std::size_t>(columns));
  graph.low.assign(n, 0);
  graph.high.assign(n, 0);
  graph.first = all.front().generation;
  graph.last = all.back().generation;
  graph.least = graph.most = all.front().population;
  // Point i in column i * n / size: the points are evenly spaced but for
  // the last, and every column gets one.
  std::size_t column = n;  // none yet
  for (std::size_t i = 0; i < all.size(); ++i) {
    // With 5 points and 3 columns, i = 0..4 gives 0, 0, 1, 1, 2. The product is taken in 64 bits
    // because it can pass 32.
    const auto c = static_cast<std::size_t>(std::uint64_t{i} * n / all.size());
    const int p = all[i].population;
    // c never decreases, so a change means a fresh column; its first point replaces the filler 0,
    // which would otherwise count as a low.
    if (c != column) {
      column = c;
      graph.low[c] = graph.high[c] = p;
    }
    graph.low[c] = std::min(graph.low[c], p);
    graph.high[c] = std::max(graph.high[c], p);
    graph.least = std::min(graph.least, p);
    graph.most = std::max(graph.most, p);
  }
  return graph;
}

std::string PopulationHistory::csv() const {
  std::string text = "generation,population\n";
  for (const PopulationPoint& p : points()) text += std::to_string(p.generation) + "," + std::to_string(p.population) + "\n";
  return text;
}

}  // namespace lifebench
