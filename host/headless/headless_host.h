// The headless host: no window. Keys come only from the key script, typed one
// at a time at keyboard polls; nothing waits on real time. The text screen is
// standard output and standard input.
//
// Script rules: a Snap step is carried out at the poll that reaches it; a
// Wait step is done after that many polls have found the buffer empty; a Key
// step is typed at the first poll that reaches it with the buffer empty, and
// then the script advances no further in that poll; an Action or Pointer
// step likewise, handed to the program (platform/program_link.h). When the
// script is used up and the buffer is empty, the next poll ends the run
// (not the poll that handed over the last step): the process exits
// with status 0 (ScriptEnd::Exit), or the poll throws ScriptExhausted
// (ScriptEnd::Throw, for tests that must not hang or exit).
//
// While the program computes without drawing (Host::busy_poll), the script
// waits: a run to a generation always ends where it was asked to.
//
// A signal that ends the run (platform/signals.h) is taken at the next poll,
// or at once while a line is read or a command runs; the run then ends as
// Exit ends it: the recording finished and the snapshot written.
//
// A recording, when asked for, keeps a frame at every poll at which the
// screen differs from the frame kept last, each shown for the fixed delay,
// and the screen once more when the run ends; the file is complete when the
// run has ended.
//
// A picture or recording that cannot be written (a snap: token, the
// snapshot, the recording) or a copy to the test clipboard that fails is
// told on standard error, a file the menus write that fails (a stamp, the
// key setup) on the screen, and the run goes on; output_lost() then
// answers true, so the run ends with status 1 instead of 0.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/host.h"
#include "platform/script.h"
#include "capture/screen_recorder.h"
#include "host/common/script_player.h"

namespace lifebench {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script used up") {}
};

enum class ScriptEnd { Exit, Throw };

class HeadlessHost : public Host {
 public:
  // Starts the recording at once, when one is asked for.
  HeadlessHost(KeyScript script, std::optional<std::string> snapshot_path,
               ScriptEnd at_end = ScriptEnd::Exit, std::optional<RecordingRequest> recording = std::nullopt);

  void poll() override;
  // A signal that ends the run is taken; the script waits (false).
  bool busy_poll() override;
  int graphics_start() override;
  void graphics_stop() override;
  void text_write(std::string_view text) override;
  bool text_read_line(std::string& line, std::size_t max) override;
  int run_command(const std::string& line) override;
  void finish(int status) override;
  // A snap: picture, the snapshot, the recording, a copy to the test
  // clipboard or a file the menus write could not be written.
  bool output_lost() const override;
  void write_failed() override { write_failed_ = true; }

  // The test clipboard (--clipboard FILE): clipboard_text() answers the
  // file's bytes (nothing while there is no such regular file, or it is
  // larger than kClipboardFileLimit), set_clipboard_text() replaces the file
  // whole (platform/textfile.h, write_file_atomically). Without one there
  // is no clipboard.
  void use_clipboard_file(std::string path);
  std::optional<std::string> clipboard_text() override;
  // Why clipboard_text() answered nothing: the file's open or read refused
  // (a folder, a FIFO, a device, no such file, too large), "" without a
  // clipboard file.
  std::string clipboard_refusal() const override { return clipboard_refusal_; }
  bool set_clipboard_text(const std::string& text) override;

 private:
  void record_failed(const std::string& error);

  ScriptPlayer player_;
  std::optional<std::string> snapshot_path_;
  ScriptEnd at_end_;
  ScreenRecorder recorder_;
  bool snapshot_failed_ = false;
  bool recording_failed_ = false;
  bool write_failed_ = false;
  bool finished_ = false;
  std::optional<std::string> clipboard_path_;
  std::string clipboard_refusal_;
};

// The largest test clipboard read: as much as a pattern file may hold
// (cells/stampfile.h, kStampFileLimit).
constexpr std::uintmax_t kClipboardFileLimit = std::uintmax_t{256} << 20;

}  // namespace lifebench
