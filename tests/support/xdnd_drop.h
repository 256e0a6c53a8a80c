// A file dropped on a window the way a file manager drops it, over X's
// drag-and-drop protocol (XDND, version 5): a source window of its own
// offers text/uri-list, enters the target, moves over it, waits for its
// status, drops, hands the file's URI over when the target asks for the
// selection, and waits for the target to finish; through Xlib loaded at run
// time (support/x_events.h).
#pragma once

#include <dlfcn.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "support/x_events.h"

namespace lifebench::testing {

namespace xdnd {

struct Xlib {
  void* lib = dlopen("libX11.so.6", RTLD_NOW);
  template <typename F>
  F get(const char* name) const {
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
  }
  ~Xlib() {
    if (lib) dlclose(lib);
  }
};

}  // namespace xdnd

// Drops the file at `path` (absolute) on X window `target`; false with
// `why` when the drop could not be made or the target did not take it.
inline bool xdnd_drop(unsigned long target, const std::string& path, std::string& why) {
  using namespace xdnd;
  Xlib x;
  auto open_display = x.get<void* (*)(const char*)>("XOpenDisplay");
  auto close_display = x.get<int (*)(void*)>("XCloseDisplay");
  auto root_of = x.get<unsigned long (*)(void*)>("XDefaultRootWindow");
  auto create = x.get<unsigned long (*)(void*, unsigned long, int, int, unsigned, unsigned, unsigned, unsigned long,
                                        unsigned long)>("XCreateSimpleWindow");
  auto intern = x.get<unsigned long (*)(void*, const char*, int)>("XInternAtom");
  auto set_owner = x.get<int (*)(void*, unsigned long, unsigned long, unsigned long)>("XSetSelectionOwner");
  auto send = x.get<int (*)(void*, unsigned long, int, long, AnyXEvent*)>("XSendEvent");
  auto change = x.get<int (*)(void*, unsigned long, unsigned long, unsigned long, int, int, const unsigned char*, int)>(
      "XChangeProperty");
  auto pending = x.get<int (*)(void*)>("XPending");
  auto next = x.get<int (*)(void*, AnyXEvent*)>("XNextEvent");
  auto flush = x.get<int (*)(void*)>("XFlush");
  auto destroy = x.get<int (*)(void*, unsigned long)>("XDestroyWindow");
  if (!open_display || !close_display || !root_of || !create || !intern || !set_owner || !send || !change || !pending ||
      !next || !flush || !destroy) {
    why = "cannot load Xlib (libX11.so.6)";
    return false;
  }
  void* d = open_display(nullptr);
  if (!d) {
    why = "cannot open the display";
    return false;
  }
  const unsigned long source = create(d, root_of(d), 0, 0, 1, 1, 0, 0, 0);
  const unsigned long selection = intern(d, "XdndSelection", 0), uri_list = intern(d, "text/uri-list", 0);
  const unsigned long enter = intern(d, "XdndEnter", 0), position = intern(d, "XdndPosition", 0);
  const unsigned long status = intern(d, "XdndStatus", 0), drop = intern(d, "XdndDrop", 0);
  const unsigned long finished = intern(d, "XdndFinished", 0), copy = intern(d, "XdndActionCopy", 0);
  set_owner(d, selection, source, 0);
  auto message = [&](unsigned long type, long l1, long l2, long l3, long l4) {
    AnyXEvent e;
    std::memset(&e, 0, sizeof e);
    e.client.type = kClientMessage;
    e.client.window = target;
    e.client.message_type = type;
    e.client.format = 32;
    e.client.data[0] = static_cast<long>(source);
    e.client.data[1] = l1;
    e.client.data[2] = l2;
    e.client.data[3] = l3;
    e.client.data[4] = l4;
    send(d, target, 0, 0, &e);
    flush(d);
  };
  // Serves the events that come until `done` says so, for 5 s at most.
  // Percent-encoded, as file managers write it.
  std::string uri = "file://";
  for (unsigned char c : path) {
    static const char hex[] = "0123456789ABCDEF";
    if (std::isalnum(c) || std::strchr("/-._~", c)) uri += static_cast<char>(c);
    else uri += {'%', hex[c >> 4], hex[c & 15]};
  }
  uri += "\r\n";
  auto serve_until = [&](auto done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      while (pending(d)) {
        AnyXEvent e;
        next(d, &e);
        if (e.type == kSelectionRequest) {
          // The target asks for the file's URI.
          AnyXEvent reply;
          std::memset(&reply, 0, sizeof reply);
          reply.selection.type = kSelectionNotify;
          reply.selection.requestor = e.request.requestor;
          reply.selection.selection = e.request.selection;
          reply.selection.target = e.request.target;
          reply.selection.time = e.request.time;
          reply.selection.property = 0;
          if (e.request.target == uri_list) {
            change(d, e.request.requestor, e.request.property, uri_list, 8, 0,
                   reinterpret_cast<const unsigned char*>(uri.data()), static_cast<int>(uri.size()));
            reply.selection.property = e.request.property;
          }
          send(d, e.request.requestor, 0, 0, &reply);
          flush(d);
        }
        if (done(e)) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };
  auto client_message_of = [](unsigned long type) {
    return [type](const AnyXEvent& e) { return e.type == kClientMessage && e.client.message_type == type; };
  };
  message(enter, 5L << 24, static_cast<long>(uri_list), 0, 0);
  message(position, 0, 0, 0, static_cast<long>(copy));
  bool ok = serve_until(client_message_of(status));
  if (!ok) why = "the window sent no XdndStatus";
  if (ok) {
    message(drop, 0, 0, 0, 0);
    ok = serve_until(client_message_of(finished));
    if (!ok) why = "the window did not finish the drop";
  }
  destroy(d, source);
  close_display(d);
  return ok;
}

}  // namespace lifebench::testing
