// Keys and pointer for tests on KWin's Wayland session, through KWin's
// org_kde_kwin_fake_input protocol, as a remote input tool sends them.
// Reads one command a line from standard input and answers each with
// "ok" once the compositor has received it (a round trip):
//   key CODE 1|0      an evdev key code pressed (1) or released (0)
//   button CODE 1|0   a pointer button (272 the left one)
//   move X Y          the pointer to a place on the screen, in logical pixels
//   sync              nothing, only the answer
// KWin offers the protocol to any client only when it runs with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
#include <stdio.h>
#include <string.h>

#include <wayland-client.h>

#include "fake-input-client-protocol.h"

static struct org_kde_kwin_fake_input* fakeInput;

static void Global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
    fakeInput = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void GlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registryListener = {Global, GlobalRemove};

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) {
    fprintf(stderr, "fake-input: cannot connect to the Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registryListener, NULL);
  wl_display_roundtrip(display);
  if (!fakeInput) {
    fprintf(stderr, "fake-input: the compositor offers no fake input\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(fakeInput, "huebrook tests", "end-to-end tests");
  wl_display_roundtrip(display);
  setvbuf(stdout, NULL, _IOLBF, 0);
  printf("ready\n");

  char line[256];
  while (fgets(line, sizeof line, stdin)) {
    unsigned code = 0, state = 0;
    double x = 0, y = 0;
    if (sscanf(line, "key %u %u", &code, &state) == 2) {
      org_kde_kwin_fake_input_keyboard_key(fakeInput, code, state);
    } else if (sscanf(line, "button %u %u", &code, &state) == 2) {
      org_kde_kwin_fake_input_button(fakeInput, code, state);
    } else if (sscanf(line, "move %lf %lf", &x, &y) == 2) {
      org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_double(x),
                                                      wl_fixed_from_double(y));
    } else if (strncmp(line, "sync", 4) != 0) {
      fprintf(stderr, "fake-input: unknown command %s", line);
      return 2;
    }
    if (wl_display_roundtrip(display) < 0) {
      fprintf(stderr, "fake-input: the compositor went away\n");
      return 1;
    }
    printf("ok\n");
  }
  org_kde_kwin_fake_input_destroy(fakeInput);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return 0;
}
