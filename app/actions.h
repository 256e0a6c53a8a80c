// The workbench's actions as the program carries them out: one handler for
// each action of the table (platform/action_keys.h), and the one queue of
// what hosts ask for, served where the row's `runs` says.
//
// Hosts ask from within a keyboard poll (platform/program_link.h), where
// nothing may wait for a key, so every request but those that run at once
// waits in the queue, in the order asked for, and is carried out at the
// next place that is safe for it:
//   - at_once (the speed, the zoom): there and then, never queued;
//   - with the world in front (the main loop's idle steps): every request,
//     oldest first (serve_requests);
//   - while the menus wait for a key (serve_requests_in_menus): those that
//     run over the menus (copy, the key list), in order, up to the first
//     that closes them (paste, undo, ... and a file to open), for which the
//     menus are closed, as <KEY-TOTAL-ESC> closes them; the requests that
//     wait for the world without closing the menus (the rule, a generation,
//     until repeat) are passed over there and keep their place;
//   - anywhere else (a pad, a prompt): every request waits.
// More requests than kMostWaiting (kMostQuestions of those that ask on the
// text screen) before the world comes to the front are dropped, as a full
// keyboard buffer drops keys.
#pragma once

#include <cstddef>
#include <string>

#include "platform/program_link.h"

namespace lifebench {

constexpr std::size_t kMostWaiting = 64;
constexpr std::size_t kMostQuestions = 8;

// The action target: carries `action` out at once, or queues it.
void ask_for_action(Action action);
// The open target: queues opening the pattern file `path` (as a pattern
// named on the command line opens: cells/opening.h), with the world in
// front, the menus closed for it.
void ask_to_open(const std::string& path);

// Whether a request waits.
bool requests_waiting();
// Carries out every waiting request, oldest first, and sets a rule the
// page gave during a fast run (app/run_control.h); the main loop calls it
// with the world in front. A change the menus' commands would draw is drawn
// after each, as the main loop draws theirs.
void serve_requests();
// The program's wait hook calls it while the menus wait for a key.
void serve_requests_in_menus();

// Carries an action out now, by its handler, wherever the program is: for
// the queue, and for tests.
void carry_out_action(Action action);

// Back to the state at program start: nothing queued.
void reset_actions();

}  // namespace lifebench
