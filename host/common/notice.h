// A sentence a host says for a few seconds beside the world's status: the
// name of a picture just saved or a recording begun, or why one could not
// be written. The window says it in its title and in the band beside its
// picture, the page in its title and in a notice under its canvas; all of
// them keep it this long.
#pragma once

#include <chrono>
#include <string>

#include "host/common/pacing.h"

namespace lifebench {

class Notice {
 public:
  static constexpr std::chrono::seconds kTime{5};

  // Says `text` from `now` on, for kTime; a sentence said before is gone.
  void say(std::string text, PaceClock::time_point now);
  // The sentence while it lasts; empty before any and once its time is up.
  const std::string& at(PaceClock::time_point now);

 private:
  std::string text_;
  PaceClock::time_point until_{};
};

// The sentences said when a picture or recording was written: "saved
// lifebench-0001.png", "recording to lifebench-0002.gif".
std::string saved_notice(const std::string& name);
std::string recording_notice(const std::string& name);

}  // namespace lifebench
