// The host: what runs the platform on this machine (a window for people, or
// the headless host for tests and batch runs). One host runs per process;
// the screen, keyboard and text screen reach it only through this interface,
// so nothing else knows which host runs.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace lifebench {

class Host {
 public:
  virtual ~Host() = default;

  // A keyboard poll: bioskey(1), or bioskey(0) finding the buffer empty.
  // The host types keys into the buffer (kbd_type) and may wait here.
  virtual void poll() = 0;
  // A poll while the program computes without drawing (a run to a
  // generation): answers whether a key waits, which stops the run. The
  // program calls it every few thousand generations, with pace() at full
  // speed (platform/run_speed.h), so a window or page only takes its events
  // and shows its frame. The headless host answers false without playing a
  // step of the script: a run there always ends where it was asked to.
  virtual bool busy_poll() {
    poll();
    return kbd_waiting();
  }
  // Graphics mode on: answers the driver number (kGraphicsDriver) or a
  // negative error code. Off again: graphics_stop().
  virtual int graphics_start() = 0;
  virtual void graphics_stop() = 0;
  // The text screen used while graphics are off.
  virtual void text_write(std::string_view text) = 0;
  // Clears the text screen, its cursor to the top left, so that what is
  // written next stands alone on it (a page of the key list). A text screen
  // that is a stream (standard output) has nothing to clear: it does
  // nothing.
  virtual void text_clear() {}
  // Reads one line as fgets does: at most max - 1 characters, the line break
  // included if it fits. False at end of input with nothing read.
  virtual bool text_read_line(std::string& line, std::size_t max) = 0;
  // Runs `line` through the host's command interpreter (a shell for the window and headless hosts)
  // with its input and output on the text screen, and waits until it ends;
  // the empty line is an interactive session. Answers 0 when the
  // interpreter ran, whatever the command did in it, and non-zero when the
  // interpreter could not be started.
  virtual int run_command(const std::string& line) = 0;
  // The clipboard's text: the desktop's clipboard in the window, what was
  // last pasted into the page, the test clipboard headless. Nothing when the
  // clipboard holds no text or the host has none.
  virtual std::optional<std::string> clipboard_text() { return std::nullopt; }
  // After clipboard_text() answered nothing: why, in one line ("cannot open
  // NAME: a FIFO, not a regular file"), or "" when the clipboard simply
  // holds no text.
  virtual std::string clipboard_refusal() const { return ""; }
  // Puts `text` on the clipboard; false when the host has none or it failed.
  virtual bool set_clipboard_text(const std::string& text) {
    (void)text;
    return false;
  }
  // How a listing's heading shows the folder at `path` (absolute, as the
  // listing found it): as it is, or (the page) a folder the user knows by
  // another name under that name, so that the page's internal path never
  // shows.
  virtual std::string shown_folder(const std::string& path) const { return path; }
  // Whether the stamp prompt lists the working folder too, after images/:
  // the page does, since the files the user adds there are kept apart from
  // the samples.
  virtual bool prompt_lists_working_folder() const { return false; }
  // Called once, just before the process ends with `status`.
  virtual void finish(int status) = 0;
  // After finish(): whether a file the run was asked to write as it went
  // (a picture, a recording) could not be written. A run that would end
  // with status 0 then ends with 1, so scripts see the failure.
  virtual bool output_lost() const { return false; }
  // A file the user asked for could not be written (a stamp, the key
  // setup): told on the screen, the run goes on. The headless host counts
  // it as output_lost(), so a script sees the failure; the window and the
  // page, whose user saw it, do not.
  virtual void write_failed() {}
};

// Installs the host (replacing and destroying any earlier one).
void set_host(std::unique_ptr<Host> host);
// The running host. Before set_host, the build's default host
// (platform/build_choices.h): natively a headless host with an empty script
// that throws ScriptExhausted when a key is waited for.
Host& host();

// Ends the process with `status`: graphics off (if still on), the host's
// finish(), then exit; with 1 instead of 0 when the host lost output.
[[noreturn]] void platform_exit(int status);

}  // namespace lifebench
