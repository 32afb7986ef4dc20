#include "toolkit/qt/QtPlacement.h"

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/Placement.h"

namespace qt {
namespace {

// How long the window manager gets to tell the frame's size before the
// window is shown without it: it answers within a millisecond or so, and in
// seconds only on a machine that is very busy.
constexpr int kFrameExtentsTimeoutMs = 500;

template <class T>
std::unique_ptr<T, decltype(&std::free)> Owned(T* reply) {
  return {reply, &std::free};
}

enum TAtom : std::uint8_t {
  Supported,
  RequestFrameExtents,
  FrameExtents,
  WorkArea,
  CurrentDesktop
};
constexpr std::array<const char*, 5> kAtomNames = {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
                                                   "_NET_FRAME_EXTENTS", "_NET_WORKAREA",
                                                   "_NET_CURRENT_DESKTOP"};

// A window property of 32-bit items, as a list; empty where there is none.
class TProperty {
 public:
  TProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
      : c_(c), cookie_(xcb_get_property(c, 0, window, name, type, 0, 4096)) {}
  std::vector<std::uint32_t> Get() const {
    auto reply = Owned(xcb_get_property_reply(c_, cookie_, nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
  }

 private:
  xcb_connection_t* c_;
  xcb_get_property_cookie_t cookie_;
};

struct TMargins {
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
};

std::optional<TMargins> Margins(const std::vector<std::uint32_t>& extents) {
  if (extents.size() != 4) return std::nullopt;
  // left, right, top, bottom
  return TMargins{static_cast<int>(extents[0]), static_cast<int>(extents[1]),
                  static_cast<int>(extents[2]), static_cast<int>(extents[3])};
}

// The frame the window manager will put around `window`, asked before it is
// mapped (_NET_REQUEST_FRAME_EXTENTS); none where it cannot tell.
TMargins AskFrameExtents(xcb_connection_t* c, xcb_window_t root, xcb_window_t window,
                         xcb_atom_t request, xcb_atom_t extents) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = request;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  // Qt reads this connection's events itself, so the answer is looked for
  // rather than waited for.
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    if (auto answer = Margins(TProperty(c, window, extents, XCB_ATOM_CARDINAL).Get())) {
      return *answer;
    }
    if (waited.elapsed() > kFrameExtentsTimeoutMs) return {};
    QThread::usleep(200);
  }
}

TRect Intersection(const TRect& a, const TRect& b) {
  const int left = std::max(a.Left, b.Left);
  const int top = std::max(a.Top, b.Top);
  const int right = std::min(a.Right(), b.Right());
  const int bottom = std::min(a.Bottom(), b.Bottom());
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

long Distance(const TRect& frame, const TRect& screen) {
  return std::max({screen.Left - frame.Left, frame.Left - screen.Right(), 0}) +
         std::max({screen.Top - frame.Top, frame.Top - screen.Bottom(), 0});
}

// The monitor most of `frame` lies on, or else the nearest one, in the
// screen's pixels. Qt keeps each monitor's top-left corner in those pixels
// and scales its size, rounded; a single monitor is the root window itself.
TRect MonitorFor(const TRect& frame, const TRect& root) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() <= 1) return root;
  TRect best = root;
  long bestOverlap = 0;
  long bestDistance = -1;
  for (const QScreen* screen : screens) {
    const QRect logical = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    const TRect monitor = Intersection({logical.x(), logical.y(), qRound(logical.width() * ratio),
                                        qRound(logical.height() * ratio)},
                                       root);
    const TRect overlap = Intersection(frame, monitor);
    const long area = static_cast<long>(overlap.Width) * overlap.Height;
    const long distance = Distance(frame, monitor);
    if (area > bestOverlap || (bestOverlap == 0 && (bestDistance < 0 || distance < bestDistance))) {
      best = monitor;
      bestOverlap = area;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

bool PlaceOnX11(QWidget& window, QPoint place) {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
  if (c == nullptr) return false;
  const auto id = static_cast<xcb_window_t>(window.winId());  // makes the native window

  // Two round trips for what the placing needs: the atoms and the window's
  // size, then what the root window and the window manager tell.
  std::array<xcb_intern_atom_cookie_t, kAtomNames.size()> atomCookies{};
  for (std::size_t i = 0; i < kAtomNames.size(); ++i) {
    atomCookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])),
                                     kAtomNames[i]);
  }
  const auto windowCookie = xcb_get_geometry(c, id);
  std::array<xcb_atom_t, kAtomNames.size()> atoms{};
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    auto reply = Owned(xcb_intern_atom_reply(c, atomCookies[i], nullptr));
    atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  auto geometry = Owned(xcb_get_geometry_reply(c, windowCookie, nullptr));
  if (!geometry) return false;
  const xcb_window_t root = geometry->root;

  const auto rootCookie = xcb_get_geometry(c, root);
  const TProperty supported(c, root, atoms[Supported], XCB_ATOM_ATOM);
  const TProperty workAreas(c, root, atoms[WorkArea], XCB_ATOM_CARDINAL);
  const TProperty desktop(c, root, atoms[CurrentDesktop], XCB_ATOM_CARDINAL);
  const TProperty extents(c, id, atoms[FrameExtents], XCB_ATOM_CARDINAL);
  auto rootGeometry = Owned(xcb_get_geometry_reply(c, rootCookie, nullptr));
  const std::vector<std::uint32_t> supportedAtoms = supported.Get();
  const std::vector<std::uint32_t> areas = workAreas.Get();
  const std::vector<std::uint32_t> current = desktop.Get();
  std::optional<TMargins> frame = Margins(extents.Get());
  if (!frame && std::find(supportedAtoms.begin(), supportedAtoms.end(),
                          atoms[RequestFrameExtents]) != supportedAtoms.end()) {
    frame = AskFrameExtents(c, root, id, atoms[RequestFrameExtents], atoms[FrameExtents]);
  }
  const TMargins margins = frame.value_or(TMargins{});

  const TRect outer{place.x(), place.y(), margins.Left + geometry->width + margins.Right,
                    margins.Top + geometry->height + margins.Bottom};
  const TRect rootRect{0, 0, rootGeometry ? rootGeometry->width : 0,
                       rootGeometry ? rootGeometry->height : 0};
  TRect area = MonitorFor(outer, rootRect);
  // The part of the desktop that panels and docks leave free, one rectangle
  // per virtual desktop.
  const std::size_t index = 4 * (current.empty() ? 0 : current[0]);
  if (areas.size() >= index + 4) {
    const TRect free{static_cast<int>(areas[index]), static_cast<int>(areas[index + 1]),
                     static_cast<int>(areas[index + 2]), static_cast<int>(areas[index + 3])};
    const TRect both = Intersection(area, free);
    if (both.Width > 0) area = both;
  }
  const TRect placed = MoveInto(outer, area);
  // Unmapped, the window stands where its frame's corner will: Qt has asked
  // the window manager to place the frame by its corner (north-west gravity).
  const std::array<std::uint32_t, 2> at = {static_cast<std::uint32_t>(placed.Left),
                                           static_cast<std::uint32_t>(placed.Top)};
  xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at.data());
  xcb_flush(c);
  return true;
}

}  // namespace qt
