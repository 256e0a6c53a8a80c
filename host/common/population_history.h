// The population's history of the run so far, as a page's graph and its
// CSV download keep it (the program tells every generation,
// platform/population_log.h), in bounded memory however long the run:
//
// - every generation is kept while the history holds fewer than
//   kMostKept; once it is full, every other one kept is dropped and from
//   then on only every second generation is kept (every fourth once full
//   again, and so on), counted from the first, so the kept generations
//   stay evenly spaced over the whole run;
// - the generation told last is always there too, so the graph and the
//   CSV reach the present;
// - a generation that does not follow the last one told (a Seed starts
//   again from 0, an emptied world too) starts a new history.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lifebench {

struct PopulationPoint {
  std::uint64_t generation = 0;
  int population = 0;
  bool operator==(const PopulationPoint&) const = default;
};

// The history reduced to a graph at most `columns` wide: the points from
// the first generation kept to the last told spread evenly over the
// columns (as many columns as points when there are fewer, so that every
// column holds one at least), each column's lowest and highest
// population, and the lowest and highest of all.
struct PopulationColumns {
  std::uint64_t first = 0, last = 0;
  int least = 0, most = 0;
  std::vector<int> low, high;
};

class PopulationHistory {
 public:
  static constexpr std::size_t kMostKept = std::size_t{1} << 16;

  // Generation `generation` has `population` live cells.
  void add(std::uint64_t generation, int population);
  void clear();

  bool empty() const { return !has_last_; }
  // Counts the changes: every add() and clear().
  std::uint64_t version() const { return version_; }
  // Every how many generations one is kept: 1, 2, 4, ...
  std::uint64_t spacing() const { return spacing_; }
  // The generations kept, oldest first, ending with the last one told.
  std::vector<PopulationPoint> points() const;
  PopulationColumns columns(int columns) const;
  // "generation,population", then a line "G,P" for each point, each line
  // ending in a line feed: the --population file's form.
  std::string csv() const;

 private:
  std::vector<PopulationPoint> kept_;
  PopulationPoint last_{};
  bool has_last_ = false;
  std::uint64_t spacing_ = 1;
  std::uint64_t version_ = 0;
};

}  // namespace lifebench
