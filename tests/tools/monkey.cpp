// The monkey test: the real program, headless, typed at by random key scripts.
//
//   monkey BINARY WORKDIR [--runs N] [--keys K] [--first-seed S] [--jobs J]
//                         [--seconds T] [--keep] [--workbench] [--world WxH]
//
// Run s (s = S .. S + N - 1) is drawn from seed s alone, so a failure replays
// with --first-seed s --runs 1 --keep. Each run gets a scratch directory
// WORKDIR/run-s holding a few stamp files (good, damaged, larger than the
// world, in the "images" folder the name prompt lists), pattern files and
// the MENU.TMP the program writes at start-up; it types K random keys drawn
// from every key of the built-in table but [ALT-Q], keys codes outside the
// table, menu keys more often than the rest, with random waits between
// them; its standard input holds random answers for the name prompts (files
// there and missing, a directory, MENU.TMP itself, empty and over-long
// names). SHELL is /bin/true, so the shell and the commands it is given end
// at once.
//
// Keys that end the program are out of reach: [ALT-Q] is never typed, and a
// preamble binds F10 to "assign Hotkey", F9 to "Make menu entry invisible",
// hides the Quit entry with it, so "Yes" can no longer be reached, and then
// gives F9 "Change background color" instead. The calibration run checks
// that: after the preamble, Q Y must not end the run.
//
// Besides single keys, a run types whole menu paths from the top-level bar
// now and then (the disk, stamp, macro, key and menu commands), so that the
// readers and writers are reached often; the keys of a path count as keys.
// With --workbench it also asks for the workbench's editing actions (do:
// tokens) and moves the pointer in strokes (press, moves, release, with
// either button) at random points of the screen, and its clipboard is a
// file of the scratch directory (--clipboard); these do not count as keys.
// With --world WxH every run's world is that size (the program's --world),
// and the workbench's actions include zooming the view out and in.
//
// A run passes when the program types every key (the script's last step, a
// picture, is written), ends with status 0 within T seconds (default 120),
// or 1 when a file the menus were asked to write could not be (told on the
// screen),
// and writes nothing to standard error (no sanitizer report, no fatal stop).
// A picture every 1000 keys tells how far a failed run got. Prints the runs,
// the keys typed and the keys consumed; exit status 1 when any run failed.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "menu/keyscript.h"
#include "menu/keytable.h"
#include "support/process.h"

namespace fs = std::filesystem;
using namespace lifebench;

namespace {

constexpr int kCheckpointEvery = 1000;
const char* const kPreamble =
    "[U] [K] [H] [F10] [SPACE] "                                      // F10: assign Hotkey
    "[/] [U] [M] [ARROW-DOWN] [ARROW-DOWN] [ARROW-DOWN] [ARROW-DOWN] "  // on "Make menu entry invisible"
    "[F10] [F9] [SPACE] [ALT-X] "                                     // F9: make entry invisible
    "[/] [ARROW-RIGHT] [F9] [ALT-X] "                                 // Quit hidden
    "[/] [U] [M] [ARROW-DOWN] [F10] [F9] [SPACE] [ALT-X]\n";           // F9: Change background color

struct Settings {
  std::string binary;
  fs::path work;
  int runs = 200;
  int keys = 5000;
  std::uint32_t first_seed = 1;
  int jobs = 2;
  int seconds = 120;
  bool keep = false;
  bool workbench = false;  // do: actions and pointer strokes too
  std::string world;       // --world for the program; empty: the system's
};

// ---- drawing a run -----------------------------------------------------------

struct Alphabet {
  std::vector<std::string> table;   // every built-in key but [ALT-Q]
  std::vector<std::string> menu;    // keys that walk and choose in menus
  std::vector<std::string> outside; // codes a keystroke gives that no slot holds
};

Alphabet make_alphabet() {
  Alphabet a;
  std::set<std::int32_t> in_table;
  std::int32_t quit_code = 0;
  for (const KeyEntry& e : kBuiltinKeyTable) {
    in_table.insert(e.code);
    if (std::strcmp(e.name, "[ALT-Q]") == 0) quit_code = e.code;
    else a.table.push_back(e.name);
  }
  for (const char* k : {"[ARROW-UP]", "[ARROW-DOWN]", "[ARROW-LEFT]", "[ARROW-RIGHT]", "[ENTER]", "[ESCAPE]", "[ALT-X]",
                        "[?]", "[/]", "[SPACE]", "[F9]", "[F10]", "[SHIFT-ARROW-RIGHT]", "[SHIFT-ARROW-LEFT]",
                        "[SHIFT-ARROW-UP]", "[SHIFT-ARROW-DOWN]"})
    a.menu.push_back(k);
  for (char c : std::string("ABCDEFGHIJKLMNOPRSTUVWXYZ")) {  // Q and Y too: Quit is hidden
    a.menu.push_back(std::string("[") + c + "]");
    a.menu.push_back(std::string("[") + static_cast<char>(c - 'A' + 'a') + "]");
  }
  a.menu.push_back("[Q]");
  a.menu.push_back("[y]");
  for (std::int32_t code = 0x10001; code <= 0x2FF00; ++code) {
    std::uint16_t word = 0;
    std::uint8_t shift = 0;
    if (code > 0x100FF && (code & 0xFF) != 0) continue;
    if (!keystroke_for_code(code, &word, &shift) || in_table.count(code) || code == quit_code) continue;
    char text[16];
    std::snprintf(text, sizeof text, "[%08" PRIX32 "]", static_cast<std::uint32_t>(code));
    a.outside.push_back(text);
  }
  return a;
}

template <typename T>
const T& pick(std::mt19937& rng, const std::vector<T>& v) {
  return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
}

// Menu paths from anywhere to a command: Escape ends a macro recording,
// Alt-X closes every menu, "/" opens the bar.
const std::vector<std::vector<std::string>> kPaths = {
    {"[B]", "[B]"},        {"[B]", "[D]", "[W]"}, {"[B]", "[D]", "[R]"}, {"[B]", "[D]", "[S]"}, {"[B]", "[F]"},
    {"[B]", "[R]"},        {"[B]", "[U]"},        {"[S]"},               {"[P]"},               {"[U]", "[D]", "[W]"},
    {"[U]", "[D]", "[R]"}, {"[U]", "[D]", "[L]"}, {"[U]", "[D]", "[S]"}, {"[U]", "[D]", "[A]"}, {"[U]", "[D]", "[D]"},
    {"[U]", "[K]", "[M]"}, {"[U]", "[K]", "[U]"}, {"[U]", "[K]", "[E]"}, {"[U]", "[M]", "[H]"}, {"[U]", "[M]", "[C]"},
    {"[U]", "[M]", "[M]", "[R]"}};

const char* const kActions[] = {"paste",       "copy",          "undo",       "redo",
                                "rotate-left", "rotate-right",  "flip-left-right", "flip-top-bottom",
                                "mark-world",  "empty-world",   "key-list",    "zoom-out", "zoom-in",
                                "fit",         "place",         "let-go"};

// A stroke of the pointer: a press, a few moves, a release, at random
// points, with the drawing or the marking button.
std::string draw_stroke(std::mt19937& rng) {
  std::uniform_int_distribution<int> x(0, 719), y(0, 347), moves(0, 6), percent(0, 99);
  const std::string button = percent(rng) < 20 ? "mark-" : "";
  auto point = [&] { return std::to_string(x(rng)) + "," + std::to_string(y(rng)); };
  std::string s = button + "press:" + point() + " ";
  for (int m = moves(rng); m > 0; --m) s += button + "move:" + point() + " ";
  return s + button + "release:" + point() + " ";
}

std::string draw_script(std::mt19937& rng, const Alphabet& a, int keys, bool workbench, bool zooms) {
  std::string s = kPreamble;
  std::uniform_int_distribution<int> percent(0, 99);
  int k = 0;
  auto type = [&](const std::string& key) {
    if (k >= keys) return;
    s += key;
    ++k;
    s += k % 16 == 0 ? "\n" : " ";
    if (k % kCheckpointEvery == 0) s += "\nsnap:keys-" + std::to_string(k) + ".png\n";
  };
  while (k < keys) {
    const int roll = percent(rng);
    if (roll < 8) s += "wait:" + std::to_string(std::uniform_int_distribution<int>(0, 30)(rng)) + " ";
    else if (roll == 8) s += "wait:" + std::to_string(std::uniform_int_distribution<int>(100, 400)(rng)) + " ";
    if (workbench) {
      const int extra = percent(rng);
      const std::size_t actions = zooms ? std::size(kActions) : std::size(kActions) - 2;
      if (extra < 4) s += std::string("do:") + kActions[std::uniform_int_distribution<std::size_t>(0, actions - 1)(rng)] + " ";
      else if (extra < 8) s += draw_stroke(rng);
    }
    const int kind = percent(rng);
    if (kind < 6) {
      type("[ESCAPE]");  // ends a macro being recorded
      type("[ALT-X]");
      type("[/]");
      for (const std::string& key : pick(rng, kPaths)) type(key);
    } else {
      type(kind < 45 ? pick(rng, a.menu) : kind < 92 ? pick(rng, a.table) : pick(rng, a.outside));
    }
  }
  return s + "\nsnap:done.png\n";
}

std::string draw_answers(std::mt19937& rng) {
  const std::vector<std::string> names = {
      "glider.stp", "images/blinker.stp", "images/big.stp", "bad.stp", "short.stp", "glider.rle", "glider.cells",
      "out.stp",    "out.rle",            "out.cells",      "images",  "MENU.TMP",  "missing.stp", "",
      "images/new.stp", std::string(100, 'n'), "nodir/x.stp", "  spaced name  "};
  std::string s;
  for (int i = 0; i < 400; ++i) s += pick(rng, names) + "\n";
  return s;
}

// ---- the scratch directory -----------------------------------------------------

void put(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

void make_scratch(const fs::path& dir, const std::string& menu_tmp) {
  fs::remove_all(dir);
  fs::create_directories(dir / "images");
  put(dir / "glider.stp", "3 3\r\n.*.\r\n..*\r\n***\r\n");
  put(dir / "images/blinker.stp", "3 1\n***\n");
  std::string big = "200 90\n";
  for (int r = 0; r < 90; ++r) big += std::string(200, r % 3 ? '.' : '*') + "\n";
  put(dir / "images/big.stp", big);
  put(dir / "bad.stp", "width height\n");
  put(dir / "short.stp", "5 5\n.*\n*\n");
  put(dir / "glider.rle", "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
  put(dir / "glider.cells", "!Name: Glider\n.O.\n..O\nOOO\n");
  put(dir / "MENU.TMP", menu_tmp);
  put(dir / "clip.rle", "#C pasted\nx = 3, y = 3\nbo$2bo$3o!\n");
}

// ---- running the program -------------------------------------------------------

struct Child {
  pid_t pid = -1;
  std::uint32_t seed = 0;
  fs::path dir;
  std::chrono::steady_clock::time_point deadline;
};

// Starts the program in `dir` (answers.txt its standard input, stdout.txt
// and stderr.txt its output) in a process group of its own. A scratch
// directory whose files cannot be opened ends the monkey.
pid_t start(const Settings& set, const fs::path& dir, std::uint32_t clock_value) {
  lifebench::testing::SpawnOptions options;
  options.in = open((dir / "answers.txt").c_str(), O_RDONLY);
  options.out = open((dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  options.err = open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (options.in < 0 || options.out < 0 || options.err < 0) {
    std::fprintf(stderr, "monkey: cannot open the run's files in %s\n", dir.c_str());
    std::exit(2);
  }
  options.cwd = dir.string();
  options.set_env = {{"SHELL", "/bin/true"}};
  options.unset_env = {"COMSPEC"};
  options.own_group = true;
  std::vector<std::string> argv = {set.binary, "--headless", "--clock", std::to_string(clock_value), "--keys-file",
                                   "keys.txt"};
  if (set.workbench) argv.insert(argv.end(), {"--clipboard", "clip.rle"});
  if (!set.world.empty()) argv.insert(argv.end(), {"--world", set.world});
  const pid_t pid = lifebench::testing::spawn(argv, options);
  for (int fd : {options.in, options.out, options.err}) close(fd);
  return pid;
}

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  bool passed = false;
  int consumed = 0;  // keys known to be typed
  std::string why;
};

Outcome judge(const Settings& set, const fs::path& dir, int status, bool timed_out) {
  Outcome o;
  for (int k = kCheckpointEvery; k <= set.keys; k += kCheckpointEvery)
    if (fs::exists(dir / ("keys-" + std::to_string(k) + ".png"))) o.consumed = k;
  const bool done = fs::exists(dir / "done.png");
  if (done) o.consumed = set.keys;
  const std::string err = read_all(dir / "stderr.txt");
  if (timed_out) o.why = "no end within " + std::to_string(set.seconds) + " s";
  else if (!WIFEXITED(status)) o.why = "killed by signal " + std::to_string(WTERMSIG(status));
  // Status 1 with nothing on standard error: a file the keys asked the
  // menus to write could not be written (a random name may be a folder's),
  // told on the screen; the run is sound when nothing else went wrong.
  else if (WEXITSTATUS(status) != 0 && !(WEXITSTATUS(status) == 1 && err.empty()))
    o.why = "exit status " + std::to_string(WEXITSTATUS(status));
  else if (!err.empty()) o.why = "wrote to standard error";
  else if (!done) o.why = "ended before its last key";
  o.passed = o.why.empty();
  if (!o.passed && !err.empty()) o.why += "\n" + err.substr(0, 3000);
  return o;
}

bool parse(int argc, char** argv, Settings* set) {
  if (argc < 3) return false;
  set->binary = fs::absolute(argv[1]).string();
  set->work = fs::absolute(argv[2]);
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&](long lo) {
      if (i + 1 >= argc) return -1L;
      const long v = std::strtol(argv[++i], nullptr, 10);
      return v >= lo ? v : -1L;
    };
    long v = 0;
    if (a == "--keep") set->keep = true;
    else if (a == "--workbench") set->workbench = true;
    else if (a == "--world" && i + 1 < argc) set->world = argv[++i];
    else if (a == "--runs" && (v = next(1)) > 0) set->runs = static_cast<int>(v);
    else if (a == "--keys" && (v = next(1)) > 0) set->keys = static_cast<int>(v);
    else if (a == "--first-seed" && (v = next(0)) >= 0) set->first_seed = static_cast<std::uint32_t>(v);
    else if (a == "--jobs" && (v = next(1)) > 0) set->jobs = static_cast<int>(v);
    else if (a == "--seconds" && (v = next(1)) > 0) set->seconds = static_cast<int>(v);
    else return false;
  }
  return true;
}

// Runs one script to its end in `dir` and answers its outcome.
Outcome run_once(const Settings& set, const fs::path& dir, const std::string& keys, std::uint32_t clock_value) {
  put(dir / "keys.txt", keys);
  if (!fs::exists(dir / "answers.txt")) put(dir / "answers.txt", "");
  const pid_t pid = start(set, dir, clock_value);
  int status = 0;
  waitpid(pid, &status, 0);
  return judge(set, dir, status, false);
}

}  // namespace

int main(int argc, char** argv) {
  Settings set;
  if (!parse(argc, argv, &set)) {
    std::fprintf(stderr,
                 "usage: monkey BINARY WORKDIR [--runs N] [--keys K] [--first-seed S] [--jobs J] [--seconds T] "
                 "[--keep] [--workbench] [--world WxH]\n");
    return 2;
  }
  fs::create_directories(set.work);

  // The MENU.TMP of a fresh start, written by the program itself.
  const fs::path start_dir = set.work / "start";
  fs::remove_all(start_dir);
  fs::create_directories(start_dir);
  Settings short_run = set;
  short_run.keys = 0;
  Outcome o = run_once(short_run, start_dir, "[U] [D] [W]\nsnap:done.png\n", 1);
  const std::string menu_tmp = read_all(start_dir / "MENU.TMP");
  if (!o.passed || menu_tmp.empty()) {
    std::fprintf(stderr, "monkey: the program did not write MENU.TMP at start: %s\n", o.why.c_str());
    return 1;
  }
  // Calibration: with the preamble typed, the Quit menu's Yes is out of reach.
  make_scratch(start_dir, menu_tmp);
  o = run_once(short_run, start_dir,
               std::string(kPreamble) + "[/] [Q] [Y] [/] [q] [y] [/] [ARROW-RIGHT] [ENTER] [ENTER]\nsnap:done.png\n",
               1);
  if (!o.passed) {
    std::fprintf(stderr, "monkey: after the preamble the program can still be quit from the menus: %s\n",
                 o.why.c_str());
    return 1;
  }
  fs::remove_all(start_dir);

  const Alphabet alphabet = make_alphabet();
  std::vector<Child> running;
  std::uint32_t next_seed = set.first_seed;
  const std::uint32_t end_seed = set.first_seed + static_cast<std::uint32_t>(set.runs);
  long long typed = 0, consumed = 0;
  int failed = 0;
  const auto began = std::chrono::steady_clock::now();

  while (next_seed < end_seed || !running.empty()) {
    while (next_seed < end_seed && static_cast<int>(running.size()) < set.jobs) {
      const std::uint32_t seed = next_seed++;
      std::mt19937 rng(seed);
      Child c;
      c.seed = seed;
      c.dir = set.work / ("run-" + std::to_string(seed));
      make_scratch(c.dir, menu_tmp);
      put(c.dir / "keys.txt", draw_script(rng, alphabet, set.keys, set.workbench, !set.world.empty()));
      put(c.dir / "answers.txt", draw_answers(rng));
      c.pid = start(set, c.dir, seed);
      c.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(set.seconds);
      running.push_back(c);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (std::size_t i = 0; i < running.size();) {
      Child& c = running[i];
      int status = 0;
      bool timed_out = false;
      pid_t got = waitpid(c.pid, &status, WNOHANG);
      if (got == 0 && std::chrono::steady_clock::now() > c.deadline) {
        kill(-c.pid, SIGKILL);
        waitpid(c.pid, &status, 0);
        timed_out = true;
        got = c.pid;
      }
      if (got == 0) {
        ++i;
        continue;
      }
      kill(-c.pid, SIGKILL);  // anything the run left behind in its group
      const Outcome out = judge(set, c.dir, status, timed_out);
      typed += set.keys;
      consumed += out.consumed;
      if (!out.passed) {
        ++failed;
        const std::string world = set.world.empty() ? "" : " --world " + set.world;
        std::printf("monkey: run %u FAILED after at least %d of %d keys: %s\n  replay: monkey %s %s --first-seed %u "
                    "--runs 1 --keys %d --keep%s%s\n",
                    c.seed, out.consumed, set.keys, out.why.c_str(), set.binary.c_str(), set.work.c_str(), c.seed,
                    set.keys, set.workbench ? " --workbench" : "", world.c_str());
      } else if (!set.keep) {
        fs::remove_all(c.dir);
      }
      running.erase(running.begin() + static_cast<long>(i));
    }
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("monkey: %d runs (seeds %u-%u), %lld keys typed, %lld keys consumed, %d failed, %.0f s\n", set.runs,
              set.first_seed, end_seed - 1, typed, consumed, failed, secs);
  return failed == 0 ? 0 : 1;
}
