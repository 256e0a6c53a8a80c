// The headless host: no window. Keys come only from the key script, typed one
// at a time at keyboard polls; nothing waits on real time. The text screen is
// standard output and standard input.
//
// Script rules: a Snap step is carried out at the poll that reaches it; a
// Wait step is done after that many polls have found the buffer empty; a Key
// step is typed at the first poll that reaches it with the buffer empty, and
// then the script advances no further in that poll. When the script is used
// up and the buffer is empty, the next poll ends the run: the process exits
// with status 0 (ScriptEnd::Exit), or the poll throws ScriptExhausted
// (ScriptEnd::Throw, for tests that must not hang or exit).
//
// A picture that cannot be written (a snap: token, the snapshot) is told on
// standard error and the run goes on; output_lost() then answers true, so
// the run ends with status 1 instead of 0.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/host.h"
#include "platform/script.h"
#include "platform/script_player.h"

namespace lifebench {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script used up") {}
};

enum class ScriptEnd { Exit, Throw };

class HeadlessHost : public Host {
 public:
  HeadlessHost(KeyScript script, std::optional<std::string> snapshot_path,
               ScriptEnd at_end = ScriptEnd::Exit);

  void poll() override;
  int graphics_start() override;
  void graphics_stop() override;
  void text_write(std::string_view text) override;
  bool text_read_line(std::string& line, std::size_t max) override;
  int run_command(const std::string& line) override;
  void finish(int status) override;
  // A snap: picture or the snapshot could not be written.
  bool output_lost() const override;

 private:
  ScriptPlayer player_;
  std::optional<std::string> snapshot_path_;
  bool snapshot_failed_ = false;
  ScriptEnd at_end_;
  bool finished_ = false;
};

}  // namespace lifebench
