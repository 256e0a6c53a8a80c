/*
 * Turns the argument list into an Options, and prints the help from the same table of option rows.
 * The parser walks the arguments once from left to right: it finds the row, settles the value the
 * way the row asks, and calls the row's reader, which stores into Options or fills in the error.
 * The first failure ends the parse. Checks between options wait until the walk is over, so the
 * order in which options are written does not matter to them. The finished Options is then split
 * into what the host needs and what runs before the key script.
 */
#include "app/cli.h"

#include <charconv>
#include <cstdio>

#include "app/run_prompts.h"
#include "app/until_repeat.h"
#include "menu/keyscript.h"
#include "platform/action_keys.h"
#include "platform/byte_size.h"
#include "platform/output_name.h"
#include "platform/shown.h"
#include "platform/textfile.h"
#include "platform/wrapped_lines.h"

namespace lifebench {
namespace {

// A whole decimal number within [lo, hi], all of `text`.
bool parse_number(const std::string& text, long long lo, long long hi, long long* value) {
  // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail. A number followed by
  // anything else, such as "12x", leaves ptr short of end. One too large for long long gives an
  // error code, and the range is then not looked at. A minus sign does parse, so it is lo that
  // refuses negative numbers.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && ptr == end && !text.empty() && *value >= lo && *value <= hi;
}

// Whether `text` is a whole decimal number written in digits alone.
bool all_digits(const std::string& text) {
  // A sign is not a digit, so "-5" answers false. Size is not judged: a row of digits too long for
  // any integer still answers true and is refused later by the reader.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The value of option `name`, a whole number from lo to hi.
template <typename T>
bool whole_option(const std::string& name, const std::string& text, long long lo, long long hi, T* target,
                  std::string& error) {
  // The number is read at full width and checked against lo and hi before the cast, so hi must fit
  // in T for the stored value to be the one written. On failure *target keeps its earlier value.
  long long n = 0;
  if (!parse_number(text, lo, hi, &n)) {
    error = name + ": '" + shown(text) + "' is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  }
  *target = static_cast<T>(n);
  return true;
}

// The value of option `name` read by `parse` (which answers nothing, with
// its reason, for a bad one) into *target.
template <typename T>
bool read_value(const std::string& name, const std::string& text,
                std::optional<T> (*parse)(std::string_view, std::string&), T* target, std::string& error) {
  // The reason is gathered apart from error, so that it can be set behind the option's name and
  // the text given.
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
  // The count runs over all scripts of the command line, and the size is checked before the text
  // is parsed. Exactly kKeyScriptsLimit bytes still pass; one more is refused, even when each
  // script alone would fit.
  given += text.size();
  if (given > kKeyScriptsLimit) {
    error = origin + ": the key scripts given come to more than the " + byte_size(kKeyScriptsLimit) +
            " they may have together";
    return false;
  }
  // Parsed into a script of its own, so a bad text adds none of its steps to those already
  // accepted.
  KeyScript steps;
  std::string why;
  if (!parse_key_script(text, &steps, why)) {
    error = origin + ": " + why;
    return false;
  }
  // The first script is moved in whole; later ones go behind it, which keeps the typing order that
  // of the command line.
  if (options->script.empty()) {
    options->script = std::move(steps);
  } else {
    options->script.append(steps);
  }
  return true;
}

// One key of the help's list: the key in a column of its own (or a line of
// its own when longer), its words beside it, broken into lines of
// kHelpWidth characters at most.
constexpr std::size_t kHelpWidth = 79, kHelpKeyColumn = 21;
// The lines come indented by the key column, and the head takes the place of as many leading
// characters. For a key of 2 letters the head is 4 long, 4 blanks are cut and 17 remain, so the
// words still start after 21 characters. A head of 20 leaves one blank; from 21 on it gets a line
// of its own.
std::string help_key_line(const std::string& key, std::string_view what) {
  const std::string lines = wrapped_lines(what, kHelpWidth, std::string(kHelpKeyColumn, ' '));
  const std::string head = "  " + key;
  return head.size() < kHelpKeyColumn ? head + lines.substr(head.size()) : head + "\n" + lines;
}

// The key of an action, from the table.
std::string key_of(Action action) { return key_name(action_row(action)); }

// The window's and the page's own keys, from their table.
std::string window_keys_text() {
  // The side panel's key is not among actions(), so it is added by itself at the end.
  std::string out;
  for (const ActionKey& k : actions()) out += help_key_line(key_name(k), k.what);
  return out + help_key_line(key_name(kSidePanelKey), kSidePanelKey.what);
}

// One option of the command line: how it is read and what --help says of
// it. The table below is both the parser's and the help's.
struct Reading;
// The parser settles the value before it calls read. With Takes::value there is therefore a value,
// possibly an empty one, and those readers dereference it without asking. With digits_if_any it
// may be missing and the reader must test for it. With nothing it is absent. A new row has to pick
// the kind that matches its reader.
struct OptionRow {
  std::string_view name;   // "--scale"
  std::string_view alias;  // another name ("-h"), or ""
  enum class Takes : std::uint8_t { nothing, value, digits_if_any } takes;
  std::string_view value;  // the value's name in the help: "N"; "[LIMIT]"
  // What --help says, its lines broken where they break there; {NAME}
  // stands for the key of the workbench's action NAME.
  std::string_view help;
  // Answers false only after setting r.error. The readers in the table are lambdas without
  // captures, which convert to plain function pointers and let the table be constexpr; what they
  // need comes through Reading.
  bool (*read)(Reading& r);
};
using Takes = OptionRow::Takes;

// What an option's reader works with.
struct Reading {
  // The references here point at variables of the parser's current turn, so a reader must not keep
  // them. script_bytes is the exception in lifetime: it names one counter that lasts the whole
  // parse.
  const std::string& name;              // the option as written, without "=value"
  const std::optional<std::string>& value;  // its value (none for --until-repeat without one)
  Options* options;
  std::uintmax_t& script_bytes;         // the key scripts' bytes so far
  std::string& error;
};

// An option whose value is a path that may not be empty.
bool path_into(Reading& r, std::optional<std::string> Options::*target, std::string_view what) {
  // The member pointer chooses the field, so one function serves the snapshot, the clipboard and
  // the population file. An empty value arises from "--snapshot=" or an empty argument. When the
  // option is repeated, the last path replaces the earlier one.
  if (r.value->empty()) {
    r.error = r.name + ": the " + std::string(what) + " is empty";
    return false;
  }
  r.options->*target = *r.value;
  return true;
}

// clang-format off
constexpr OptionRow kOptionRows[] = {
  {"--headless", "", Takes::nothing, "",
   "no window: keys come only from the key script, and the\n"
   "run ends with status 0 when the script is used up",
   [](Reading& r) { return r.options->headless = true; }},
  {"--keys", "", Takes::value, "SCRIPT",
   "a key script typed before the keyboard (tokens such as\n"
   "[ALT-Q] [a] [ENTER] [SHIFT-ARROW-RIGHT], [00010003] for a\n"
   "raw key code, wait:N for N empty keyboard polls,\n"
   "snap:PATH to write the screen as a PNG, do:NAME for a\n"
   "workbench key's action (do:paste, do:undo, do:redo,\n"
   "do:rotate-left ...: the names the key list gives),\n"
   "press:X,Y move:X,Y release:X,Y for the mouse's left\n"
   "button at screen pixel (X, Y) of 720 x 348, and\n"
   "mark-press:X,Y ... for its marking (right) button;\n"
   "# comments)",
   [](Reading& r) { return append_script(*r.value, "--keys", r.script_bytes, r.options, r.error); }},
  {"--keys-file", "", Takes::value, "FILE", "the same, read from a file",
   [](Reading& r) {
     // A directory or a file that fails half-way is as bad as a missing one.
     std::string why;
     std::optional<std::string> text = read_dos_text(*r.value, kKeyFileLimit, why);
     if (!text) {
       r.error = "--keys-file: " + why;
       return false;
     }
     // The file's name goes along as the origin, so a mistake in the script is told under that
     // name, while a file that cannot be read is told under --keys-file.
     return append_script(*text, shown(*r.value), r.script_bytes, r.options, r.error);
   }},
  {"--clock", "", Takes::value, "SECONDS", "the clock the world is seeded from answers this value",
   [](Reading& r) {
     long long n = 0;
     if (!parse_number(*r.value, 0, 0x7FFFFFFFFFFFLL, &n)) {
       r.error = "--clock: '" + shown(*r.value) + "' is not a whole number of seconds";
       return false;
     }
     // The field is optional, so --clock 0 counts as a clock given and differs from no --clock at
     // all.
     r.options->clock = static_cast<std::time_t>(n);
     return true;
   }},
  {"--rule", "", Takes::value, "RULE",
   "the world's rule: B36/S23 (births/survivals,\n"
   "neighbour counts 0 to 8) or 23/36 (survivals/births);\n"
   "Hensel's shape letters (B3/S2-i34q), H or V for the\n"
   "hexagonal or von Neumann neighbours (B2/S34H),\n"
   "Generations' states (345/2/4, B2/S345/C4);\n"
   "default B3/S23, Conway's Life",
   [](Reading& r) {
     // Caught ahead of parse_rule to give an empty rule its own message instead of quoting an
     // empty text.
     if (r.value->empty()) {
       r.error = "--rule: the rule is empty";
       return false;
     }
     return read_value(r.name, *r.value, parse_rule, &r.options->rule, r.error);
   }},
  {"--world", "", Takes::value, "WxH",
   "a torus of W x H cells, 8 to 4096 each way, W a\n"
   "multiple of 8 (default 136x60); the screen shows a\n"
   "view of a larger world (136 x 60 cells) that follows\n"
   "the cursor, zoomed out by {zoom-out}; an RLE\n"
   "written outside 136 x 60 names the torus in its rule",
   [](Reading& r) { return read_value(r.name, *r.value, parse_world_size, &r.options->world, r.error); }},
  {"--snapshot", "", Takes::value, "PATH", "with --headless: write the screen as a PNG at the end",
   [](Reading& r) { return path_into(r, &Options::snapshot, "path"); }},
  {"--record", "", Takes::value, "PATH.gif",
   "with --headless: record the run as an animated GIF, a\n"
   "frame whenever a keyboard poll finds the screen changed",
   [](Reading& r) {
     // The size test refuses a bare ".gif", which has an ending but no name; "a.gif" with 5
     // characters is the shortest that passes. The comparison is by exact letters, so "run.GIF" is
     // refused.
     if (r.value->size() <= 4 || !r.value->ends_with(".gif")) {
       r.error = "--record: '" + shown(*r.value) + "' does not end in .gif";
       return false;
     }
     r.options->record = *r.value;
     return true;
   }},
  {"--record-delay", "", Takes::value, "CS",
   "each recorded frame's delay in hundredths of a second,\n"
   "from 2 to 65535 (default 5)",
   [](Reading& r) { return whole_option(r.name, *r.value, kMinFrameDelay, 65535, &r.options->record_delay, r.error); }},
  {"--clipboard", "", Takes::value, "FILE",
   "with --headless: FILE is the clipboard, read by paste and\n"
   "replaced by copy",
   [](Reading& r) { return path_into(r, &Options::clipboard, "path"); }},
  {"--scale", "", Takes::value, "N",
   "window zoom, a whole number from 1 to 16 (default 2);\n"
   "also the recording's (default 1 headless)",
   [](Reading& r) {
     if (!whole_option(r.name, *r.value, 1, 16, &r.options->scale, r.error)) return false;
     // One option sets both scales. With --scale 3 the window and the recording are both at 3;
     // without it they keep their separate defaults, 2 for the window and 1 for the recording.
     r.options->record_scale = r.options->scale;
     return true;
   }},
  {"--speed", "", Takes::value, "N",
   "window: at most N empty keyboard polls a second, about\n"
   "N generations a second (default 60; 0 = unpaced, full\n"
   "speed); {faster} and {slower} step it faster\n"
   "and slower: full, 1000, 500, 250, 120, 60, 30, 15, 8,\n"
   "4, 2, 1; a speed above 1000 runs at 1000",
   [](Reading& r) { return whole_option(r.name, *r.value, 0, 1000000, &r.options->speed, r.error); }},
  {"--threads", "", Takes::value, "N",
   "step worlds larger than 136 x 60 on N threads (default:\n"
   "the environment's LIFEBENCH_THREADS, else one a core\n"
   "while they are faster than one, as measured running);\n"
   "1 steps on the program's own thread alone",
   [](Reading& r) { return whole_option(r.name, *r.value, 1, 1024, &r.options->threads, r.error); }},
  {"--generations", "", Takes::value, "N",
   "run N generations, undrawn, before the key script\n"
   "starts (a key in the window stops them)",
   [](Reading& r) {
     return whole_option(r.name, *r.value, 0, static_cast<long long>(kMostGenerations), &r.options->generations,
                         r.error);
   }},
  {"--until-repeat", "", Takes::digits_if_any, "[LIMIT]",
   "then run until the whole world repeats, at most LIMIT\n"
   "generations (default 100000), and print on standard\n"
   "output the generation the repetition begins at, its\n"
   "period and its shift dx,dy round the torus (right and\n"
   "down), such as 'repeats from generation 0: period 4,\n"
   "shift 1,1 (c/4 diagonal)'",
   [](Reading& r) {
     // Without a value the default limit stays. "--until-repeat=50" and "--until-repeat 50" both
     // replace it, while "--until-repeat=" has a value that is empty and fails as no number.
     std::uint64_t limit = kDefaultRepeatLimit;
     if (r.value && !whole_option(r.name, *r.value, 1, static_cast<long long>(kMostRepeatLimit), &limit, r.error))
       return false;
     // Setting the optional is what asks for the run, so it is set even when the limit is the
     // default.
     r.options->until_repeat = limit;
     return true;
   }},
  {"--population", "", Takes::value, "FILE",
   "write 'generation,population' for every generation\n"
   "computed to FILE as CSV ('-' standard output)",
   [](Reading& r) { return path_into(r, &Options::population, "path"); }},
  {"--help", "-h", Takes::nothing, "", "this text", [](Reading& r) { return r.options->help = true; }},
  {"--version", "", Takes::nothing, "", "the version", [](Reading& r) { return r.options->version = true; }},
};
// clang-format on

const OptionRow* option_named(const std::string& name) {
  // The alias is compared only when there is one; otherwise an empty name would match the first
  // row, whose alias is empty. The pointer answered leads into the constant table and stays valid.
  for (const OptionRow& o : kOptionRows)
    if (o.name == name || (!o.alias.empty() && o.alias == name)) return &o;
  return nullptr;
}

// An option's help: "  --scale N" in a column of kHelpKeyColumn (or a
// line of its own when longer), then its lines, each {NAME} the key of
// that action.
std::string option_help(const OptionRow& o) {
  // "  --scale N" is 11 characters and gets 10 blanks to fill the column of 21. "  --until-repeat
  // [LIMIT]" is 24, too long for the column, so a line break and a full column of blanks follow
  // it.
  std::string head = "  " + std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value));
  head += head.size() < kHelpKeyColumn ? std::string(kHelpKeyColumn - head.size(), ' ')
                                       : "\n" + std::string(kHelpKeyColumn, ' ');
  std::string text;
  // Each turn copies the text up to the next '{', then the key's name, and goes on behind the '}'.
  // In "{faster} and {slower} step it" the first turn copies nothing before the brace, the second
  // copies " and ". The table's help must close each brace it opens, since the next position is
  // reckoned from the closing one.
  for (std::size_t at = 0; at < o.help.size();) {
    const std::size_t open = o.help.find('{', at);
    if (open == std::string_view::npos) {
      text += o.help.substr(at);
      break;
    }
    const std::size_t close = o.help.find('}', open);
    text += o.help.substr(at, open - at);
    const std::optional<Action> action = action_named(o.help.substr(open + 1, close - open - 1));
    // A name that is no action is left standing with its braces, which makes a mistyped one
    // visible in --help.
    text += action ? key_of(*action) : std::string(o.help.substr(open, close - open + 1));
    at = close + 1;
  }
  std::string out = head;
  // The indentation is put in after the names are replaced and follows each line break of the
  // table's text. The lines are not wrapped again, so a long key name makes its line longer.
  for (char c : text) {
    out += c;
    if (c == '\n') out += std::string(kHelpKeyColumn, ' ');
  }
  return out + "\n";
}

// Every option's help, in the table's order.
std::string options_help() {
  std::string out;
  for (const OptionRow& o : kOptionRows) out += option_help(o);
  return out;
}

// The options that only go together with others, or not with each other.
bool options_agree(const Options& o, std::string& error) {
  // Runs on the finished Options, so "--snapshot a.png --headless" passes just as the reverse
  // order does. An option that depends on another belongs here, since its reader cannot know what
  // is still to come.
  if (o.snapshot && !o.headless) {
    error = "--snapshot needs --headless (in a window, F12 saves the screen)";
    return false;
  }
  if (o.clipboard && !o.headless) {
    error = "--clipboard needs --headless (in a window, the desktop's clipboard is used)";
    return false;
  }
  if (o.record && !o.headless) {
    error = "--record needs --headless (in a window, Shift-F12 records)";
    return false;
  }
  // The clipboard stands among the outputs because copy replaces its file. The population's file
  // is checked here too, though it does not need --headless.
  if (const std::optional<std::string> clash = outputs_sharing_a_name(
          {{"--snapshot", o.snapshot}, {"--record", o.record}, {"--clipboard", o.clipboard}, {"--population", o.population}})) {
    error = *clash;
    return false;
  }
  return true;
}

}  // namespace

std::string usage_text() {
  // The option list, the window's keys and the paste key are taken from their tables at each call,
  // so a change there shows by itself. The remaining text is fixed: the keys, mouse actions and
  // exit statuses it names have to be kept in step by hand.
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
      "as Block > Disk > \"Read stamp from disk\" reads it and opened as a fresh\n"
      "world: placed in the middle, paused at generation 0, the view fitted to it.\n"
      "A paste (" + key_of(Action::paste) + ") floats in hand at the cursor until placed. An RLE\n"
      "whose rule names a torus (B3/S23:T72,48), or a pattern larger than the world,\n"
      "first offers a world of that size (or one that holds it): W switches to it,\n"
      "empty; any other key keeps the world, and of a pattern larger than it its\n"
      "middle is kept, and a message says so.\n"
      "A name without a folder that is not here is looked for in images/, then in\n"
      "the installed samples.\n"
      "\n"
      + options_help() +
      "\n"
      "Window keys: F11 toggles full screen, F12 saves lifebench-NNNN.png here,\n"
      "Shift-F12 starts and stops recording lifebench-NNNN.gif here. F1 lists the\n"
      "keys unless F1 is bound to a command. Ctrl+Shift with a letter is the\n"
      "window's own (Ctrl with the letter stays the program's key), as the key\n"
      "list tells them:\n"
      + window_keys_text() +
      "The status stands below the picture (in full screen, in the band below or\n"
      "beside it); F12 and Shift-F12 name their files there and in the title for a\n"
      "few seconds.\n"
      "Mouse: the wheel zooms about the pointer, a middle-button drag pans the view;\n"
      "a drag over the world draws, or erases when it starts on a live cell;\n"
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

runs_before_script runs_asked_for(const Options& options) {
  // An until_repeat left unset passes on as unset, which is different from a run with the default
  // limit.
  return runs_before_script{options.generations, options.until_repeat};
}

// Takes its own copy of the options, so the script and the paths can be moved out of it without
// touching the caller's, unless the caller moves them in. The recording's delay and scale travel
// only with a recording; without --record they are dropped.
HostChoice host_choice(Options options) {
  std::optional<RecordingRequest> record;
  if (options.record) record = RecordingRequest{*options.record, options.record_delay, options.record_scale};
  return HostChoice{options.headless, std::move(options.script), std::move(options.snapshot), std::move(record),
                    std::move(options.clipboard), options.scale};
}

// Fields that no argument sets keep what the caller put in *options. After a failure the options
// read before the bad one remain stored, so the result is of use only when the answer is true.
bool parse_command_line(const std::vector<std::string>& args, Options* options, std::string& error) {
  bool options_end = false;
  std::uintmax_t script_bytes = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // A lone "-" counts as a pattern name, and so does anything after "--". An empty argument does
    // not begin with "-" either, so it comes in here and is refused below.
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
    std::optional<std::string> value;
    if (arg.starts_with("--")) {
      // Split at the first "=", so "--keys-file=a=b" has the value "a=b". Only names with two
      // dashes are split: "-h=1" is looked up whole and is unknown. From here on arg is the bare
      // name, which the lookup and the messages use.
      if (auto eq = arg.find('='); eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    const OptionRow* option = option_named(arg);
    if (!option) {
      // Quotes the argument as it was written, since arg has lost its "=value" by now.
      error = "unknown option '" + shown(args[i]) + "'";
      return false;
    }
    switch (option->takes) {
      case Takes::nothing:
        // "--headless=1" is refused rather than read as plain --headless.
        if (value) {
          error = "option " + arg + " takes no value";
          return false;
        }
        break;
      case Takes::value:
        if (!value && i + 1 >= args.size()) {
          error = "option " + arg + " needs a value";
          return false;
        }
        // The next argument is taken whatever it looks like: in "--keys --headless" the second
        // word becomes the script. Moving i past it keeps the loop from reading it again as an
        // option or a pattern.
        if (!value) value = args[++i];
        break;
      // "--until-repeat 500 glider.rle" takes 500 and leaves the name as the pattern;
      // "--until-repeat glider.rle" takes nothing. A value after "=" skips the digits test and is
      // judged by the reader.
      case Takes::digits_if_any:
        // The next argument is its value only when it is all digits.
        if (!value && i + 1 < args.size() && all_digits(args[i + 1])) value = args[++i];
        break;
    }
    Reading reading{arg, value, options, script_bytes, error};
    // --help and --version merely set their flags here and do not end the loop, so the arguments
    // after them are still read and can still fail.
    if (!option->read(reading)) return false;
  }
  return options_agree(*options, error);
}

}  // namespace lifebench
