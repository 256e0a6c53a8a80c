// The one queue of what a host's events ask of the program beyond keys
// (platform/program_link.h): clicks, pointer events, the workbench's
// actions, pattern files to open, a rule typed outside the text screen and
// a run speed. Each is held from the event that brought it until the host
// hands them over at a keyboard poll, so that the program is never entered
// from inside the host's handling of an event (an SDL event loop, a
// browser's event handler), where a target that waits (for a line typed at
// a prompt, say) would wait inside it.
//
// A paste carries its text: at its turn the host is handed the text for
// its clipboard (what the program's paste reads) and the paste action is
// asked for, so that each paste pastes its own text.
//
// deliver() hands them over one at a time in the order they came: a click
// to screen_clicked, a pointer event to screen_pointer, an action to
// request_action, a paste as above, a file to request_open, a rule to request_rule (its
// answer to the callback given with it), a speed to set_run_speed. A
// target that polls the keyboard meanwhile (a prompt, say) may deliver
// again: the requests after its own then go on in order from there.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "platform/program_link.h"

namespace lifebench {

class ProgramRequests {
 public:
  // What request_rule answers: "" when the rule was set, else why not.
  using RuleAnswer = std::function<void(const std::string& answer)>;
  // Puts a paste's text on the host's clipboard.
  using PasteTaker = std::function<void(std::string text)>;

  void click(int x, int y) { held_.push_back(Click{x, y}); }
  void pointer(const PointerEvent& event) { held_.push_back(event); }
  void action(Action action) { held_.push_back(action); }
  void open(std::string path) { held_.push_back(Open{std::move(path)}); }
  void paste(std::string text, PasteTaker take) { held_.push_back(Paste{std::move(text), std::move(take)}); }
  void rule(std::string typed, RuleAnswer answered) { held_.push_back(Rule{std::move(typed), std::move(answered)}); }
  void speed(int speed) { held_.push_back(Speed{speed}); }
  bool empty() const { return held_.empty(); }
  void deliver();

 private:
  struct Click {
    int x, y;
  };
  struct Open {
    std::string path;
  };
  struct Paste {
    std::string text;
    PasteTaker take;
  };
  struct Rule {
    std::string typed;
    RuleAnswer answered;
  };
  struct Speed {
    int speed;
  };
  std::deque<std::variant<Click, PointerEvent, Action, Open, Paste, Rule, Speed>> held_;
};

}  // namespace lifebench
