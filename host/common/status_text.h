// The status a host shows beside its picture (the window's band in full
// screen, the line under the page's canvas): the world's generation,
// population, rule and speed, the world's size and the view outside the
// system's world shown whole, then "paused" while it is paused and
// "recording" while the host records, as short items in that order:
//
//   generation 1234   population 567   rule B3/S23   speed 60/s   paused   recording
//   generation 9   population 80   rule B3/S23   speed 60/s   world 1024x1024   view 448,482 at 2 px a cell
//
// Unlike the title, which leaves out what is usual, the status always
// tells the rule (Life as B3/S23) and the speed ("full speed" unpaced).
// Without a world status only "recording", when it records.
#pragma once

#include <string>
#include <vector>

#include "host/common/title.h"

namespace lifebench {

struct StatusView {
  std::vector<std::string> items;  // status_items()
  std::string notice;              // said for a few seconds (host/common/notice.h); empty: none
  bool operator==(const StatusView&) const = default;
};

// The items of `state` (its notice is not one of them).
std::vector<std::string> status_items(const TitleState& state);

// The items in one line, three blanks between them.
std::string status_line(const std::vector<std::string>& items);

}  // namespace lifebench
