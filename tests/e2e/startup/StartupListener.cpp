// Listens on the X display's root window for startup-notification messages
// (_NET_STARTUP_INFO_BEGIN and _NET_STARTUP_INFO client messages of 20 bytes
// each, joined until a zero byte) and prints each whole message on a line
// of its own. Prints "listening" once it is, and runs until it is ended.
#include <X11/Xlib.h>

#include <cstdio>
#include <string>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "startup-listener: cannot open the display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
  XSelectInput(display, root, PropertyChangeMask);
  XSync(display, False);
  std::printf("listening\n");
  std::fflush(stdout);
  std::string message;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != ClientMessage || event.xclient.format != 8) continue;
    if (event.xclient.message_type == begin) {
      message.clear();
    } else if (event.xclient.message_type != more) {
      continue;
    }
    for (const char byte : event.xclient.data.b) {
      if (byte == '\0') {
        std::printf("%s\n", message.c_str());
        std::fflush(stdout);
        message.clear();
        break;
      }
      message += byte;
    }
  }
}
