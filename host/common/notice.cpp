/*
 * Keeps one sentence with its end time, clearing it only when at is called after that time, and
 * words two notices around a name.
 */
#include "host/common/notice.h"

#include <utility>

namespace lifebench {

void Notice::say(std::string text, PaceClock::time_point now) {
  text_ = std::move(text);
  until_ = now + kTime;
}

const std::string& Notice::at(PaceClock::time_point now) {
  if (!text_.empty() && now >= until_) text_.clear();
  return text_;
}

std::string saved_notice(const std::string& name) { return "saved " + name; }

std::string recording_notice(const std::string& name) { return "recording to " + name; }

}  // namespace lifebench
