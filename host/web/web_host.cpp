#include "host/web/web_host.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/common/dom_keyboard.h"
#include "host/common/notice.h"
#include "host/common/population_history.h"
#include "host/common/presenter.h"
#include "host/common/program_requests.h"
#include "host/common/script_in_front.h"
#include "host/common/text_screen.h"
#include "host/web/web_png.h"
#include "platform/action_keys.h"
#include "platform/keyboard.h"
#include "platform/population_log.h"
#include "platform/program_link.h"
#include "platform/run_speed.h"
#include "platform/screen.h"

// The page's side (host/web/page.js): Module.lb.
EM_JS(void, page_show, (const std::uint8_t* bits, int y0, int y1), { Module.lb.show(HEAPU8, bits, y0, y1); });
EM_JS(void, page_title, (const char* title), { Module.lb.title(UTF8ToString(title)); });
// The downloads' names, chosen by the page, come back in `name` (`size` bytes).
EM_JS(void, page_download_png, (const std::uint8_t* bits, int height, char* name, int size), {
  stringToUTF8(Module.lb.downloadPng(HEAPU8, bits, height), name, size);
});
EM_JS(void, page_gif_start, (char* name, int size), { stringToUTF8(Module.lb.gifStart(), name, size); });
EM_JS(void, page_gif_frame, (const std::uint8_t* bits, int height, double ms), { Module.lb.gifFrame(HEAPU8, bits, height, ms); });
EM_JS(int, page_gif_stop, (double ms), { return Module.lb.gifStop(ms) ? 1 : 0; });
EM_JS(void, page_status, (const char* line, const char* notice, int speed), {
  Module.lb.status(UTF8ToString(line), UTF8ToString(notice), speed);
});
EM_JS(void, page_graph, (const double* graph, int count), { Module.lb.graph(HEAPF64, graph, count); });
EM_JS(void, page_download_text, (const char* text, const char* name), {
  Module.lb.downloadText(UTF8ToString(text), UTF8ToString(name));
});
EM_JS(void, page_rule_answer, (const char* answer), { Module.lb.ruleAnswer(UTF8ToString(answer)); });
EM_JS(void, page_speed_step, (int speed, const char* label), { Module.lb.speedStep(speed, UTF8ToString(label)); });
EM_JS(void, page_finished, (int status), { Module.lb.finished(status); });
EM_JS(void, page_copy, (const char* text), { Module.lb.copy(UTF8ToString(text)); });
EM_ASYNC_JS(void, page_wait, (int ms), { await Module.lb.wait(ms); });

namespace lifebench {
namespace {

using Clock = PaceClock;

// A title set costs the browser several milliseconds of its own (headless
// Chromium: 3 % of a core at four a second), so the page's is brought up
// to date less often than the window's.
constexpr std::chrono::milliseconds kTitlePeriod{1000};
// The page gets the browser back at least this often.
constexpr std::chrono::milliseconds kLongestBusy{50};
// While the screen stands still, polls are served this many at a time, the
// page waking once for them all: 60 polls a second on the whole, a key still
// ends the wait at once, and a change on the screen is still shown at its
// poll's time, so the page costs less and nothing shows it.
constexpr int kIdleBatch = 30;
// The canvas: the text screen's height, the graphics screen one row down.
constexpr int kCanvasRows = kTextScreenHeight;
constexpr int kGraphicsTop = (kCanvasRows - kScreenHeight) / 2;

double milliseconds(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

class WebHost;
// The host the page's events go to.
WebHost* the_host = nullptr;

// The run's populations, for the page's graph and its CSV.
PopulationHistory population_history;
void keep_population(std::uint64_t generation, int population) { population_history.add(generation, population); }
// A download's name as the page chose it.
constexpr int kNameSize = 64;
// The page's population graph is this many pixels wide (host/web/page.js).
constexpr int kGraphColumns = 220;

class WebHost : public Host, private Display, private FrameRecorder {
 public:
  explicit WebHost(WebOptions options)
      : keys_(std::move(options.script), page_save_screen),
        keyboard_([this](Keystroke k) { type(k); }, [this](Action a) { ask(a); }),
        screen_(*this, *this, PresenterOptions{kTitlePeriod, {}}) {
    the_host = this;
    // Emscripten starts with a umask of 0777, which would leave every file
    // the program writes unreadable once the page restores it from the
    // browser's storage; the usual one of a shell instead.
    ::umask(022);
    // The run speed's steps, for the page's control.
    for (const int speed : kSpeedSteps) page_speed_step(speed, speed_text(speed).c_str());
    population_history.clear();
    add_population_observer(keep_population);
  }
  ~WebHost() override {
    if (the_host == this) the_host = nullptr;
  }

  void poll() override;
  int graphics_start() override {
    screen_.graphics_on();
    return kGraphicsDriver;
  }
  void graphics_stop() override { screen_.graphics_off(); }
  void text_write(std::string_view text) override { screen_.text_write(text); }
  void text_clear() override { screen_.text_clear(); }
  bool text_read_line(std::string& line, std::size_t max) override {
    return screen_.read_line(line, max, [this] { serve_text_screen(); });
  }
  // No interpreter to start in a browser.
  int run_command(const std::string& /*line*/) override { return -1; }
  std::optional<std::string> clipboard_text() override { return clipboard_; }
  bool set_clipboard_text(const std::string& text) override;
  std::string shown_folder(const std::string& path) const override;
  bool prompt_lists_working_folder() const override { return true; }
  void finish(int status) override;

  void key_down(const DomKeyEvent& key);
  void key_up(const DomKeyEvent& key) { keyboard_.key_up(key); }
  void focus_lost() { keyboard_.focus_lost(); }
  void click(int x, int canvas_y);
  // A pointer event at canvas pixel (x, canvas_y); a press off the
  // graphics screen starts nothing.
  void pointer(PointerEvent::Kind kind, int x, int canvas_y, bool marking);
  // Text pasted into the page: the clipboard, and the paste action, at the
  // next poll.
  void pasted(std::string text);
  void ask(Action action);
  // The page's run controls: a rule typed in its box (answered through
  // page_rule_answer) and a speed chosen, handed over at the next poll.
  void ask_rule(std::string typed);
  void ask_speed(int speed);
  // A pattern file added to the working folder (dropped or chosen).
  void open(std::string path) {
    requests_.open(std::move(path));
    woken_ = true;
  }

 private:
  void type(Keystroke k);
  // Waits up to `until`, or until a key arrives.
  void wait_until(Clock::time_point until);
  void serve_text_screen();
  void save_picture_of_screen();
  void toggle_recording();

  // The presenter's display: the canvas. Drawing that left the pixels as
  // they were (the menus' cursor is drawn again at every poll) is no change,
  // so that an unchanged screen never wakes the page.
  bool is_open() const override { return true; }
  bool shows(const std::uint8_t* bits, int height) const override;
  void show(const std::uint8_t* bits, int height, bool whole) override;
  void set_title(const std::string& title) override { page_title(title.c_str()); }
  void set_status(const StatusView& status) override;
  // Hands the page the population graph (host/common/population_history.h).
  void show_graph();
  void wait(Clock::time_point until, int /*fd*/) override { wait_until(until); }
  // The presenter's recorder: the page's GIF of Shift-F12.
  bool recording() const override { return recording_; }
  void frame(Clock::time_point now) override { page_gif_frame(framebuffer(), kScreenHeight, milliseconds(now)); }

  // The page's working folder: where the program starts (host/web/page.js).
  std::string work_ = std::filesystem::current_path().string();
  ScriptInFront keys_;
  ProgramRequests requests_;
  DomKeyboard keyboard_;
  bool pointer_held_ = false;  // a press on the graphics screen, not yet released
  std::optional<std::string> clipboard_;
  bool recording_ = false;
  std::string recording_name_;  // the page's name for the recording
  std::uint64_t graphed_ = ~std::uint64_t{0};  // the history's version the page's graph shows
  std::vector<double> graph_;
  Presenter screen_;
  bool finished_ = false;

  // What the canvas shows, kCanvasRows rows packed as the framebuffer.
  std::vector<std::uint8_t> shown_ = std::vector<std::uint8_t>(std::size_t{kCanvasRows} * kScreenStride);
  std::vector<std::uint8_t> next_ = shown_;
  int credit_ = 0;       // polls of this batch still to serve without waiting
  bool woken_ = false;   // a key or click came from the page since the last poll
  Clock::time_point last_empty_poll_{};
  Clock::time_point last_yield_ = Clock::now();
};

void WebHost::finish(int status) {
  if (finished_) return;
  finished_ = true;
  if (recording_) toggle_recording();
  page_finished(status);
}

void WebHost::type(Keystroke k) {
  woken_ = true;
  keys_.type(k);
}

void WebHost::key_down(const DomKeyEvent& key) {
  switch (keyboard_.key_down(key)) {
    case HostKey::Picture: save_picture_of_screen(); break;
    case HostKey::Record: toggle_recording(); break;
    case HostKey::FullScreen:  // the browser's
    case HostKey::None: break;
  }
}

void WebHost::click(int x, int canvas_y) {
  const int y = canvas_y - kGraphicsTop;
  if (!screen_.text_mode() && x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) {
    requests_.click(x, y);
    woken_ = true;
  }
}

void WebHost::pointer(PointerEvent::Kind kind, int x, int canvas_y, bool marking) {
  const int y = canvas_y - kGraphicsTop;
  if (kind == PointerEvent::Kind::press) {
    if (pointer_held_ || screen_.text_mode() || x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
    pointer_held_ = true;
  } else if (!pointer_held_) {
    return;
  } else if (kind == PointerEvent::Kind::release) {
    pointer_held_ = false;
  }
  requests_.pointer({kind, x, y, marking});
  woken_ = true;
}

void WebHost::pasted(std::string text) {
  requests_.paste(std::move(text), [this](std::string pasted) {
    if (pasted.empty()) clipboard_.reset();
    else clipboard_ = std::move(pasted);
  });
  woken_ = true;
}

void WebHost::ask(Action action) {
  requests_.action(action);
  woken_ = true;
}

void WebHost::ask_rule(std::string typed) {
  requests_.rule(std::move(typed), [](const std::string& answer) { page_rule_answer(answer.c_str()); });
  woken_ = true;
}

void WebHost::ask_speed(int speed) {
  requests_.speed(speed);
  woken_ = true;
}

bool WebHost::set_clipboard_text(const std::string& text) {
  clipboard_ = text;
  page_copy(text.c_str());
  return true;
}

void WebHost::wait_until(Clock::time_point until) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
  page_wait(static_cast<int>(std::max<decltype(ms)>(ms, 0)));
  last_yield_ = Clock::now();
}

void WebHost::poll() {
  keys_.poll();
  requests_.deliver();
  Clock::time_point now = Clock::now();
  screen_.update_title(now);
  if (woken_) {
    // A key or click from the page: polls served ahead come back to now.
    woken_ = false;
    credit_ = 0;
    last_empty_poll_ = std::min(last_empty_poll_, now);
  }
  if (kbd_waiting()) {
    credit_ = 0;
    screen_.present_if_due(now);
    if (now - last_yield_ >= kLongestBusy) wait_until(now);
    return;
  }
  const std::chrono::nanoseconds period = poll_period();
  if (period.count() == 0) {
    screen_.present_if_due(now);
    if (now - last_yield_ >= kLongestBusy) wait_until(now);
    return;
  }
  const bool changed = screen_.frame_stale(now);
  if (changed) credit_ = 0;
  if (credit_ > 0) {
    // Served ahead of its time: the screen stands still, so that shows
    // nowhere, and whatever the program draws next is still shown at the
    // time of the poll it follows (below).
    --credit_;
    last_empty_poll_ += period;
    if (now - last_yield_ >= kLongestBusy) wait_until(now);
    return;
  }
  // What the program drew since the last empty poll belongs to that poll's
  // time, which may lie ahead.
  const Clock::time_point drawn_at = last_empty_poll_;
  const Clock::time_point deadline = last_empty_poll_ + period;
  for (;;) {
    now = Clock::now();
    if (now >= drawn_at && screen_.present_if_due(now)) now = Clock::now();
    if (kbd_waiting() || woken_ || now >= deadline) break;
    // A frame due well before the deadline is shown at its time; one due
    // about then waits for it, so that a wait is one wake-up.
    Clock::time_point wake = deadline;
    const Clock::time_point frame_at = std::max(drawn_at, screen_.next_present());
    if (screen_.frame_stale(now) && frame_at + kFramePeriod < deadline) wake = frame_at;
    if (screen_.text_mode()) wake = std::min(wake, next_blink(now));
    wait_until(wake);
  }
  now = Clock::now();
  if (now - last_yield_ >= kLongestBusy) wait_until(now);
  // The next period follows on from this one, so that waking late now and
  // then does not slow the pace; a poll that came early (a key) or far too
  // late starts afresh.
  last_empty_poll_ = now >= deadline && now - deadline < period ? deadline : now;
  // Once the screen stood still through a whole poll, the next ones are
  // served at once, the page waking again only when their time is up.
  if (!changed && !screen_.text_mode() && !kbd_waiting() && !woken_) credit_ = kIdleBatch - 1;
}

void WebHost::serve_text_screen() {
  keys_.poll();
  requests_.deliver();
  screen_.text_screen_turn(-1);
}

std::string WebHost::shown_folder(const std::string& path) const {
  // The side panel's name for it, not the browser storage's path.
  static const std::string kName = "working folder";
  if (path != work_ && !path.starts_with(work_ + "/")) return path;
  const std::string below = path.substr(work_.size());
  return below == "/" ? kName : kName + below;
}

void WebHost::save_picture_of_screen() {
  int height = 0;
  const std::uint8_t* bits = screen_.picture(height);
  char name[kNameSize] = {};
  page_download_png(bits, height, name, kNameSize);
  screen_.notice(saved_notice(name));
}

void WebHost::toggle_recording() {
  const Clock::time_point now = Clock::now();
  if (recording_) {
    recording_ = false;
    if (page_gif_stop(milliseconds(now))) screen_.notice(saved_notice(recording_name_));
    return;
  }
  recording_ = true;
  char name[kNameSize] = {};
  page_gif_start(name, kNameSize);
  recording_name_ = name;
  screen_.recording_started(now);
  screen_.notice(recording_notice(recording_name_));
}

void WebHost::set_status(const StatusView& status) {
  page_status(status_line(status.items).c_str(), status.notice.c_str(), run_speed());
  if (population_history.version() != graphed_) show_graph();
}

void WebHost::show_graph() {
  graphed_ = population_history.version();
  // The first and last generation, the lowest and highest population, then
  // each column's lowest and highest.
  const PopulationColumns graph = population_history.columns(kGraphColumns);
  graph_.assign({static_cast<double>(graph.first), static_cast<double>(graph.last), static_cast<double>(graph.least),
                 static_cast<double>(graph.most)});
  for (std::size_t i = 0; i < graph.low.size(); ++i) {
    graph_.push_back(graph.low[i]);
    graph_.push_back(graph.high[i]);
  }
  page_graph(graph_.data(), static_cast<int>(graph.low.size()));
}

bool WebHost::shows(const std::uint8_t* bits, int height) const {
  const int top = (kCanvasRows - height) / 2;
  return std::memcmp(bits, shown_.data() + std::size_t(top) * kScreenStride, std::size_t(height) * kScreenStride) == 0;
}

void WebHost::show(const std::uint8_t* bits, int height, bool whole) {
  // The graphics screen one dark row below the canvas's top.
  std::fill(next_.begin(), next_.end(), std::uint8_t{0});
  const int top = (kCanvasRows - height) / 2;
  std::memcpy(next_.data() + std::size_t(top) * kScreenStride, bits, std::size_t(height) * kScreenStride);
  // Only the rows that differ from what the canvas shows are drawn.
  int y0 = 0, y1 = kCanvasRows;
  if (!whole) {
    auto row = [](const std::vector<std::uint8_t>& v, int y) { return v.data() + std::size_t(y) * kScreenStride; };
    while (y0 < y1 && std::memcmp(row(next_, y0), row(shown_, y0), kScreenStride) == 0) ++y0;
    while (y1 > y0 && std::memcmp(row(next_, y1 - 1), row(shown_, y1 - 1), kScreenStride) == 0) --y1;
  }
  if (y0 == y1) return;  // drawing that changed nothing
  shown_.swap(next_);
  // The page turns the packed rows into the canvas's pixels (host/web/screen.js).
  page_show(shown_.data(), y0, y1);
}

}  // namespace

std::unique_ptr<Host> make_web_host(WebOptions options) {
  return std::make_unique<WebHost>(std::move(options));
}

}  // namespace lifebench

// Called by the page's event handlers (host/web/page.js).
namespace {
constexpr int kShift = 1, kCtrl = 2, kAlt = 4, kAltGraph = 8, kRepeat = 16;

lifebench::DomKeyEvent dom_event(const char* code, int key, int flags) {
  lifebench::DomKeyEvent e;
  e.code = code;
  e.key = static_cast<char32_t>(key);
  e.shift = flags & kShift;
  e.ctrl = flags & kCtrl;
  e.alt = flags & kAlt;
  e.altgraph = flags & kAltGraph;
  e.repeat = flags & kRepeat;
  return e;
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void lb_key_down(const char* code, int key, int flags) {
  if (lifebench::the_host) lifebench::the_host->key_down(dom_event(code, key, flags));
}
EMSCRIPTEN_KEEPALIVE void lb_key_up(const char* code, int key, int flags) {
  if (lifebench::the_host) lifebench::the_host->key_up(dom_event(code, key, flags));
}
EMSCRIPTEN_KEEPALIVE void lb_focus_lost() {
  if (lifebench::the_host) lifebench::the_host->focus_lost();
}
EMSCRIPTEN_KEEPALIVE void lb_click(int x, int y) {
  if (lifebench::the_host) lifebench::the_host->click(x, y);
}
// kind: 0 press, 1 move, 2 release.
EMSCRIPTEN_KEEPALIVE void lb_pointer(int kind, int x, int y, int marking) {
  using Kind = lifebench::PointerEvent::Kind;
  if (lifebench::the_host && kind >= 0 && kind <= 2)
    lifebench::the_host->pointer(static_cast<Kind>(kind), x, y, marking != 0);
}
EMSCRIPTEN_KEEPALIVE void lb_paste(const char* text) {
  if (lifebench::the_host) lifebench::the_host->pasted(text);
}
// An action by its name ("rotate-left"); unknown names are nothing.
EMSCRIPTEN_KEEPALIVE void lb_action(const char* name) {
  const std::optional<lifebench::Action> action = lifebench::action_named(name);
  if (lifebench::the_host && action) lifebench::the_host->ask(*action);
}
EMSCRIPTEN_KEEPALIVE void lb_open(const char* path) {
  if (lifebench::the_host) lifebench::the_host->open(path);
}
// The key list in UTF-8 (the program's is Latin-1), or null when there is
// none; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* lb_key_list() {
  static std::string utf8;
  const std::string text = lifebench::key_list();
  if (text.empty()) return nullptr;
  utf8.clear();
  for (unsigned char c : text) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | c >> 6);
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8.c_str();
}
// The world (or the marked block) as RLE for the page's links; "" before
// the program installed its source. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* lb_pattern_text() {
  static std::string text;
  text = lifebench::pattern_text().value_or("");
  return text.c_str();
}
// The table of actions as JSON (platform/action_keys.h), for the page's
// buttons and keys; valid for the program's life.
EMSCRIPTEN_KEEPALIVE const char* lb_action_table() {
  static const std::string table = lifebench::action_table_json();
  return table.c_str();
}
// The run speed now (platform/run_speed.h), for the page's links.
EMSCRIPTEN_KEEPALIVE int lb_run_speed() { return lifebench::run_speed(); }

// The page's run controls, handed to the program at its next keyboard poll
// as every request of the page is (host/common/program_requests.h).
// The speed control: a run speed (platform/run_speed.h).
EMSCRIPTEN_KEEPALIVE void lb_set_speed(int speed) {
  if (lifebench::the_host) lifebench::the_host->ask_speed(speed);
}
// The rule box: the page is told "" when the rule was set, else why not
// (platform/program_link.h).
EMSCRIPTEN_KEEPALIVE void lb_set_rule(const char* typed) {
  if (lifebench::the_host) lifebench::the_host->ask_rule(typed);
}
// The CSV download: the history as "generation,population" lines.
EMSCRIPTEN_KEEPALIVE void lb_download_population() {
  page_download_text(lifebench::population_history.csv().c_str(), "lifebench-population.csv");
}
}
