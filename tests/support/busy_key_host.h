// A text-screen host (support/text_host.h) at which a key is pressed while
// the program computes: its busy poll number `n` finds a key (Enter) typed.
#pragma once

#include <string>

#include "support/text_host.h"

namespace lifebench::testing {

class BusyKeyHost : public TextScreenHost {
 public:
  BusyKeyHost(std::string typed, int key_at, KeyScript script = {});
  bool busy_poll() override;
  int busy_polls = 0;  // busy polls so far

 private:
  int key_at_;
};

// As start_text_platform, with this host.
BusyKeyHost& start_busy_key_platform(const std::string& typed, int key_at, KeyScript script = {});

}  // namespace lifebench::testing
