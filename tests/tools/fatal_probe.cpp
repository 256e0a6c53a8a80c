// Test program: starts graphics headless, then stops through the fatal path
// named by its argument ("failure TEXT", "malloc", "initgr").
#include <cstring>
#include <memory>
#include <optional>

#include "platform/graphics.h"
#include "host/headless/headless_host.h"
#include "platform/host.h"

namespace {

class FailingHost : public lifebench::HeadlessHost {
 public:
  FailingHost() : HeadlessHost({}, std::nullopt, lifebench::ScriptEnd::Exit) {}
  int graphics_start() override { return -2; }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace lifebench;
  if (argc >= 2 && std::strcmp(argv[1], "initgr") == 0) {
    set_host(std::make_unique<FailingHost>());
    initgr();
    return 0;
  }
  set_host(std::make_unique<HeadlessHost>(KeyScript{}, std::nullopt, ScriptEnd::Exit));
  initgr();
  if (argc >= 3 && std::strcmp(argv[1], "failure") == 0) g_failure(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "malloc") == 0) {
    static void* p = g_malloc(0);  // static: still reachable at the stop
    static_cast<char*>(p)[2] = 'x';  // three usable bytes
    g_malloc(-1);
  }
  return 0;
}
