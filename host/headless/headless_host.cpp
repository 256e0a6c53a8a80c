/*
 * Drives a run from a script, with the work done in poll(): it takes a pending signal, offers the
 * screen to the recorder, lets the player carry out script steps and then decides whether the run
 * is over. Failed output doesn't stop the run but sets a flag, and output_lost() combines these.
 * finish() writes what is still owed, once.
 */
#include "host/headless/headless_host.h"

#include <cstdio>

#include "capture/png.h"
#include "host/console/stdio_text.h"
#include "platform/fileopen.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/signals.h"
#include "platform/textfile.h"

namespace lifebench {

HeadlessHost::HeadlessHost(KeyScript script, std::optional<std::string> snapshot_path, ScriptEnd at_end,
                           std::optional<RecordingRequest> recording)
    : player_(std::move(script), save_screen), snapshot_path_(std::move(snapshot_path)), at_end_(at_end) {
  std::string error;
  // The player learns the path first, so that a snap: step naming the same file is refused instead
  // of replacing the recording.
  if (recording) player_.keep_off(recording->path);
  if (recording && !recorder_.start(recording->path, recording->scale, recording->delay_cs, error))
    record_failed(error);
}

void HeadlessHost::use_clipboard_file(std::string path) { clipboard_path_ = std::move(path); }

std::optional<std::string> HeadlessHost::clipboard_text() {
  // Cleared on each call, so an earlier refusal doesn't outlast a later success.
  clipboard_refusal_.clear();
  if (!clipboard_path_) return std::nullopt;
  std::string bytes;
  std::uintmax_t size = 0;
  // The size is checked before anything is read.
  const unique_fd fd = open_for_reading(*clipboard_path_, kClipboardFileLimit, size, clipboard_refusal_);
  if (!fd.valid() || !read_to_end(fd.get(), *clipboard_path_, kClipboardFileLimit, bytes, clipboard_refusal_))
    return std::nullopt;
  return bytes;
}

bool HeadlessHost::set_clipboard_text(const std::string& text) {
  std::string error;
  if (!clipboard_path_) return false;
  if (write_file_atomically(*clipboard_path_, text, error)) return true;
  std::fprintf(stderr, "lifebench: %s\n", error.c_str());
  write_failed_ = true;
  return false;
}

void HeadlessHost::record_failed(const std::string& error) {
  std::fprintf(stderr, "lifebench: %s\n", error.c_str());
  recording_failed_ = true;
}

void HeadlessHost::poll() {
  end_if_signalled();
  if (recorder_.recording()) {
    // The fixed delay makes the time of a frame irrelevant.
    std::string error;
    // Offered before the player runs, so the frame shows the screen as it was before this poll's
    // key is typed.
    if (!recorder_.offer(0, error)) record_failed(error);
  }
  // An action or pointer event handed over by the script's last step is
  // the program's to take before the run ends.
  const bool handed = player_.poll();
  // The key the script typed last may still lie unread in the buffer, so the run goes on until a
  // poll finds it gone.
  if (!handed && player_.done() && !kbd_waiting()) {
    if (at_end_ == ScriptEnd::Throw) throw ScriptExhausted();
    platform_exit(0);
  }
}

bool HeadlessHost::busy_poll() {
  end_if_signalled();
  return false;
}

int HeadlessHost::graphics_start() { return kGraphicsDriver; }

void HeadlessHost::graphics_stop() {}

void HeadlessHost::text_write(std::string_view text) { stdio_text_write(text); }

bool HeadlessHost::text_read_line(std::string& line, std::size_t max) { return stdio_text_read_line(line, max); }

int HeadlessHost::run_command(const std::string& line) { return stdio_run_command(line); }

void HeadlessHost::finish(int /*status*/) {
  if (finished_) return;
  // Set before the work, so a second call neither writes the snapshot again nor stops the recorder
  // twice.
  finished_ = true;
  std::string error;
  if (snapshot_path_ && !save_screen(*snapshot_path_, error)) snapshot_failed_ = true;
  if (!recorder_.stop(0, error)) record_failed(error);
}

bool HeadlessHost::output_lost() const {
  return snapshot_failed_ || recording_failed_ || write_failed_ || player_.snap_failed();
}

}  // namespace lifebench
