/*
 * Packs each script step into one 32-bit word, with whatever does not fit kept in side tables that
 * the word indexes. push_back() and append() write the words and operator[] unpacks them, so all
 * three must agree on the layout. The tables only grow at the end, which keeps earlier indexes
 * valid.
 */
#include "platform/script.h"

namespace lifebench {
namespace {

// A step's word: its kind in the top two bits, and below them a keystroke
// (shift state in bits 16..23, BIOS word in 0..15), a wait's count, or the
// number of the long wait or path kept beside.
constexpr std::uint32_t kKindShift = 30;
constexpr std::uint32_t kValueMask = (std::uint32_t{1} << kKindShift) - 1;
enum Tag : std::uint32_t { kKey = 0, kWait = 1, kLongWait = 2, kSnap = 3 };
// A kKey word with this bit is no keystroke (whose shift state and word
// take bits 0..23) but the number of an action or pointer step kept beside.
constexpr std::uint32_t kOther = std::uint32_t{1} << 29;

// `value` is not masked, so it must fit in the low 30 bits or it would spill into the tag. A wait
// of 5 becomes 0x40000005.
std::uint32_t tagged(Tag tag, std::size_t value) {
  return tag << kKindShift | static_cast<std::uint32_t>(value);
}

}  // namespace

KeyScript::KeyScript(std::initializer_list<ScriptStep> steps) {
  for (const ScriptStep& step : steps) push_back(step);
}

void KeyScript::push_back(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::Key:
      // Shift state 0x02 with word 0x1E61 packs to 0x00021E61; bit 29 stays clear, which tells a
      // keystroke from an action or pointer step.
      steps_.push_back(tagged(kKey, std::uint32_t{step.shift} << 16 | step.word));
      return;
    case ScriptStep::Kind::Wait:
      // Up to 2^30 - 1 polls fit in the word; a larger or negative count goes beside, sign and
      // all.
      if (step.polls >= 0 && static_cast<unsigned long>(step.polls) <= kValueMask) {
        steps_.push_back(tagged(kWait, static_cast<std::size_t>(step.polls)));
      } else {
        steps_.push_back(tagged(kLongWait, long_waits_.size()));
        long_waits_.push_back(step.polls);
      }
      return;
    case ScriptStep::Kind::Snap:
      // The index is the table's size before the new entry goes in, so the word must be made
      // first. Paths of 5 and 6 bytes leave the ends 5 and 11.
      steps_.push_back(tagged(kSnap, path_ends_.size()));
      path_bytes_ += step.path;
      path_ends_.push_back(path_bytes_.size());
      return;
    case ScriptStep::Kind::Action:
    case ScriptStep::Kind::Pointer:
      steps_.push_back(tagged(kKey, kOther | others_.size()));
      others_.push_back(other_step{step.kind, step.action, step.pointer});
      return;
  }
}

void KeyScript::append(const KeyScript& more) {
  // Sizes from before the merge are the offsets for the indexes in `more`, so they are taken
  // before any table grows.
  const std::size_t waits = long_waits_.size(), paths = path_ends_.size(), bytes = path_bytes_.size(),
                    others = others_.size();
  steps_.reserve(steps_.size() + more.steps_.size());
  for (const std::uint32_t s : more.steps_) {
    const auto tag = static_cast<Tag>(s >> kKindShift);
    const std::size_t value = s & kValueMask;
    if (tag == kLongWait) {
      steps_.push_back(tagged(kLongWait, waits + value));
    } else if (tag == kSnap) {
      steps_.push_back(tagged(kSnap, paths + value));
    } else if (tag == kKey && (value & kOther)) {
      // The marker bit is taken off before the addition and put back after: entry 2 appended
      // behind three others becomes 5.
      steps_.push_back(tagged(kKey, kOther | (others + (value & ~kOther))));
    } else {
      steps_.push_back(s);
    }
  }
  long_waits_.insert(long_waits_.end(), more.long_waits_.begin(), more.long_waits_.end());
  path_bytes_ += more.path_bytes_;
  for (const std::size_t end : more.path_ends_) path_ends_.push_back(bytes + end);
  others_.insert(others_.end(), more.others_.begin(), more.others_.end());
}

// `i` must be below size(); it is not checked. Fields that the step's kind does not use keep their
// defaults.
ScriptStep KeyScript::operator[](std::size_t i) const {
  const std::uint32_t s = steps_[i];
  const std::size_t value = s & kValueMask;
  ScriptStep step;
  switch (static_cast<Tag>(s >> kKindShift)) {
    case kKey:
      if (value & kOther) {
        const other_step& o = others_[value & ~kOther];
        step.kind = o.kind;
        step.action = o.action;
        step.pointer = o.pointer;
        break;
      }
      step.kind = ScriptStep::Kind::Key;
      step.word = static_cast<std::uint16_t>(value);
      step.shift = static_cast<std::uint8_t>(value >> 16);
      break;
    case kWait:
      step.kind = ScriptStep::Kind::Wait;
      step.polls = static_cast<long>(value);
      break;
    case kLongWait:
      step.kind = ScriptStep::Kind::Wait;
      step.polls = long_waits_[value];
      break;
    case kSnap: {
      step.kind = ScriptStep::Kind::Snap;
      // A path starts where the one before it ends, the first at 0: with ends 5 and 11, path 1 is
      // the 6 bytes from 5.
      const std::size_t start = value == 0 ? 0 : path_ends_[value - 1];
      step.path = path_bytes_.substr(start, path_ends_[value] - start);
      break;
    }
  }
  return step;
}

}  // namespace lifebench
