// The window host under a virtual X server (Xvfb): real X key events typed by
// xdotool into the real window, and pictures of the window taken with
// ImageMagick's import. The tests are skipped when Xvfb cannot start.
//
// The key probe (tests/tools/keyprobe.cpp) runs the window host and prints the
// name of every key it reads; the program itself is run for the end-to-end
// checks.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/png.h"
#include "support/picture_check.h"

namespace lifebench::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

const std::string kProbe = std::string(LIFEBENCH_TOOLS_DIR) + "/keyprobe";
constexpr const char* kEndKey = "[ALT-X]";  // the probe's end key in these tests

std::string find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    fs::path p = fs::path(dir) / name;
    if (!dir.empty() && access(p.c_str(), X_OK) == 0) return p.string();
  }
  return "";
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  std::string line;
  while (std::getline(s, line)) lines.push_back(line);
  return lines;
}

std::string join(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += (out.empty() ? "" : " ") + s;
  return out;
}

// A child process with its standard input and output on pipes and its
// standard error in a file. Killed when dropped while still running.
class Child {
 public:
  struct Env {
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::string> unset;
  };

  explicit Child(const std::vector<std::string>& argv, const std::string& cwd = "", const Env& env = {}) {
    char err_name[] = "/tmp/lifebench-window-err-XXXXXX";
    int err_fd = mkstemp(err_name);
    err_path_ = err_name;
    int in[2], out[2];
    if (err_fd < 0 || pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(err_fd, 2);
      close(in[1]);
      close(out[0]);
      if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
      for (const auto& [k, v] : env.set) setenv(k.c_str(), v.c_str(), 1);
      for (const std::string& k : env.unset) unsetenv(k.c_str());
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err_fd);
    in_ = in[1];
    out_ = out[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    std::remove(err_path_.c_str());
  }

  pid_t pid() const { return pid_; }
  bool running() { return pid_ > 0 && !reap(false); }

  void send(const std::string& text) {
    if (in_ >= 0 && write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) close_input();
  }
  void close_input() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }

  // Reads the output until `line` stands on a line of its own, or the time
  // is up (false).
  bool wait_for_line(const std::string& line, Millis timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      for (const std::string& l : split_lines(out_text_))
        if (l == line) return true;
      auto left = std::chrono::duration_cast<Millis>(end - std::chrono::steady_clock::now()).count();
      if (left <= 0 || !read_some(static_cast<int>(left))) return false;
    }
  }

  // Waits for the end: the exit status, or -1 when it did not exit by itself
  // within `timeout` (it is killed then) or was ended by a signal.
  int wait(Millis timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!reap(false)) {
      if (std::chrono::steady_clock::now() >= end) {
        kill(pid_, SIGKILL);
        reap(true);
        status_ = -1;
        break;
      }
      read_some(20);
    }
    while (read_some(0)) {
    }
    return status_;
  }

  const std::string& out() {
    while (read_some(0)) {
    }
    return out_text_;
  }
  std::vector<std::string> lines() { return split_lines(out()); }
  std::string err() const {
    std::ifstream in(err_path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  // Reads what the child wrote, waiting up to timeout_ms for something.
  bool read_some(int timeout_ms) {
    if (out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) <= 0) return false;
    char buf[65536];
    ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) {
      if (n == 0) {
        close(out_);
        out_ = -1;
      }
      return false;
    }
    out_text_.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  bool reap(bool block) {
    if (exited_) return true;
    int status = 0;
    if (waitpid(pid_, &status, block ? 0 : WNOHANG) != pid_) return false;
    exited_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string err_path_;
  std::string out_text_;
  bool exited_ = false;
  int status_ = -1;
};

struct Ran {
  int status;
  std::string out, err;
};

Ran run(const std::vector<std::string>& argv, Millis timeout = 20s) {
  Child c(argv);
  c.close_input();
  int status = c.wait(timeout);
  return {status, c.out(), c.err()};
}

// One virtual X server for this test program, started on first use.
struct XServer {
  pid_t pid = -1;
  std::string display;
  std::string problem;  // why it could not start
  ~XServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

XServer& x_server() {
  static XServer x = [] {
    XServer s;
    const std::string xvfb = find_program("Xvfb");
    if (xvfb.empty()) {
      s.problem = "no Xvfb program on the PATH (Debian package xvfb)";
      return s;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      s.problem = "no pipe";
      return s;
    }
    s.pid = fork();
    if (s.pid == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
      s.problem = "Xvfb did not report a display within 10 s";
      if (s.pid > 0) kill(s.pid, SIGTERM), waitpid(s.pid, nullptr, 0);
      s.pid = -1;
      return s;
    }
    s.display = ":" + number;
    setenv("DISPLAY", s.display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    return s;
  }();
  return x;
}

// A picture of the window in grey levels.
struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> grey;
  int at(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x]; }
};

bool parse_pgm(const std::string& data, Shot* shot) {
  std::size_t pos = 0;
  auto token = [&]() -> std::string {
    while (pos < data.size() && (std::isspace(static_cast<unsigned char>(data[pos])) || data[pos] == '#')) {
      if (data[pos] == '#')
        while (pos < data.size() && data[pos] != '\n') ++pos;
      else
        ++pos;
    }
    std::string t;
    while (pos < data.size() && !std::isspace(static_cast<unsigned char>(data[pos]))) t.push_back(data[pos++]);
    return t;
  };
  if (token() != "P5") return false;
  shot->width = std::atoi(token().c_str());
  shot->height = std::atoi(token().c_str());
  if (std::atoi(token().c_str()) != 255) return false;
  ++pos;  // the one white space after the header
  const std::size_t n = static_cast<std::size_t>(shot->width) * shot->height;
  if (shot->width <= 0 || shot->height <= 0 || data.size() - pos < n) return false;
  shot->grey.assign(data.begin() + static_cast<long>(pos), data.begin() + static_cast<long>(pos + n));
  return true;
}

// Which pixels of a window picture may differ from the screen picture.
using Exempt = bool (*)(int x, int y);

// The window picture shows `picture` scaled by `scale` with its top-left
// corner at (ox, oy), and is dark everywhere else. Lit means a grey level
// of at least half.
::testing::AssertionResult shows_picture(const Shot& shot, const Picture& picture, int scale, int ox, int oy,
                                         Exempt exempt = nullptr) {
  long differ = 0;
  int fx = -1, fy = -1;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const int px = x - ox, py = y - oy;
      const bool inside = px >= 0 && py >= 0 && px < picture.width * scale && py < picture.height * scale;
      if (inside && exempt && exempt(px / scale, py / scale)) continue;
      const bool want = inside && picture.at(px / scale, py / scale) != 0;
      if ((shot.at(x, y) >= 128) != want && differ++ == 0) fx = x, fy = y;
    }
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differ << " of " << shot.width << "x" << shot.height
                                       << " window pixels differ from the screen at scale " << scale << ", the first at ("
                                       << fx << ", " << fy << ")";
}

// Tells the window's client that the user closed it, as a window manager
// does (a WM_DELETE_WINDOW client message). Xlib, which comes with SDL, is
// loaded at run time; its event layout is declared here because Xlib.h's
// macros (None, Bool, Status) collide with GoogleTest's names.
struct ClientMessage {
  int type;
  unsigned long serial;
  int send_event;
  void* display;
  unsigned long window;
  unsigned long message_type;
  int format;
  long data[5];
};
union AnyXEvent {
  int type;
  ClientMessage client;
  long pad[24];
};
constexpr int kClientMessage = 33;

bool close_window(unsigned long window, std::string* why) {
  void* xlib = dlopen("libX11.so.6", RTLD_NOW);
  if (!xlib) {
    *why = "cannot load libX11.so.6";
    return false;
  }
  auto open_display = reinterpret_cast<void* (*)(const char*)>(dlsym(xlib, "XOpenDisplay"));
  auto intern = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(dlsym(xlib, "XInternAtom"));
  auto send = reinterpret_cast<int (*)(void*, unsigned long, int, long, AnyXEvent*)>(dlsym(xlib, "XSendEvent"));
  auto flush = reinterpret_cast<int (*)(void*)>(dlsym(xlib, "XFlush"));
  auto close_display = reinterpret_cast<int (*)(void*)>(dlsym(xlib, "XCloseDisplay"));
  bool ok = false;
  if (open_display && intern && send && flush && close_display) {
    if (void* d = open_display(nullptr)) {
      AnyXEvent ev;
      std::memset(&ev, 0, sizeof ev);
      ev.client.type = kClientMessage;
      ev.client.window = window;
      ev.client.message_type = intern(d, "WM_PROTOCOLS", 0);
      ev.client.format = 32;
      ev.client.data[0] = static_cast<long>(intern(d, "WM_DELETE_WINDOW", 0));
      ev.client.data[1] = 0;  // CurrentTime
      ok = send(d, window, 0, 0, &ev) != 0;
      flush(d);
      close_display(d);
    }
  }
  if (!ok) *why = "cannot send WM_DELETE_WINDOW";
  dlclose(xlib);
  return ok;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XServer& x = x_server();
    if (!x.problem.empty()) GTEST_SKIP() << "Xvfb cannot start: " << x.problem;
    xdotool_ = find_program("xdotool");
    import_ = find_program("import");
    ASSERT_FALSE(xdotool_.empty()) << "the window tests need xdotool (Debian package xdotool)";
    ASSERT_FALSE(import_.empty()) << "the window tests need import (Debian package imagemagick)";
    dir_ = test_output_dir("window/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
  }

  // Runs xdotool; fails the test when it fails.
  std::string xdo(std::vector<std::string> args) {
    args.insert(args.begin(), xdotool_);
    Ran r = run(args);
    EXPECT_EQ(r.status, 0) << "xdotool " << join({args.begin() + 1, args.end()}) << ": " << r.err;
    return r.out;
  }

  // The window of the one program under test, once it is shown.
  std::string find_window(Child& program) {
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end && program.running()) {
      Ran r = run({xdotool_, "search", "--onlyvisible", "--name", "^lifebench$"});
      std::vector<std::string> ids = split_lines(r.out);
      if (r.status == 0 && !ids.empty()) return ids.front();
      std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << "no window named lifebench appeared"
                  << (program.running() ? " within 30 s" : "; the program ended: " + program.err());
    return "";
  }

  // Focuses the window and types the keys (xdotool key names, "shift+Right").
  void type(const std::string& window, const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"windowfocus", "--sync", window, "key", "--delay", "20"};
    args.insert(args.end(), keys.begin(), keys.end());
    xdo(args);
  }

  // A picture of the window as it stands on the screen.
  Shot shoot(const std::string& window) {
    Ran r = run({import_, "-silent", "-window", window, "-depth", "8", "pgm:-"});
    Shot shot;
    EXPECT_EQ(r.status, 0) << "import: " << r.err;
    EXPECT_TRUE(parse_pgm(r.out, &shot)) << "import gave no PGM picture";
    return shot;
  }

  // Types `key`, waits until the program has read it (`name` is printed)
  // and has waited for a key again, and answers a picture of the window.
  Shot shoot_after(Child& probe, const std::string& window, const std::string& key, const std::string& name) {
    type(window, {key});
    EXPECT_TRUE(probe.wait_for_line(name, 10s)) << "read so far: " << join(probe.lines());
    std::this_thread::sleep_for(400ms);
    return shoot(window);
  }

  Picture read_picture(const std::string& path) {
    Picture p;
    std::string error;
    EXPECT_TRUE(read_png(path, &p, &error)) << error;
    return p;
  }

  std::string xdotool_, import_, dir_;
};

// ---------------------------------------------------------------------------
// The key probe

struct Typed {
  const char* keys;      // xdotool key name
  const char* expected;  // the key's name, or "" when no key may reach the program
};

// One keystroke each. The names are the key table's.
const Typed kKeyNames[] = {
    // characters, from the layout
    {"a", "[a]"}, {"shift+a", "[A]"}, {"Z", "[Z]"}, {"1", "[1]"}, {"exclam", "[!]"}, {"question", "[?]"},
    {"slash", "[/]"}, {"backslash", "[]"}, {"bar", "[|]"}, {"asciitilde", "[~]"}, {"space", "[SPACE]"},
    {"KP_Add", "[+]"},
    // Enter, Tab, Backspace, Escape
    {"Return", "[ENTER]"}, {"KP_Enter", "[ENTER]"}, {"ctrl+Return", "[CTRL-J]"}, {"Tab", "[TAB]"},
    {"shift+Tab", "[BACKTAB]"}, {"BackSpace", "[BKSP]"}, {"ctrl+BackSpace", "[CTRL-BACKSPACE]"},
    {"Escape", "[ESCAPE]"},
    // Ctrl with letters and punctuation
    {"ctrl+a", "[00010001]"}, {"ctrl+b", "[CTRL-B]"}, {"ctrl+c", "[00010003]"}, {"ctrl+h", "[BKSP]"},
    {"ctrl+i", "[TAB]"}, {"ctrl+m", "[ENTER]"}, {"ctrl+shift+z", "[CTRL-Z]"}, {"ctrl+bracketleft", "[ESCAPE]"},
    {"ctrl+backslash", "[CTRL-]"}, {"ctrl+bracketright", "[CTRL-]]"}, {"ctrl+6", "[CTRL-^]"},
    {"ctrl+minus", "[CTRL-DASH]"}, {"ctrl+2", "[CTRL-2]"}, {"ctrl+shift+2", "[CTRL-@]"}, {"ctrl+space", "[SPACE]"},
    // Alt with letters, digits, minus and equals
    {"alt+q", "[ALT-Q]"}, {"alt+m", "[ALT-M]"}, {"alt+shift+q", "[SHIFT-ALT-Q]"}, {"alt+shift+m", "[SHIFT-ALT-M]"},
    {"alt+1", "[ALT-1]"}, {"alt+8", "[ALT-8]"}, {"alt+shift+1", "[SHIFT-ALT-1]"}, {"alt+9", "[ALT-9]"},
    {"alt+shift+9", "[SHIFT-ALT-9]"}, {"alt+0", "[ALT-0]"}, {"alt+shift+0", "[SHIFT-ALT-0]"},
    {"alt+minus", "[ALT-MINUS]"}, {"alt+shift+minus", "[ALT-UNDERSCORE]"}, {"alt+equal", "[ALT-EQUAL]"},
    {"alt+shift+equal", "[ALT-PLUS]"},
    // function keys
    {"F1", "[F1]"}, {"F10", "[F10]"}, {"shift+F1", "[SHIFT-F1]"}, {"shift+F10", "[SHIFT-F10]"},
    {"ctrl+F1", "[CTRL-F1]"}, {"ctrl+F10", "[CTRL-F10]"}, {"alt+F1", "[ALT-F1]"}, {"alt+F10", "[ALT-F10]"},
    // editing keys and arrows
    {"Home", "[HOME]"}, {"End", "[END]"}, {"Prior", "[PAGE-UP]"}, {"Next", "[PAGE-DOWN]"}, {"Insert", "[INSERT]"},
    {"Delete", "[DELETE]"}, {"Up", "[ARROW-UP]"}, {"Down", "[ARROW-DOWN]"}, {"Left", "[ARROW-LEFT]"},
    {"Right", "[ARROW-RIGHT]"}, {"shift+Home", "[SHIFT-HOME]"}, {"shift+End", "[SHIFT-END]"},
    {"shift+Prior", "[SHIFT-PAGE-UP]"}, {"shift+Next", "[SHIFT-PAGE-DOWN]"}, {"shift+Insert", "[SHIFT-INSERT]"},
    {"shift+Delete", "[SHIFT-DELETE]"}, {"shift+Up", "[SHIFT-ARROW-UP]"}, {"shift+Down", "[SHIFT-ARROW-DOWN]"},
    {"shift+Left", "[SHIFT-ARROW-LEFT]"}, {"shift+Right", "[SHIFT-ARROW-RIGHT]"}, {"ctrl+Left", "[CTRL-ARROW-LEFT]"},
    {"ctrl+Right", "[CTRL-ARROW-RIGHT]"}, {"ctrl+Home", "[CTRL-HOME]"}, {"ctrl+End", "[CTRL-END]"},
    {"ctrl+Prior", "[CTRL-PAGE-UP]"}, {"ctrl+Next", "[CTRL-PAGE-DOWN]"},
    // the keypad without Num Lock is the editing block
    {"KP_Home", "[HOME]"}, {"KP_Left", "[ARROW-LEFT]"}, {"ctrl+KP_End", "[CTRL-END]"}, {"KP_Delete", "[DELETE]"},
    // what a PC BIOS does not report, and the window's own keys
    {"ctrl+Up", ""}, {"ctrl+Delete", ""}, {"alt+Left", ""}, {"ctrl+Tab", ""}, {"alt+Return", ""},
    {"alt+bracketleft", ""}, {"F11", ""}, {"F11", ""}, {"F12", ""},
    // and the probe's end key
    {"alt+x", "[ALT-X]"},
};

TEST_F(WindowTest, EveryKeyComesOutUnderItsTableName) {
  Child probe({kProbe, "--until", kEndKey}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  std::vector<std::string> keys, expected;
  for (const Typed& t : kKeyNames) {
    keys.push_back(t.keys);
    if (*t.expected) expected.push_back(t.expected);
  }
  type(window, keys);
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
  std::vector<std::string> got = probe.lines();
  for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
    if (got[i] != expected[i]) {
      ADD_FAILURE() << "key " << i << ": " << got[i] << ", expected " << expected[i];
      break;
    }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(probe.wait(5s), 0);
}

TEST_F(WindowTest, AltWithKeypadDigitsTypesTheCharacterOfThatCode) {
  Child probe({kProbe, "--until", kEndKey}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  // Alt 2 1 0 (0xD2), Alt 6 5 ("A"), Alt 0 and Alt 2 5 6 (code 0: nothing),
  // each followed by a plain key; then the keypad with Num Lock.
  xdo({"windowfocus", "--sync", window, "keydown", "alt", "key", "KP_Down", "KP_End", "KP_Insert", "keyup", "alt",
       "key", "b", "keydown", "alt", "key", "KP_Right", "KP_Begin", "keyup", "alt", "key", "c", "keydown", "alt", "key",
       "KP_Insert", "keyup", "alt", "key", "d", "keydown", "alt", "key", "KP_Down", "KP_Begin", "KP_Right", "keyup",
       "alt", "key", "e", "KP_7", "KP_Decimal", "alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
  EXPECT_EQ(join(probe.lines()), "[WHAT] [b] [A] [c] [d] [e] [7] [.] [ALT-X]");
}

TEST_F(WindowTest, AHeldKeyRepeats) {
  Child probe({kProbe, "--until", kEndKey}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  xdo({"windowfocus", "--sync", window, "keydown", "x", "sleep", "1.5", "keyup", "x", "key", "alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
  std::vector<std::string> got = probe.lines();
  got.pop_back();
  EXPECT_GE(got.size(), 5u) << "a key held for 1.5 s: " << join(got);
  EXPECT_EQ(std::count(got.begin(), got.end(), "[x]"), static_cast<long>(got.size())) << join(got);
}

TEST_F(WindowTest, ScriptKeysComeBeforeTheKeysTypedMeanwhile) {
  // About two seconds of script; "z" is typed while it still plays.
  Child probe({kProbe, "--until", kEndKey, "--keys", "[a] wait:60 [b] wait:60 [c]"}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"z", "alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
  EXPECT_EQ(join(probe.lines()), "[a] [b] [c] [z] [ALT-X]");
}

// The window shows the screen scaled by --scale, the frame up to date once
// the program waits for a key again.
class WindowScaleTest : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowScaleTest, WindowShowsTheScreenScaledByTheWholeFactor) {
  const int scale = GetParam();
  const std::string snapshot = dir_ + "/screen.png";
  Child probe({kProbe, "--until", kEndKey, "--scale", std::to_string(scale), "--snapshot", snapshot}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  Shot shot = shoot_after(probe, window, "shift+Right", "[SHIFT-ARROW-RIGHT]");
  type(window, {"alt+x"});
  ASSERT_EQ(probe.wait(10s), 0) << probe.err();
  ASSERT_EQ(shot.width, 720 * scale);
  ASSERT_EQ(shot.height, 348 * scale);
  EXPECT_TRUE(shows_picture(shot, read_picture(snapshot), scale, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowScaleTest, ::testing::Values(1, 2));

TEST_F(WindowTest, AResizedWindowShowsTheLargestWholeScaleCentred) {
  const std::string snapshot = dir_ + "/screen.png";
  Child probe({kProbe, "--until", kEndKey, "--snapshot", snapshot}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  struct Size {
    int w, h, scale, x, y;
  };
  std::vector<Shot> shots;
  const Size sizes[] = {{1000, 600, 1, 140, 126}, {1500, 800, 2, 30, 52}, {1200, 900, 1, 240, 276}};
  xdo({"windowmove", "--sync", window, "0", "0"});  // all of it on the screen
  for (const Size& s : sizes) {
    xdo({"windowsize", "--sync", window, std::to_string(s.w), std::to_string(s.h)});
    std::this_thread::sleep_for(300ms);
    shots.push_back(shoot(window));
  }
  type(window, {"alt+x"});
  ASSERT_EQ(probe.wait(10s), 0) << probe.err();
  const Picture picture = read_picture(snapshot);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const Size& s = sizes[i];
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    ASSERT_EQ(shots[i].width, s.w);
    ASSERT_EQ(shots[i].height, s.h);
    EXPECT_TRUE(shows_picture(shots[i], picture, s.scale, s.x, s.y));
  }
}

TEST_F(WindowTest, F12SavesTheNextNumberedPictureAndNeitherF11NorF12ReachesTheProgram) {
  const std::string snapshot = dir_ + "/screen.png";
  { std::ofstream(dir_ + "/lifebench-0007.png") << "not a picture"; }
  Child probe({kProbe, "--until", kEndKey, "--snapshot", snapshot}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"b", "F12", "F11", "F11", "F12", "alt+x"});
  ASSERT_TRUE(probe.wait_for_line(kEndKey, 10s)) << "read so far: " << join(probe.lines());
  EXPECT_EQ(join(probe.lines()), "[b] [ALT-X]");
  ASSERT_EQ(probe.wait(10s), 0) << probe.err();
  const Picture screen = read_picture(snapshot);
  for (const char* name : {"lifebench-0008.png", "lifebench-0009.png"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(dir_ + "/" + name));
    EXPECT_TRUE(pictures_equal(screen, read_picture(dir_ + "/" + name)));
  }
  EXPECT_FALSE(fs::exists(dir_ + "/lifebench-0010.png"));
}

TEST_F(WindowTest, TheTextScreenDimsTheWindowAndGraphicsComeBackInTheSameWindow) {
  const std::string snapshot = dir_ + "/screen.png";
  Child probe({kProbe, "--until", kEndKey, "--snapshot", snapshot}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  Shot before = shoot_after(probe, window, "a", "[a]");

  type(window, {"ctrl+t"});
  ASSERT_TRUE(probe.wait_for_line("keyprobe: type a line", 10s)) << "read so far: " << join(probe.lines());
  type(window, {"z"});  // typed into the window while a line is read: not for the program
  std::this_thread::sleep_for(200ms);
  Shot text = shoot(window);
  probe.send("hello there\n");
  ASSERT_TRUE(probe.wait_for_line("line: hello there", 10s)) << "read so far: " << join(probe.lines());
  EXPECT_EQ(find_window(probe), window);
  Shot after = shoot_after(probe, window, "k", "[k]");
  type(window, {"alt+x"});
  ASSERT_EQ(probe.wait(10s), 0) << probe.err();
  EXPECT_EQ(join(probe.lines()), "[a] [CTRL-T] keyprobe: type a line line: hello there [k] [ALT-X]");

  // On the text screen the picture is dimmed, lit pixels grey, with a white
  // framed line across the middle.
  ASSERT_EQ(text.width, before.width);
  ASSERT_EQ(text.height, before.height);
  long white_in_middle = 0, wrong = 0;
  for (int y = 0; y < text.height; ++y)
    for (int x = 0; x < text.width; ++x) {
      const bool middle = y >= 140 * 2 && y < 208 * 2;
      if (middle) {
        white_in_middle += text.at(x, y) >= 200;
        continue;
      }
      const int was = before.at(x, y), now = text.at(x, y);
      if (was >= 128 ? (now < 24 || now > 100) : now != was) ++wrong;
    }
  EXPECT_EQ(wrong, 0) << "pixels outside the notice that are not the dimmed picture";
  EXPECT_GT(white_in_middle, 2000) << "the notice's frame and line";
  // Back in graphics the picture is the program's screen again.
  EXPECT_TRUE(shows_picture(after, read_picture(snapshot), 2, 0, 0));
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
  Child probe({kProbe, "--until", kEndKey}, dir_);
  std::string window = find_window(probe);
  ASSERT_FALSE(window.empty());
  type(window, {"a"});
  ASSERT_TRUE(probe.wait_for_line("[a]", 10s));
  std::string why;
  ASSERT_TRUE(close_window(std::stoul(window), &why)) << why;
  EXPECT_EQ(probe.wait(10s), 0) << probe.err();
  EXPECT_EQ(join(probe.lines()), "[a]");
}

// ---------------------------------------------------------------------------
// The program in its window

const std::string kProgram = LIFEBENCH_BINARY;

// The cursor's 2 x 2 interior in cell (c, r), the pixels that blink.
bool in_cursor(int c, int r, int x, int y) {
  return (x == 17 + 5 * c || x == 18 + 5 * c) && (y == 36 + 5 * r || y == 37 + 5 * r);
}

// The number of live cells that a picture of the world shows.
int live_cells(const Picture& p) {
  int n = 0;
  for (int r = 0; r < 60; ++r)
    for (int c = 0; c < 136; ++c) n += p.at(16 + 5 * c, 35 + 5 * r) != 0;
  return n;
}

// A window picture at scale 2 brought back to the screen's size, pixel by
// pixel (lit when the top-left one of its 2 x 2 is at least half grey).
Picture unscaled(const Shot& shot) {
  Picture p;
  p.width = shot.width / 2;
  p.height = shot.height / 2;
  p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.pixels[static_cast<std::size_t>(y) * p.width + x] = shot.at(2 * x, 2 * y) >= 128;
  return p;
}

// CPU time (user and system) the process has used so far, in seconds.
double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::stringstream fields(stat.substr(stat.rfind(')') + 2));  // from field 3, the state
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::stol(field);
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class ProgramWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_FALSE(kProgram.empty()) << "this build has no lifebench program";
  }
  // The picture a headless run of `script` leaves.
  Picture headless(const std::string& script) {
    const std::string snapshot = dir_ + "/headless.png";
    Ran r = run({kProgram, "--headless", "--clock", "1000", "--snapshot", snapshot, "--keys", script});
    EXPECT_EQ(r.status, 0) << r.err;
    return read_picture(snapshot);
  }
};

// The keys of one session, as xdotool types them into the window and as the
// key script gives them to a headless run (each followed by idle polls, as
// the window's program waits between keys typed 150 ms apart).
struct SessionKey {
  const char* typed;
  const char* script;
};
const SessionKey kSeedAndMove[] = {
    {"p", "[p]"},  // Pause: the menus close
    {"slash", "[/]"}, {"Right", "[ARROW-RIGHT]"}, {"Right", "[ARROW-RIGHT]"}, {"Right", "[ARROW-RIGHT]"},
    {"Right", "[ARROW-RIGHT]"}, {"Right", "[ARROW-RIGHT]"}, {"Right", "[ARROW-RIGHT]"},
    {"Return", "[ENTER]"},  // Seed the cell plane
    {"shift+Right", "[SHIFT-ARROW-RIGHT]"}, {"shift+Right", "[SHIFT-ARROW-RIGHT]"},
    {"shift+Right", "[SHIFT-ARROW-RIGHT]"}, {"shift+Down", "[SHIFT-ARROW-DOWN]"}, {"shift+Down", "[SHIFT-ARROW-DOWN]"},
    {"slash", "[/]"}, {"s", "[s]"},  // Step
};

// The session's keys as a key script, each followed by `after_each`.
std::string session_script(std::span<const SessionKey> keys, const std::string& after_each) {
  std::string script;
  for (const SessionKey& k : keys) script += std::string(k.script) + " " + after_each;
  return script;
}

// The xdotool arguments that type the session's keys into `window`,
// `delay_ms` apart.
std::vector<std::string> session_typing(std::span<const SessionKey> keys, const std::string& window, int delay_ms) {
  std::vector<std::string> typed = {"windowfocus", "--sync", window, "key", "--delay", std::to_string(delay_ms)};
  for (const SessionKey& k : keys) typed.push_back(k.typed);
  return typed;
}

TEST_F(ProgramWindowTest, TheWindowShowsWhatTheHeadlessRunShowsAndTheWorldRuns) {
  const std::string script = session_script(kSeedAndMove, "wait:5 ");
  Child program({kProgram, "--clock", "1000"}, dir_);
  std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::this_thread::sleep_for(300ms);
  const Shot at_start = shoot(window);
  xdo(session_typing(kSeedAndMove, window, 150));
  std::this_thread::sleep_for(300ms);
  const Shot paused = shoot(window);
  // The cursor blinks at (3, 2) now: lit in some of these pictures, and
  // never at (0, 0), where it started.
  bool lit_at_3_2 = false, lit_at_0_0 = false;
  for (int i = 0; i < 8; ++i) {
    const Picture p = unscaled(shoot(window));
    lit_at_3_2 = lit_at_3_2 || (p.at(17 + 15, 36 + 10) && p.at(18 + 15, 37 + 10));
    lit_at_0_0 = lit_at_0_0 || p.at(17, 36) || p.at(18, 37);
    std::this_thread::sleep_for(150ms);
  }
  // Run: the world changes from picture to picture.
  type(window, {"slash", "r"});
  std::this_thread::sleep_for(300ms);
  const Picture running1 = unscaled(shoot(window));
  std::this_thread::sleep_for(300ms);
  const Picture running2 = unscaled(shoot(window));
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();

  ASSERT_EQ(at_start.width, 1440);
  ASSERT_EQ(at_start.height, 696);
  const Picture menus = headless("");
  EXPECT_TRUE(shows_picture(at_start, menus, 2, 0, 0, [](int x, int y) { return in_cursor(0, 0, x, y); }))
      << "the program opens in the menus";
  const Picture seeded = headless(script);
  EXPECT_GT(live_cells(seeded), 2000) << "the world is seeded";
  EXPECT_TRUE(shows_picture(paused, seeded, 2, 0, 0, [](int x, int y) { return in_cursor(3, 2, x, y); }));
  EXPECT_TRUE(lit_at_3_2) << "Shift+arrows moved the cursor to (3, 2)";
  EXPECT_FALSE(lit_at_0_0);
  EXPECT_FALSE(pictures_equal(running1, running2)) << "the world runs";
}

TEST_F(ProgramWindowTest, ClosingTheWindowIsTheExitCommand) {
  Child program({kProgram}, dir_);
  std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::string why;
  ASSERT_TRUE(close_window(std::stoul(window), &why)) << why;
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST_F(ProgramWindowTest, WaitingInTheMenusUsesAlmostNoProcessor) {
  Child program({kProgram}, dir_);
  std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  std::this_thread::sleep_for(1s);
  const double before = cpu_seconds(program.pid());
  std::this_thread::sleep_for(5s);
  const double used = cpu_seconds(program.pid()) - before;
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
  EXPECT_LT(used / 5.0, 0.05) << used << " s of processor time in 5 s in the menus";
  RecordProperty("menu_cpu_percent", std::to_string(used / 5.0 * 100.0));
}

// A menu set-up made through the Utilities menu: F9 bound to assigning
// hotkeys, and through it F8 to "Make menu vertical", F7 to "Change
// background color" and F6 to "to the Right"; then F8 on the top-level menu
// (a column), "Make menu entry invisible" chosen (that entry hidden), three
// F7 on Menus in Utilities (its backdrop style 6), and Menus opened and
// moved 180 pixels right, clear of the column.
std::vector<SessionKey> menu_setup_keys() {
  std::vector<SessionKey> keys = {
      {"u", "[U]"}, {"k", "[K]"}, {"h", "[H]"}, {"F9", "[F9]"}, {"space", "[SPACE]"},
      {"slash", "[/]"}, {"u", "[U]"}, {"m", "[M]"}, {"Down", "[ARROW-DOWN]"}, {"Down", "[ARROW-DOWN]"},
      {"Down", "[ARROW-DOWN]"}, {"F9", "[F9]"}, {"F8", "[F8]"}, {"space", "[SPACE]"},
      {"Up", "[ARROW-UP]"}, {"Up", "[ARROW-UP]"}, {"F9", "[F9]"}, {"F7", "[F7]"}, {"space", "[SPACE]"},
      {"m", "[M]"}, {"Down", "[ARROW-DOWN]"}, {"F9", "[F9]"}, {"F6", "[F6]"}, {"space", "[SPACE]"},
      {"alt+x", "[ALT-X]"},
      {"slash", "[/]"}, {"F8", "[F8]"}, {"Escape", "[ESCAPE]"},
      {"slash", "[/]"}, {"u", "[U]"}, {"m", "[M]"}, {"i", "[I]"},
      {"slash", "[/]"}, {"u", "[U]"}, {"Down", "[ARROW-DOWN]"}, {"Down", "[ARROW-DOWN]"},
      {"F7", "[F7]"}, {"F7", "[F7]"}, {"F7", "[F7]"}, {"Return", "[ENTER]"},
  };
  for (int i = 0; i < 180; ++i) keys.push_back({"F6", "[F6]"});
  return keys;
}

TEST_F(ProgramWindowTest, AMenuSetUpMadeThroughTheUtilitiesMenuIsWhatTheWindowShows) {
  const std::vector<SessionKey> keys = menu_setup_keys();
  Child program({kProgram, "--clock", "1000"}, dir_);
  std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  const Picture setup = headless(session_script(keys, "") + "wait:3");
  Picture reference;
  std::string error;
  ASSERT_TRUE(read_png(std::string(LIFEBENCH_TEST_DATA) + "/expected/menu_setup.png", &reference, &error)) << error;
  EXPECT_TRUE(pictures_equal(reference, setup)) << "headless picture: " << dir_ << "/headless.png";

  xdo(session_typing(keys, window, 30));
  // The program may still be catching up with the keys: look again for a
  // while before judging.
  const Exempt cursor = [](int x, int y) { return in_cursor(0, 0, x, y); };
  ::testing::AssertionResult shown = ::testing::AssertionFailure();
  const auto end = std::chrono::steady_clock::now() + 10s;
  do {
    std::this_thread::sleep_for(300ms);
    shown = shows_picture(shoot(window), setup, 2, 0, 0, cursor);
  } while (!shown && std::chrono::steady_clock::now() < end);
  EXPECT_TRUE(shown);
  type(window, {"alt+x", "alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST(WindowHostWithoutDisplay, StartSaysWhyOnOneLineAndTheProgramStopsWithFail) {
  Child::Env env{{}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}};
  Child probe({kProbe}, "", env);
  probe.close_input();
  ASSERT_EQ(probe.wait(10s), 1);
  const std::string err = probe.err();
  const std::size_t eol = err.find('\n');
  ASSERT_NE(eol, std::string::npos) << err;
  EXPECT_NE(err.substr(0, eol).find("--headless"), std::string::npos) << err;
  EXPECT_EQ(err.substr(eol + 1), "fail -2");
  EXPECT_EQ(probe.out(), "");
}

}  // namespace
}  // namespace lifebench::testing
