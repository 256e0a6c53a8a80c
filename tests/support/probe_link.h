// What the key probes (tests/tools/keyprobe.cpp for the window,
// tests/web/key_probe.cpp for the page) install as the program's targets,
// so that a test sees on standard output what a host asked of the program:
//
//   do:NAME                    an action asked for (platform/program_link.h)
//   clipboard: TEXT            after do:paste, the host's clipboard text
//                              (newlines as \n, CR as \r, backslash as \\),
//                              or "clipboard: none"
//   copied: ok | failed        after do:copy, whether the host took the
//                              probe's copy text for its clipboard
//   pointer: KIND X Y[ marking]  a pointer event (press, move, release)
//   click: X Y                 a click handed to the program
//   open: PATH                 a pattern file handed over to open
//
// The probe's key list (key_list) is kProbeKeyList.
// Each line is written and flushed at once.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/program_link.h"

namespace lifebench::probe {

inline constexpr const char* kProbeKeyList = "Keys of the probe\nAlt-X  the end\nF1     this list \xB7 \xE9\n";

inline std::string& copy_text() {
  static std::string text;
  return text;
}

inline std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

inline void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Installs the targets; `copy` is what do:copy puts on the clipboard, and
// F1 shows the key list (do:key-list) when `f1_lists_keys`.
inline void install_targets(std::string copy, bool f1_lists_keys) {
  copy_text() = std::move(copy);
  set_action_target([](Action action) {
    say("do:" + std::string(action_name(action)));
    if (action == Action::paste) {
      const std::optional<std::string> text = host().clipboard_text();
      say(text ? "clipboard: " + escaped(*text) : "clipboard: none");
    } else if (action == Action::copy) {
      say(host().set_clipboard_text(copy_text()) ? "copied: ok" : "copied: failed");
    }
  });
  set_pointer_target([](const PointerEvent& e) {
    const char* kind = e.kind == PointerEvent::Kind::press ? "press" : e.kind == PointerEvent::Kind::move ? "move" : "release";
    say("pointer: " + std::string(kind) + " " + std::to_string(e.x) + " " + std::to_string(e.y) +
        (e.marking ? " marking" : ""));
  });
  set_click_target([](int x, int y) { say("click: " + std::to_string(x) + " " + std::to_string(y)); });
  set_open_target([](const std::string& path) { say("open: " + path); });
  if (f1_lists_keys) set_f1_query([] { return true; });
  set_key_list_source([] { return std::string(kProbeKeyList); });
}

}  // namespace lifebench::probe
