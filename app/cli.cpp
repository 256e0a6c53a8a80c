#include "app/cli.h"

#include <charconv>
#include <cstdio>

#include "app/run_prompts.h"
#include "app/until_repeat.h"
#include "menu/keyscript.h"
#include "platform/byte_size.h"
#include "platform/output_name.h"
#include "platform/shown.h"
#include "platform/textfile.h"

namespace lifebench {
namespace {

// A whole decimal number within [lo, hi], all of `text`.
bool parse_number(const std::string& text, long long lo, long long hi, long long* value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && ptr == end && !text.empty() && *value >= lo && *value <= hi;
}

// Whether `text` is a whole decimal number written in digits alone.
bool all_digits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The value of option `name`, a whole number from lo to hi.
bool whole_option(const std::string& name, const std::string& text, int lo, int hi, int* target, std::string& error) {
  long long n = 0;
  if (!parse_number(text, lo, hi, &n)) {
    error = name + ": '" + shown(text) + "' is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  }
  *target = static_cast<int>(n);
  return true;
}

// The value of option `name` read by `parse` (which answers nothing, with
// its reason, for a bad one) into *target.
template <typename T>
bool read_value(const std::string& name, const std::string& text,
                std::optional<T> (*parse)(std::string_view, std::string&), T* target, std::string& error) {
  std::string why;
  const std::optional<T> value = parse(text, why);
  if (!value) {
    error = name + ": '" + shown(text) + "': " + why;
    return false;
  }
  *target = *value;
  return true;
}

// The script `text` after those given before it, within the limit of all
// together (`given` counts their bytes).
bool append_script(const std::string& text, const std::string& origin, std::uintmax_t& given, Options* options,
                   std::string& error) {
  given += text.size();
  if (given > kKeyScriptsLimit) {
    error = origin + ": the key scripts given come to more than the " + byte_size(kKeyScriptsLimit) +
            " they may have together";
    return false;
  }
  KeyScript steps;
  std::string why;
  if (!parse_key_script(text, &steps, why)) {
    error = origin + ": " + why;
    return false;
  }
  if (options->script.empty()) {
    options->script = std::move(steps);
  } else {
    options->script.append(steps);
  }
  return true;
}

}  // namespace

std::string usage_text() {
  return
      "Usage: lifebench [OPTION]... [PATTERN]\n"
      "\n"
      "A keyboard-driven workbench for Conway's Game of Life on a 136 x 60 torus\n"
      "(or one of any size: --world).\n"
      "It starts in the menus: arrows and Enter walk them, Escape backs out, '?' or\n"
      "'/' bring them back while the world runs, Shift+arrows move the cell cursor,\n"
      "Alt-Q quits.\n"
      "\n"
      "PATTERN, a stamp, RLE or plaintext file (gzip'd or not), is read at start-up\n"
      "as Block > Disk > \"Read stamp from disk\" reads it and stamped onto the world\n"
      "at once, centred; it stays at the cursor as the stamp, and \"Stamp onto cell\n"
      "plane\" puts it down again. An RLE whose rule names a torus (B3/S23:T72,48),\n"
      "or a pattern larger than the world, first offers a world of that size (or\n"
      "one that holds it): W switches to it, empty; any other key keeps the world,\n"
      "and of a pattern larger than it its middle is kept, and a message says so.\n"
      "A name without a folder that is not here is looked for in images/, then in\n"
      "the installed samples.\n"
      "\n"
      "  --headless         no window: keys come only from the key script, and the\n"
      "                     run ends with status 0 when the script is used up\n"
      "  --keys SCRIPT      a key script typed before the keyboard (tokens such as\n"
      "                     [ALT-Q] [a] [ENTER] [SHIFT-ARROW-RIGHT], [00010003] for a\n"
      "                     raw key code, wait:N for N empty keyboard polls,\n"
      "                     snap:PATH to write the screen as a PNG, do:NAME for a\n"
      "                     workbench key's action (do:paste, do:undo, do:redo,\n"
      "                     do:rotate-left ...: the names the key list gives),\n"
      "                     press:X,Y move:X,Y release:X,Y for the mouse's left\n"
      "                     button at screen pixel (X, Y) of 720 x 348, and\n"
      "                     mark-press:X,Y ... for its marking (right) button;\n"
      "                     # comments)\n"
      "  --keys-file FILE   the same, read from a file\n"
      "  --clock SECONDS    the clock the world is seeded from answers this value\n"
      "  --rule RULE        the world's Life-like rule: B36/S23 (births/survivals,\n"
      "                     neighbour counts 0 to 8) or 23/36 (survivals/births);\n"
      "                     default B3/S23, Conway's Life\n"
      "  --world WxH        a torus of W x H cells, 8 to 4096 each way, W a\n"
      "                     multiple of 8 (default 136x60); the screen shows a\n"
      "                     view of a larger world (136 x 60 cells) that follows\n"
      "                     the cursor, zoomed out by Ctrl+Shift+O; an RLE\n"
      "                     written outside 136 x 60 names the torus in its rule\n"
      "  --snapshot PATH    with --headless: write the screen as a PNG at the end\n"
      "  --record PATH.gif  with --headless: record the run as an animated GIF, a\n"
      "                     frame whenever a keyboard poll finds the screen changed\n"
      "  --record-delay CS  each recorded frame's delay in hundredths of a second,\n"
      "                     from 2 to 65535 (default 5)\n"
      "  --clipboard FILE   with --headless: FILE is the clipboard, read by paste and\n"
      "                     replaced by copy\n"
      "  --scale N          window zoom, a whole number from 1 to 16 (default 2);\n"
      "                     also the recording's (default 1 headless)\n"
      "  --speed N          window: at most N empty keyboard polls a second, about\n"
      "                     N generations a second (default 60; 0 = unpaced, full\n"
      "                     speed); Ctrl+Shift+F and Ctrl+Shift+S step it faster\n"
      "                     and slower: full, 1000, 500, 250, 120, 60, 30, 15, 8,\n"
      "                     4, 2, 1; a speed above 1000 runs at 1000\n"
      "  --generations N    run N generations, undrawn, before the key script\n"
      "                     starts (a key in the window stops them)\n"
      "  --until-repeat [LIMIT]\n"
      "                     then run until the whole world repeats, at most LIMIT\n"
      "                     generations (default 100000), and print on standard\n"
      "                     output the generation the repetition begins at, its\n"
      "                     period and its shift dx,dy round the torus (right and\n"
      "                     down), such as 'repeats from generation 0: period 4,\n"
      "                     shift 1,1 (c/4 diagonal)'\n"
      "  --population FILE  write 'generation,population' for every generation\n"
      "                     computed to FILE as CSV ('-' standard output)\n"
      "  --help             this text\n"
      "  --version          the version\n"
      "\n"
      "Window keys: F11 toggles full screen, F12 saves lifebench-NNNN.png here,\n"
      "Shift-F12 starts and stops recording lifebench-NNNN.gif here. F1 lists the\n"
      "keys unless F1 is bound to a command. Ctrl+Shift with a letter is the\n"
      "window's own (Ctrl with the letter stays the program's key):\n"
      "  Ctrl+Shift+V       paste the clipboard's RLE or plaintext as the stamp\n"
      "  Ctrl+Shift+C       copy the marked block to the clipboard as RLE\n"
      "  Ctrl+Shift+Z       undo (a change, or a run back to where it started)\n"
      "  Ctrl+Shift+Y       redo\n"
      "  Ctrl+Shift+L       turn the stamp (else the marked block) a quarter left\n"
      "  Ctrl+Shift+R       ... a quarter right\n"
      "  Ctrl+Shift+H       flip it left-right\n"
      "  Ctrl+Shift+U       flip it top-bottom\n"
      "  Ctrl+Shift+A       mark the whole world as the block\n"
      "  Ctrl+Shift+E       empty the world\n"
      "  Ctrl+Shift+F       run faster\n"
      "  Ctrl+Shift+S       run slower\n"
      "  Ctrl+Shift+B       ask for a rule\n"
      "  Ctrl+Shift+G       go to a generation\n"
      "  Ctrl+Shift+P       run until the world repeats, and tell its period\n"
      "  Ctrl+Shift+O       zoom the view out: 2, then 1 pixel a cell\n"
      "  Ctrl+Shift+I       zoom it in again, up to the 5 pixels a cell of the\n"
      "                     system's picture\n"
      "In full screen the status stands below the picture; F12 and Shift-F12 name\n"
      "their files there and in the title for a few seconds.\n"
      "Mouse: a drag over the world draws, or erases when it starts on a live cell;\n"
      "a click places the cursor; the right button, or Shift with the left, marks a\n"
      "block; a click on a menu entry chooses it, a click off the menus closes the\n"
      "open ones. The page has the same keys, buttons for them (for those its\n"
      "browser keeps), a Paste box, the key list beside the screen, and touch for\n"
      "the mouse; the status under the screen, and a speed control, a rule box and\n"
      "the population's graph and CSV beside it.\n"
      "\n"
      "Exit status: 0 after Exit (or a finished script when headless); 1 after a\n"
      "fatal stop (such as graphics that cannot start), or when a headless run could\n"
      "not write every picture or recording asked for (each is told as it fails, and\n"
      "the run goes on); 2 for a bad command line, a key file or PATTERN that cannot\n"
      "be read included; 128 + the signal when SIGTERM, SIGINT or SIGHUP ended the\n"
      "run, as Exit would (a recording in progress is finished and kept, the\n"
      "snapshot written): 143, 130, 129.\n";
}

start_runs runs_at_start(const Options& options) { return start_runs{options.generations, options.until_repeat}; }

HostChoice host_choice(Options options) {
  std::optional<RecordingRequest> record;
  if (options.record) record = RecordingRequest{*options.record, options.record_delay, options.record_scale};
  return HostChoice{options.headless, std::move(options.script), std::move(options.snapshot), std::move(record),
                    std::move(options.clipboard), options.scale};
}

bool parse_command_line(const std::vector<std::string>& args, Options* options, std::string& error) {
  bool options_end = false;
  std::uintmax_t script_bytes = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (options_end || !arg.starts_with("-") || arg == "-") {
      if (options->pattern) {
        error = "one pattern file at most: '" + shown(*options->pattern) + "' and '" + shown(arg) + "'";
        return false;
      }
      if (arg.empty()) {
        error = "the pattern file's name is empty";
        return false;
      }
      options->pattern = arg;
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    std::optional<std::string> inline_value;
    if (arg.starts_with("--")) {
      if (auto eq = arg.find('='); eq != std::string::npos) {
        inline_value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    auto flag = [&](bool* target) {
      if (inline_value) {
        error = "option " + arg + " takes no value";
        return false;
      }
      *target = true;
      return true;
    };
    auto value = [&](std::string* out) {
      if (inline_value) {
        *out = *inline_value;
        return true;
      }
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (arg == "--headless") {
      if (!flag(&options->headless)) return false;
    } else if (arg == "--help" || arg == "-h") {
      if (!flag(&options->help)) return false;
    } else if (arg == "--version") {
      if (!flag(&options->version)) return false;
    } else if (arg == "--keys") {
      if (!value(&v) || !append_script(v, "--keys", script_bytes, options, error)) return false;
    } else if (arg == "--keys-file") {
      if (!value(&v)) return false;
      // A directory or a file that fails half-way is as bad as a missing one.
      std::string why;
      std::optional<std::string> text = read_dos_text(v, kKeyFileLimit, why);
      if (!text) {
        error = "--keys-file: " + why;
        return false;
      }
      if (!append_script(*text, shown(v), script_bytes, options, error)) return false;
    } else if (arg == "--clock") {
      if (!value(&v)) return false;
      if (!parse_number(v, 0, 0x7FFFFFFFFFFFLL, &n)) {
        error = "--clock: '" + shown(v) + "' is not a whole number of seconds";
        return false;
      }
      options->clock = static_cast<std::time_t>(n);
    } else if (arg == "--rule") {
      if (!value(&v)) return false;
      if (v.empty()) {
        error = "--rule: the rule is empty";
        return false;
      }
      if (!read_value(arg, v, parse_rule, &options->rule, error)) return false;
    } else if (arg == "--world") {
      if (!value(&v) || !read_value(arg, v, parse_world_size, &options->world, error)) return false;
    } else if (arg == "--snapshot") {
      if (!value(&v)) return false;
      if (v.empty()) {
        error = "--snapshot: the path is empty";
        return false;
      }
      options->snapshot = v;
    } else if (arg == "--clipboard") {
      if (!value(&v)) return false;
      if (v.empty()) {
        error = "--clipboard: the path is empty";
        return false;
      }
      options->clipboard = v;
    } else if (arg == "--record") {
      if (!value(&v)) return false;
      if (v.size() <= 4 || !v.ends_with(".gif")) {
        error = "--record: '" + shown(v) + "' does not end in .gif";
        return false;
      }
      options->record = v;
    } else if (arg == "--record-delay") {
      if (!value(&v) || !whole_option(arg, v, kMinFrameDelay, 65535, &options->record_delay, error)) return false;
    } else if (arg == "--scale") {
      if (!value(&v) || !whole_option(arg, v, 1, 16, &options->scale, error)) return false;
      options->record_scale = options->scale;
    } else if (arg == "--speed") {
      if (!value(&v) || !whole_option(arg, v, 0, 1000000, &options->speed, error)) return false;
    } else if (arg == "--generations") {
      if (!value(&v)) return false;
      if (!parse_number(v, 0, static_cast<long long>(kMostGenerations), &n)) {
        error = "--generations: '" + shown(v) + "' is not a whole number from 0 to " + std::to_string(kMostGenerations);
        return false;
      }
      options->generations = static_cast<std::uint64_t>(n);
    } else if (arg == "--until-repeat") {
      options->until_repeat = kDefaultRepeatLimit;
      if (!inline_value && (i + 1 >= args.size() || !all_digits(args[i + 1]))) continue;
      if (!value(&v)) return false;
      if (!parse_number(v, 1, static_cast<long long>(kMostRepeatLimit), &n)) {
        error = "--until-repeat: '" + shown(v) + "' is not a whole number from 1 to " + std::to_string(kMostRepeatLimit);
        return false;
      }
      options->until_repeat = static_cast<std::uint64_t>(n);
    } else if (arg == "--population") {
      if (!value(&v)) return false;
      if (v.empty()) {
        error = "--population: the path is empty";
        return false;
      }
      options->population = v;
    } else {
      error = "unknown option '" + shown(args[i]) + "'";
      return false;
    }
  }
  if (options->snapshot && !options->headless) {
    error = "--snapshot needs --headless (in a window, F12 saves the screen)";
    return false;
  }
  if (options->clipboard && !options->headless) {
    error = "--clipboard needs --headless (in a window, the desktop's clipboard is used)";
    return false;
  }
  if (options->record && !options->headless) {
    error = "--record needs --headless (in a window, Shift-F12 records)";
    return false;
  }
  if (const std::optional<std::string> clash = outputs_sharing_a_name({{"--snapshot", options->snapshot},
                                                                       {"--record", options->record},
                                                                       {"--clipboard", options->clipboard},
                                                                       {"--population", options->population}})) {
    error = *clash;
    return false;
  }
  return true;
}

}  // namespace lifebench
