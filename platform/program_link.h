// What a host may ask of the program beyond the screen and the keyboard:
// the state of the world, which the window shows in its title; a click on
// the screen, which the program may take as placing the cursor; the
// pointer (mouse or touch) as it presses, moves and lets go; and the
// workbench's own commands (Action), which a host asks for through its own
// key combinations, the page's controls or a key script's do: token. The
// program installs its targets at start-up; before that (and in tests that
// install nothing) there is no status and a click, a pointer event or an
// action does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/run_speed.h"

namespace lifebench {

struct WorldStatus {
  std::uint64_t generation = 0;  // generations computed since the world was last cleared or seeded
  int population = 0;            // live cells
  bool paused = false;
  std::string rule;              // the world's rule in B/S notation; empty for Life
  int speed = kDefaultSpeed;     // the run speed (platform/run_speed.h); kFullSpeed unpaced
  // The world's size and the view the screen shows of it, as
  // "world 1024x1024 - view 512,480 at 2 px a cell"; empty for the system's
  // 136 x 60 world shown whole at its own 5 pixels a cell.
  std::string view{};
};

// Answers the world's status now; called a few times a second at most, so
// it may count what it answers.
using StatusSource = WorldStatus (*)();
// A click at screen pixel (x, y), 0 <= x < 720, 0 <= y < 348.
using ClickTarget = void (*)(int x, int y);

void set_status_source(StatusSource source);  // null: none
std::optional<WorldStatus> world_status();
void set_click_target(ClickTarget target);  // null: none
void screen_clicked(int x, int y);

// The workbench's own commands, beside the system's keys. Each has a row in
// the table of actions (platform/action_keys.h) with its name (the key
// script's `do:NAME`, the page's controls: the enumerator's name with '-'
// for '_', such as "rotate-left"), its key and its words.
enum class Action : std::uint8_t {
  paste,            // the clipboard's text as the stamp at the cursor
  copy,             // the marked block to the clipboard as RLE
  undo,
  redo,
  rotate_left,      // the stamp (or the marked block) a quarter turn anticlockwise
  rotate_right,     // ... clockwise
  flip_left_right,
  flip_top_bottom,
  mark_world,       // the whole world as the block
  empty_world,
  key_list,         // the list of keys on the text screen
  faster,           // run speed a step up
  slower,           // ... a step down
  ask_rule,         // a rule asked for on the text screen
  go_to_generation, // a generation number asked for on the text screen
  until_repeat,     // run until the world repeats, and tell the period
  zoom_out,         // the view a step out: 5, 2, 1 pixels a cell
  zoom_in,          // ... a step in
};
constexpr int kActionCount = static_cast<int>(Action::zoom_in) + 1;
// "paste", "rotate-left", ... (from the table: platform/action_keys.cpp)
std::string_view action_name(Action action);
// The action so named; nothing for an unknown name.
std::optional<Action> action_named(std::string_view name);

// Carries out an action. Hosts call request_action from within poll(); the
// program decides when and whether it runs (a command that changes the world
// waits until the world is in front, say).
using ActionTarget = void (*)(Action action);
void set_action_target(ActionTarget target);  // null: none
void request_action(Action action);

// The pointer over the screen, in screen pixels (0 <= x < 720, 0 <= y <
// 348; a move may lie outside while a button is held). `marking` is the
// right button, or the left with Shift held (touch: never).
struct PointerEvent {
  enum class Kind : std::uint8_t { press, move, release };
  Kind kind = Kind::press;
  int x = 0;
  int y = 0;
  bool marking = false;
};
using PointerTarget = void (*)(const PointerEvent& event);
void set_pointer_target(PointerTarget target);  // null: none
void screen_pointer(const PointerEvent& event);

// Whether F1 shows the key list: it does unless the user bound F1 to a
// command, or the program is reading a key to bind or record (at the
// hotkey prompt, while a macro is recorded), when F1 is that key. A host
// asks each time F1 goes down, before it types F1 as a key. False when the
// program installed no answer.
using F1Query = bool (*)();
void set_f1_query(F1Query query);  // null: none
bool f1_shows_key_list();

// A pattern file the host hands over (dropped on the window or the page,
// or chosen there): the program opens it as a pattern named on the command
// line opens (stamped at once, centred), when it is safe to. Hosts call it
// from within poll().
using OpenTarget = void (*)(const std::string& path);
void set_open_target(OpenTarget target);  // null: none
void request_open(const std::string& path);

// The key list as text (lines ended by '\n'), for a host to show beside
// the screen (the page's side panel); empty when the program installed no
// source.
using KeyListSource = std::string (*)();
void set_key_list_source(KeyListSource source);  // null: none
std::string key_list();

// The world as pattern text, for a host that hands it on (the page's "Copy
// link"): RLE of the marked block, or of the whole world when none is
// marked, with the world's rule. Nothing when the program installed no
// source.
using PatternTextSource = std::string (*)();
void set_pattern_text_source(PatternTextSource source);  // null: none
std::optional<std::string> pattern_text();

// A rule typed outside the text screen (the page's rule box), in B/S or
// S/B notation: the world runs it from the next generation on, as when the
// rule prompt takes it. Answers "" when it was set; otherwise nothing
// changes and the answer is the sentence the rule prompt refuses it with
// (the reason --rule gives). Before the program installs its target every
// rule is refused.
using RuleTarget = std::string (*)(std::string_view typed);
void set_rule_target(RuleTarget target);  // null: none
std::string request_rule(std::string_view typed);

// Back to the state at program start: no status source, no click, action,
// pointer, open or rule target, no F1 answer, no key list, no pattern text
// source.
void reset_program_link();

}  // namespace lifebench
