// The window host under a virtual X server (Xvfb), for tests: one X server
// per test program, started on first use; child processes with their
// standard input and output on pipes; pictures of a window taken with
// ImageMagick's import; keys typed into it and the mouse moved over it with
// xdotool; the X clipboard offered and read with xclip; and WindowTest, the
// fixture of tests that need them (skipped when Xvfb cannot start).
#pragma once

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
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "capture/png.h"
#include "support/picture_check.h"
#include "support/process.h"
#include "support/x_events.h"

namespace lifebench::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

inline const std::string kProbe = std::string(LIFEBENCH_TOOLS_DIR) + "/keyprobe";
inline constexpr const char* kEndKey = "[ALT-X]";  // the probe's end key in these tests

inline std::string find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    fs::path p = fs::path(dir) / name;
    if (!dir.empty() && access(p.c_str(), X_OK) == 0) return p.string();
  }
  return "";
}

inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  std::string line;
  while (std::getline(s, line)) lines.push_back(line);
  return lines;
}

inline std::string join(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += (out.empty() ? "" : " ") + s;
  return out;
}

// A child process with its standard input and output on pipes and its
// standard error in a file, started by spawn() (its signals at their
// default actions).
// Killed when dropped while still running.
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
    SpawnOptions options;
    options.in = in[0];
    options.out = out[1];
    options.err = err_fd;
    options.close_fds = {in[1], out[0]};
    options.cwd = cwd;
    options.set_env = env.set;
    options.unset_env = env.unset;
    pid_ = spawn(argv, options);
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

inline Ran run(const std::vector<std::string>& argv, Millis timeout = 20s) {
  Child c(argv);
  c.close_input();
  int status = c.wait(timeout);
  return {status, c.out(), c.err()};
}

// A virtual X server with no window manager, ended when dropped.
struct XServer {
  pid_t pid = -1;
  std::string display;  // ":N"
  std::string problem;  // why it could not start
  XServer() = default;
  XServer(XServer&& other) noexcept
      : pid(std::exchange(other.pid, -1)), display(std::move(other.display)), problem(std::move(other.problem)) {}
  XServer& operator=(XServer&&) = delete;
  ~XServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Starts an X server whose screen is `size` ("1600x1000"), 24 bits deep.
inline XServer start_x_server(const std::string& size) {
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
  SpawnOptions options;
  options.out = options.err = open("/dev/null", O_WRONLY);
  options.close_fds = {fds[0]};
  s.pid = spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"},
                options);
  if (options.out >= 0) close(options.out);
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
  return s;
}

// One virtual X server for this test program, started on first use; it is
// the DISPLAY from then on.
inline XServer& x_server() {
  static XServer x = [] {
    XServer s = start_x_server("1600x1000");
    if (s.problem.empty()) {
      setenv("DISPLAY", s.display.c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
    }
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

inline bool parse_pgm(const std::string& data, Shot* shot) {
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
inline ::testing::AssertionResult shows_picture(const Shot& shot, const Picture& picture, int scale, int ox, int oy,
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

// The cursor's 2 x 2 interior in cell (c, r), the pixels that blink.
inline bool in_cursor(int c, int r, int x, int y) {
  return (x == 17 + 5 * c || x == 18 + 5 * c) && (y == 36 + 5 * r || y == 37 + 5 * r);
}

// A window picture of the graphics screen at scale 2 (two dark rows above
// it) brought back to the screen's size, pixel by pixel (lit when the
// top-left one of its 2 x 2 is at least half grey).
inline Picture unscaled_graphics(const Shot& shot) {
  Picture p;
  p.width = shot.width / 2;
  p.height = 348;
  p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.pixels[static_cast<std::size_t>(y) * p.width + x] = shot.at(2 * x, 2 + 2 * y) >= 128;
  return p;
}

// Tells the window's client that the user closed it, as a window manager
// does (a WM_DELETE_WINDOW client message), through Xlib loaded at run time.

inline bool close_window(unsigned long window, std::string& why) {
  void* xlib = dlopen("libX11.so.6", RTLD_NOW);
  if (!xlib) {
    why = "cannot load libX11.so.6";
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
  if (!ok) why = "cannot send WM_DELETE_WINDOW";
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
    xclip_ = find_program("xclip");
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
      Ran r = run({xdotool_, "search", "--onlyvisible", "--name", "^lifebench( - .*)?$"});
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

  std::string title(const std::string& window) {
    Ran r = run({xdotool_, "getwindowname", window});
    return r.out.empty() ? "" : r.out.substr(0, r.out.size() - 1);
  }
  // Waits until the title satisfies `ok` (at most `timeout`); answers the
  // title last read.
  std::string wait_for_title(const std::string& window, const std::function<bool(const std::string&)>& ok,
                             Millis timeout = 10s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    std::string t = title(window);
    while (!ok(t) && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(50ms);
      t = title(window);
    }
    return t;
  }
  std::string wait_for_title(const std::string& window, const std::string& expected, Millis timeout = 10s) {
    return wait_for_title(window, [&](const std::string& t) { return t == expected; }, timeout);
  }

  // The xdotool arguments that move the pointer over the window point
  // showing screen pixel (x, y) at scale 2 (two dark rows above the
  // screen); points outside the screen lie beyond the window's edges.
  std::vector<std::string> pointer_to(const std::string& window, int x, int y) {
    return {"mousemove", "--sync", "--window", window, std::to_string(2 * x + 1), std::to_string(2 + 2 * y + 1)};
  }

  // Presses `button` (1 left, 3 right) at the first screen pixel of
  // `path`, moves through the others with it held and lets go at the
  // last, with `held_key` ("shift") held throughout when not empty.
  void drag(const std::string& window, int button, const std::vector<std::pair<int, int>>& path,
            const std::string& held_key = "") {
    std::vector<std::string> args = {"windowfocus", "--sync", window};
    if (!held_key.empty()) args.insert(args.end(), {"keydown", held_key});
    for (std::size_t i = 0; i < path.size(); ++i) {
      const std::vector<std::string> to = pointer_to(window, path[i].first, path[i].second);
      args.insert(args.end(), to.begin(), to.end());
      if (i == 0) args.insert(args.end(), {"mousedown", std::to_string(button)});
      args.insert(args.end(), {"sleep", "0.03"});
    }
    args.insert(args.end(), {"mouseup", std::to_string(button)});
    if (!held_key.empty()) args.insert(args.end(), {"keyup", held_key});
    xdo(args);
  }

  // Puts `text` on the X clipboard (the CLIPBOARD selection), held by an
  // xclip process until the next offer, a program taking the clipboard,
  // or the end of the test; the empty optional leaves no owner at all.
  void offer_clipboard(const std::optional<std::string>& text) {
    clipboard_owner_.reset();
    ASSERT_FALSE(xclip_.empty()) << "the clipboard tests need xclip (Debian package xclip)";
    const std::string held = text.value_or("lifebench test: none");
    clipboard_owner_ = std::make_unique<Child>(std::vector<std::string>{xclip_, "-selection", "clipboard", "-i", "-quiet"});
    clipboard_owner_->send(held);
    clipboard_owner_->close_input();
    // Owned once xclip answers with the text itself.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (clipboard() != held && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(50ms);
    ASSERT_EQ(clipboard(), held) << "xclip did not take the clipboard";
    // An owner that is gone leaves the selection without one.
    if (!text) clipboard_owner_.reset();
  }
  // The X clipboard's text now, as xclip reads it ("" when it holds none).
  std::string clipboard() {
    if (xclip_.empty()) return "";
    Ran r = run({xclip_, "-o", "-selection", "clipboard"}, 10s);
    return r.status == 0 ? r.out : "";
  }

  Picture read_picture(const std::string& path) {
    Picture p;
    std::string error;
    EXPECT_TRUE(read_png(path, &p, error)) << error;
    return p;
  }

  std::string xdotool_, import_, xclip_, dir_;
  std::unique_ptr<Child> clipboard_owner_;
};

}  // namespace lifebench::testing
