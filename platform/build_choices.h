// What each build chooses for the machine it runs on, all made in one place
// per build: host/native_build.cpp in the native build, host/web/web_build.cpp in
// the web build (each build compiles exactly one of the two: the folder
// lists of CMakeLists.txt and cmake/web.cmake). The platform reaches these
// choices only through build_choices().
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lifebench {

class Host;

struct BuildChoices {
  // The host a process has before any set_host (platform/host.h).
  std::unique_ptr<Host> (*default_host)();
  // The gzip reader behind gunzip (platform/gzip.h), with its contract.
  std::optional<std::string> (*gunzip)(std::string_view data, std::size_t limit, std::string& error);
};

// This build's choices.
const BuildChoices& build_choices();

}  // namespace lifebench
