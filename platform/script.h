// A key script as the hosts play it: keystrokes to type, polls to wait,
// pictures to take, the workbench's actions to ask for and the pointer's
// events. The parser (menu/keyscript.h) makes the steps from the script's
// text; the host only plays them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/program_link.h"

namespace lifebench {

// One step, as the parser makes it and the player takes it.
struct ScriptStep {
  enum class Kind { Key, Wait, Snap, Action, Pointer };
  Kind kind = Kind::Key;
  std::uint16_t word = 0;   // Key: the BIOS keystroke word
  std::uint8_t shift = 0;   // Key: the shift state typed with it
  long polls = 0;           // Wait: keyboard polls that must find no key
  std::string path;         // Snap: where the PNG goes
  Action action = Action::paste;  // Action: the workbench action asked for
  PointerEvent pointer{};         // Pointer: the pointer's press, move or release
};

// The steps in order, held compactly: four bytes a step (a keystroke's word
// and shift state, a wait's count, or where the rest is kept), and beside
// them the pictures' paths (their bytes and eight more each), the waits of
// 2^30 polls or more, and the actions and pointer events (a few bytes
// each). A step is given back as a ScriptStep.
class KeyScript {
 public:
  KeyScript() = default;
  KeyScript(std::initializer_list<ScriptStep> steps);

  void push_back(const ScriptStep& step);
  // The steps of `more` after these.
  void append(const KeyScript& more);

  std::size_t size() const { return steps_.size(); }
  bool empty() const { return steps_.empty(); }
  ScriptStep operator[](std::size_t i) const;

  class const_iterator {
   public:
    const_iterator(const KeyScript* script, std::size_t i) : script_(script), i_(i) {}
    ScriptStep operator*() const { return (*script_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& other) const = default;

   private:
    const KeyScript* script_;
    std::size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  std::vector<std::uint32_t> steps_;
  std::vector<long> long_waits_;
  std::string path_bytes_;               // the paths, one after another
  std::vector<std::size_t> path_ends_;   // where each ends in path_bytes_
  // Action and Pointer steps: the action, or the pointer event.
  struct other_step {
    ScriptStep::Kind kind;
    Action action;
    PointerEvent pointer;
  };
  std::vector<other_step> others_;
};

}  // namespace lifebench
