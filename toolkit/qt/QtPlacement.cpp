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

// A window property of 32-bit items, asked when made, as a list once
// answered; empty where there is none.
class TProperty {
 public:
  TProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
      : c_(c), cookie_(xcb_get_property(c, 0, window, name, type, 0, 4096)) {}
  ~TProperty() {
    if (!taken_) xcb_discard_reply(c_, cookie_.sequence);
  }
  TProperty(const TProperty&) = delete;
  TProperty& operator=(const TProperty&) = delete;

  std::vector<std::uint32_t> Get() {
    if (taken_) return {};
    taken_ = true;
    auto reply = Owned(xcb_get_property_reply(c_, cookie_, nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
  }

 private:
  xcb_connection_t* c_;
  xcb_get_property_cookie_t cookie_;
  bool taken_ = false;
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

// The frame the window manager will put around `window`, once it answers
// the request for it; none where it does not in time.
TMargins AwaitFrameExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
  // Qt reads this connection's events itself, so the answer is looked for
  // rather than waited for.
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    QThread::usleep(200);
    if (auto answer = Margins(TProperty(c, window, extents, XCB_ATOM_CARDINAL).Get())) {
      return *answer;
    }
    if (waited.elapsed() > kFrameExtentsTimeoutMs) return {};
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

class TX11PlacementImpl final : public TX11Placement {
 public:
  TX11PlacementImpl(QWidget& window, xcb_connection_t* c) : window_(window), c_(c) { Ask(); }
  ~TX11PlacementImpl() override { Forget(); }
  TX11PlacementImpl(const TX11PlacementImpl&) = delete;
  TX11PlacementImpl& operator=(const TX11PlacementImpl&) = delete;
  void Place(QPoint place) override;

 private:
  void Ask();
  // Drops the answers not read.
  void Forget();

  QWidget& window_;
  xcb_connection_t* c_;
  xcb_window_t id_ = XCB_WINDOW_NONE;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  std::array<xcb_atom_t, kAtomNames.size()> atoms_{};
  // Asked with the frame, answered by the time the window is placed.
  std::optional<xcb_get_geometry_cookie_t> rootCookie_;
  std::optional<TProperty> supported_, workAreas_, desktop_;
};

void TX11PlacementImpl::Ask() {
  id_ = static_cast<xcb_window_t>(window_.winId());  // makes the native window
  std::array<xcb_intern_atom_cookie_t, kAtomNames.size()> atomCookies{};
  for (std::size_t i = 0; i < kAtomNames.size(); ++i) {
    atomCookies[i] = xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])),
                                     kAtomNames[i]);
  }
  const auto windowCookie = xcb_get_geometry(c_, id_);
  for (std::size_t i = 0; i < atoms_.size(); ++i) {
    auto reply = Owned(xcb_intern_atom_reply(c_, atomCookies[i], nullptr));
    atoms_[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  auto geometry = Owned(xcb_get_geometry_reply(c_, windowCookie, nullptr));
  if (!geometry) return;
  root_ = geometry->root;
  // A window manager that does not know the request ignores it.
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id_;
  message.type = atoms_[RequestFrameExtents];
  xcb_send_event(c_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  rootCookie_ = xcb_get_geometry(c_, root_);
  supported_.emplace(c_, root_, atoms_[Supported], XCB_ATOM_ATOM);
  workAreas_.emplace(c_, root_, atoms_[WorkArea], XCB_ATOM_CARDINAL);
  desktop_.emplace(c_, root_, atoms_[CurrentDesktop], XCB_ATOM_CARDINAL);
  xcb_flush(c_);
}

void TX11PlacementImpl::Forget() {
  if (rootCookie_) xcb_discard_reply(c_, rootCookie_->sequence);
  rootCookie_.reset();
  supported_.reset();
  workAreas_.reset();
  desktop_.reset();
}

void TX11PlacementImpl::Place(QPoint place) {
  // Made again since (its frame's style changed): asked again.
  if (static_cast<xcb_window_t>(window_.winId()) != id_) {
    Forget();
    Ask();
  }
  if (!rootCookie_) return;
  // The window's size as it is now, and its frame if already told, in the
  // same round trip.
  const auto windowCookie = xcb_get_geometry(c_, id_);
  TProperty extents(c_, id_, atoms_[FrameExtents], XCB_ATOM_CARDINAL);
  auto rootGeometry = Owned(xcb_get_geometry_reply(c_, *rootCookie_, nullptr));
  rootCookie_.reset();
  auto geometry = Owned(xcb_get_geometry_reply(c_, windowCookie, nullptr));
  const std::vector<std::uint32_t> supportedAtoms = supported_->Get();
  const std::vector<std::uint32_t> areas = workAreas_->Get();
  const std::vector<std::uint32_t> current = desktop_->Get();
  std::optional<TMargins> frame = Margins(extents.Get());
  if (!geometry) return;
  if (!frame && std::find(supportedAtoms.begin(), supportedAtoms.end(),
                          atoms_[RequestFrameExtents]) != supportedAtoms.end()) {
    frame = AwaitFrameExtents(c_, id_, atoms_[FrameExtents]);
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
  xcb_configure_window(c_, id_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at.data());
  xcb_flush(c_);
}

}  // namespace

std::unique_ptr<TX11Placement> TX11Placement::Begin(QWidget& window) {
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
  if (c == nullptr) return nullptr;
  return std::make_unique<TX11PlacementImpl>(window, c);
}

}  // namespace qt
