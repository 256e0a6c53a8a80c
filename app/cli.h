// The command line:
//
//   lifebench [--headless] [--keys SCRIPT] [--keys-file FILE] [--clock SECONDS]
//             [--rule RULE] [--world WxH] [--snapshot PATH] [--record PATH.gif]
//             [--record-delay CS] [--clipboard FILE] [--scale N] [--speed N]
//             [--generations N] [--until-repeat [LIMIT]] [--population FILE]
//             [--help] [--version] [PATTERN]
//
// Options take their value as the next argument or after "=";
// --until-repeat takes the next argument as its limit only when it is all
// digits (a pattern file named so follows "--" or is written "./1000"). --keys and
// --keys-file may be repeated; the scripts are typed in the order given,
// and come to kKeyScriptsLimit bytes at most.
// The one argument that is no option names the pattern file read at
// start-up; after "--" every argument is one, so "-- -odd.rle" names a file
// that begins with "-".
//
// One table in app/cli.cpp (kOptionRows) both reads the options and tells
// them in --help: a row each, with its name, what value it takes, its help
// lines and its reader. Checks of options taken together follow the table
// (options_agree).
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/runs_before_script.h"
#include "cells/engine/rule.h"
#include "cells/engine/world.h"
#include "platform/host_choice.h"

namespace lifebench {

// The largest key script --keys-file reads, and the most that all the
// scripts of a command line (--keys and --keys-file) may come to together.
constexpr std::uintmax_t kKeyFileLimit = std::uintmax_t{16} << 20;
constexpr std::uintmax_t kKeyScriptsLimit = kKeyFileLimit;

struct Options {
  bool headless = false;
  KeyScript script;
  std::optional<std::time_t> clock;
  life_rule rule = kLifeRule;  // --rule (cells/engine/rule.h for the notations)
  world_size world = kSystemWorld;  // --world (cells/engine/world.h)
  std::optional<std::string> snapshot;
  std::optional<std::string> record;  // headless: an animated GIF of the run
  std::optional<std::string> clipboard;  // headless: the test clipboard's file
  int record_delay = kDefaultFrameDelay;  // hundredths of a second a frame
  int record_scale = 1;                   // --scale, when given
  int scale = 2;
  int speed = 60;
  std::uint64_t generations = 0;              // --generations: run before the key script
  std::optional<std::uint64_t> until_repeat;  // --until-repeat's limit
  std::optional<std::string> population;      // --population: the file, "-" standard output
  bool help = false;
  bool version = false;
  std::optional<std::string> pattern;  // the pattern file named, as given
};

// The runs the options ask for before the key script (app/runs_before_script.h).
runs_before_script runs_asked_for(const Options& options);

// The host the options ask for (platform/host_choice.h).
HostChoice host_choice(Options options);

// Parses the arguments (without the program name). On a bad command line
// answers false with one line (no line break) in error.
bool parse_command_line(const std::vector<std::string>& args, Options* options, std::string& error);

// The text --help prints.
std::string usage_text();

}  // namespace lifebench
