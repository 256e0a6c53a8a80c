// The X events the window tests send and read themselves, laid out as
// Xlib's (Xlib, which comes with SDL, is loaded at run time; Xlib.h is not
// included because its macros None, Bool and Status collide with
// GoogleTest's names).
#pragma once

namespace lifebench::testing {

struct ClientMessage {
  int type;
  unsigned long serial;
  int send_event;
  void* display;
  unsigned long window;
  unsigned long message_type;
  int format;
  long data[5];
};
struct SelectionRequestEvent {
  int type;
  unsigned long serial;
  int send_event;
  void* display;
  unsigned long owner, requestor, selection, target, property, time;
};
struct SelectionEvent {
  int type;
  unsigned long serial;
  int send_event;
  void* display;
  unsigned long requestor, selection, target, property, time;
};
union AnyXEvent {
  int type;
  ClientMessage client;
  SelectionRequestEvent request;
  SelectionEvent selection;
  long pad[24];
};
constexpr int kSelectionRequest = 30, kSelectionNotify = 31, kClientMessage = 33;

}  // namespace lifebench::testing
