/*
 * Empties the queue in order, passing each request to the platform function for its type.
 */
#include "host/common/program_requests.h"

#include "platform/run_speed.h"

namespace lifebench {

void ProgramRequests::deliver() {
  while (!held_.empty()) {
    // Copied and popped before the call: the target may call deliver() again, which would
    // otherwise hand over this request twice.
    const auto request = held_.front();
    held_.pop_front();
    if (const Click* c = std::get_if<Click>(&request)) screen_clicked(c->x, c->y);
    else if (const PointerEvent* p = std::get_if<PointerEvent>(&request)) screen_pointer(*p);
    else if (const Action* a = std::get_if<Action>(&request)) request_action(*a);
    else if (const Open* o = std::get_if<Open>(&request)) request_open(o->path);
    else if (const Paste* t = std::get_if<Paste>(&request)) {
      // The text goes first, since the paste action reads it.
      if (t->take) t->take(t->text);
      request_action(Action::paste);
    }
    else if (const Rule* r = std::get_if<Rule>(&request)) {
      const std::string answer = request_rule(r->typed);
      if (r->answered) r->answered(answer);
    } else set_run_speed(std::get<Speed>(request).speed);
  }
}

}  // namespace lifebench
