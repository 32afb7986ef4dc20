#include "toolkit/win32/Win32FormPeer.h"

#include <oleacc.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "toolkit/Application.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Form.h"
#include "toolkit/Placement.h"
#include "toolkit/win32/ModalLoops.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32AppWindow.h"
#include "toolkit/win32/Win32Backend.h"
#include "toolkit/win32/Win32Child.h"
#include "toolkit/win32/Win32Dpi.h"
#include "toolkit/win32/WindowProcedure.h"

namespace win32 {
namespace {

constexpr wchar_t kFormClass[] = L"HuebrookForm";

bool Has(TBorderIcons icons, TBorderIcon icon) {
  return (icons & static_cast<TBorderIcons>(icon)) != 0;
}

void RegisterFormClass(WNDPROC proc) {
  static bool registered = false;
  if (registered) return;
  TWin32AppWindow& app = Win32Backend().AppWindow();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  // A form shows the application's icon unless it names another.
  wc.hIcon = app.BigIcon();
  wc.hIconSm = app.SmallIcon();
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = kFormClass;
  if (RegisterClassExW(&wc) == 0) throw Exception("The window class of forms could not be made");
  registered = true;
}

// The window styles of a frame: WS_* and WS_EX_*.
std::pair<DWORD, DWORD> FrameStyles(TFormBorderStyle style, TBorderIcons icons) {
  DWORD windowStyle = WS_CLIPCHILDREN;
  DWORD exStyle = 0;
  switch (style) {
    case TFormBorderStyle::None:
      windowStyle |= WS_POPUP;
      break;
    case TFormBorderStyle::Single:
      windowStyle |= WS_CAPTION;
      break;
    case TFormBorderStyle::Sizeable:
      windowStyle |= WS_CAPTION | WS_THICKFRAME;
      break;
    case TFormBorderStyle::Dialog:
      windowStyle |= WS_CAPTION | DS_MODALFRAME;
      exStyle |= WS_EX_DLGMODALFRAME;
      break;
    case TFormBorderStyle::ToolWindow:
      windowStyle |= WS_CAPTION;
      exStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (style != TFormBorderStyle::None && Has(icons, TBorderIcon::SystemMenu)) {
    windowStyle |= WS_SYSMENU;
    const bool boxes = style != TFormBorderStyle::Dialog && style != TFormBorderStyle::ToolWindow;
    if (boxes && Has(icons, TBorderIcon::Minimize)) windowStyle |= WS_MINIMIZEBOX;
    if (boxes && Has(icons, TBorderIcon::Maximize)) windowStyle |= WS_MAXIMIZEBOX;
    if (Has(icons, TBorderIcon::Help) && !boxes) exStyle |= WS_EX_CONTEXTHELP;
  }
  return {windowStyle, exStyle};
}

// The outer rectangle of a frame around a client area of `bounds`' size, at
// `bounds`' place; where that would put part of it outside the work area of
// the monitor it opens on, moved in just far enough.
RECT PlacedFrame(const TRect& bounds, DWORD style, DWORD exStyle, int dpi) {
  const SIZE size = FrameSizeAt(bounds.Width, bounds.Height, style, exStyle, dpi);
  TRect frame{bounds.Left, bounds.Top, size.cx, size.cy};
  const RECT asked{frame.Left, frame.Top, frame.Right(), frame.Bottom()};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromRect(&asked, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    frame = MoveInto(frame, {work.left, work.top, work.right - work.left, work.bottom - work.top});
  }
  return {frame.Left, frame.Top, frame.Right(), frame.Bottom()};
}

}  // namespace

TWin32FormPeer::TWin32FormPeer(TForm& form)
    : form_(form),
      bounds_(form.BoundsRect()),
      dpi_(form.PixelsPerInch()),
      caption_(form.Caption()),
      accessible_(ROLE_SYSTEM_CLIENT) {
  RegisterFormClass(&ObjectWindowProc<TWin32FormPeer>);
  // Made as the form is, in its frame, place and caption, so that the
  // settings that follow change nothing: each change of a top-level window
  // is a round trip to the X server under Wine.
  std::tie(style_, exStyle_) = FrameStyles(form.BorderStyle(), form.BorderIcons());
  const RECT frame = PlacedFrame(bounds_, style_, exStyle_, dpi_);
  hwnd_ =
      CreateWindowExW(exStyle_, kFormClass, Widen(caption_).c_str(), style_, frame.left, frame.top,
                      frame.right - frame.left, frame.bottom - frame.top,
                      Win32Backend().AppWindow().Hwnd(), nullptr, GetModuleHandleW(nullptr), this);
  if (hwnd_ == nullptr) throw Exception("The window of a form could not be made");
}

TWin32FormPeer::~TWin32FormPeer() {
  Win32Backend().AppWindow().FormGone(hwnd_);
  if (IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (background_ != nullptr) DeleteObject(background_);
  if (font_ != nullptr) DeleteObject(font_);
  if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
  if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
}

void TWin32FormPeer::SetBounds(const TRect& bounds) {
  bounds_ = bounds;
  // Laid out for another monitor, the window is moved once, at the end.
  if (relayingOut_) return;
  // Where the window already is, as it is when made, nothing moves.
  const RECT placed = PlacedFrame(bounds_, style_, exStyle_, dpi_);
  RECT outer{};
  RECT client{};
  GetWindowRect(hwnd_, &outer);
  GetClientRect(hwnd_, &client);
  if (outer.left == placed.left && outer.top == placed.top && client.right == bounds.Width &&
      client.bottom == bounds.Height) {
    return;
  }
  ApplyBounds();
}

void TWin32FormPeer::ApplyBounds(UINT flags) {
  // Left and Top place the outer frame; the size is the client area's.
  const RECT frame = PlacedFrame(bounds_, style_, exStyle_, dpi_);
  SetWindowPos(hwnd_, nullptr, frame.left, frame.top, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE | flags);
}

void TWin32FormPeer::ResolutionChanged(int dpi, const RECT* suggested) {
  dpi_ = dpi;
  relayingOut_ = true;
  try {
    form_.ScreenResolutionChanged(dpi);
  } catch (...) {
    relayingOut_ = false;
    throw;
  }
  relayingOut_ = false;
  if (suggested == nullptr) {
    ApplyBounds();
    return;
  }
  // Windows suggests the place, so that the window stays on the monitor it
  // was moved to; the size is the form's own at this resolution.
  const SIZE size = FrameSizeAt(bounds_.Width, bounds_.Height, style_, exStyle_, dpi_);
  SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32FormPeer::SetVisible(bool visible) {
  if (visible) {
    Show();
  } else {
    Hide();
  }
}

void TWin32FormPeer::SetFocus() {
  ::SetFocus(hwnd_);
}

bool TWin32FormPeer::HasFocus() const {
  return GetFocus() == hwnd_;
}

void TWin32FormPeer::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  SetWindowTextW(hwnd_, Widen(caption).c_str());
}

void TWin32FormPeer::SetBorder(TFormBorderStyle style, TBorderIcons icons) {
  const auto [windowStyle, exStyle] = FrameStyles(style, icons);
  if (windowStyle == style_ && exStyle == exStyle_) return;
  style_ = windowStyle;
  exStyle_ = exStyle;
  const auto visible = static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)) & WS_VISIBLE;
  SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>(style_ | visible));
  SetWindowLongW(hwnd_, GWL_EXSTYLE, static_cast<LONG>(exStyle_));
  // The new frame and the outer size it makes in one move.
  ApplyBounds(SWP_FRAMECHANGED);
}

void TWin32FormPeer::SetColor(std::uint32_t rgb) {
  HBRUSH brush = CreateSolidBrush(rgb & 0xFFFFFF);
  if (brush == nullptr) throw Exception("A brush for a form could not be made");
  if (background_ != nullptr) DeleteObject(background_);
  background_ = brush;
  // A hidden window is painted whole when shown.
  if (IsWindowVisible(hwnd_)) InvalidateRect(hwnd_, nullptr, TRUE);
}

void TWin32FormPeer::SetFont(const TFont& font) {
  // A native font has no colour: a font that differs only in its colour, as
  // after a new colour scheme, is the one the children have. Sending it
  // again would also give each field its font's margins back.
  TFont shape = font;
  shape.Color = fontMade_.Color;
  if (font_ != nullptr && shape == fontMade_) return;
  HFONT created = CreateNativeFont(font);
  for (HWND child = GetWindow(hwnd_, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
  }
  if (font_ != nullptr) DeleteObject(font_);
  font_ = created;
  fontMade_ = font;
}

void TWin32FormPeer::SetIcon(const std::string& resourceName) {
  // The application's icon, and no icon named, are the class's: nothing is
  // sent, and Wine makes the X icon once, when it maps the window.
  const std::wstring name = Widen(resourceName);
  const bool own = !name.empty() && name != kApplicationIcon;
  if (!own && bigIcon_ == nullptr && smallIcon_ == nullptr) return;
  auto load = [&](int metric) -> HICON {
    if (!own) return nullptr;
    const int size = GetSystemMetrics(metric);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, size,
                                         size, LR_DEFAULTCOLOR));
  };
  HICON big = load(SM_CXICON);
  HICON small = load(SM_CXSMICON);
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
  if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
  bigIcon_ = big;
  smallIcon_ = small;
}

void TWin32FormPeer::SetTabOrder(const std::vector<TWinControl*>& stops) {
  // The dialog manager tabs through WS_TABSTOP children in z-order, and from
  // a child without the style it goes on from that child's place. So every
  // focusable child takes its place in tab order, and only the stops get
  // the style.
  std::vector<std::tuple<int, std::size_t, TWinControl*>> order;
  const auto& controls = form_.Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (auto* win = dynamic_cast<TWinControl*>(controls[i]))
      order.emplace_back(win->TabOrder(), i, win);
  }
  std::sort(order.begin(), order.end());
  // Children are made in tab order as a rule; then nothing moves, since each
  // move is a round trip to the server. Windows between them that take no
  // focus, the labels', do not count.
  // Until a child is moved here, the children stand in the order they were
  // made, and that order is known without asking the server.
  bool inOrder = true;
  HWND at = reordered_ ? GetWindow(hwnd_, GW_CHILD) : nullptr;
  int made = 0;
  for (const auto& entry : order) {
    auto* child = dynamic_cast<TWin32Child*>(std::get<2>(entry)->BasePeer());
    if (child == nullptr) continue;
    if (!reordered_) {
      inOrder = child->Serial() > made;
      made = child->Serial();
    } else {
      while (at != nullptr && at != child->Hwnd())
        at = GetWindow(at, GW_HWNDNEXT);
      inOrder = at != nullptr;
    }
    if (!inOrder) break;
  }
  if (!inOrder) reordered_ = true;
  HWND after = HWND_TOP;
  for (const auto& [tabOrder, index, control] : order) {
    auto* child = dynamic_cast<TWin32Child*>(control->BasePeer());
    if (child == nullptr) continue;
    const bool stop = std::find(stops.begin(), stops.end(), control) != stops.end();
    HWND hwnd = child->Hwnd();
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const DWORD wanted = stop ? style | WS_TABSTOP : style & ~static_cast<DWORD>(WS_TABSTOP);
    if (wanted != style) SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
    if (!inOrder) SetWindowPos(hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = hwnd;
  }
}

void TWin32FormPeer::Show() {
  TWin32AppWindow& app = Win32Backend().AppWindow();
  if (!shown_) {
    shown_ = true;
    // Made on a monitor of another resolution than the one the form was
    // laid out for (the system's), the form lays itself out for it first.
    const int dpi = WindowDpi(hwnd_, dpi_);
    if (dpi != dpi_) ResolutionChanged(dpi, nullptr);
    // The first show follows the show state the process was started with.
    if (Win32Backend().TakeStartupMinimized()) {
      app.StartMinimized(hwnd_);
      return;
    }
  }
  // The form first and its taskbar button after: mapping the button's window
  // costs the window manager and the X server a few milliseconds that would
  // otherwise come before the form is seen.
  ShowWindow(hwnd_, SW_SHOW);
  app.ShowWith(hwnd_);
  SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);
}

void TWin32FormPeer::Hide() {
  // Only a shown window is hidden: the process's first ShowWindow is kept for
  // the show state it was started with.
  if (!IsWindowVisible(hwnd_)) return;
  // Nobody can finish a drag or pick from a menu in a window they cannot see.
  EndModalLoops(hwnd_);
  ShowWindow(hwnd_, SW_HIDE);
}

LRESULT TWin32FormPeer::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (auto* child = TWin32Child::From(reinterpret_cast<HWND>(lParam))) {
        child->Command(HIWORD(wParam));
      }
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (auto* child = TWin32Child::From(reinterpret_cast<HWND>(lParam))) {
        child->Scrolled(LOWORD(wParam), HIWORD(wParam));
      }
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
      if (auto* child = TWin32Child::From(reinterpret_cast<HWND>(lParam))) {
        if (HBRUSH brush = child->ControlColor(reinterpret_cast<HDC>(wParam))) {
          return reinterpret_cast<LRESULT>(brush);
        }
      }
      break;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client,
               background_ != nullptr ? background_ : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case kGetDpiScaledSize: {
      // The size the window takes on a monitor of the new resolution, asked
      // before it goes there: the form's by its layout rule.
      const int dpi = LOWORD(wParam);
      const TRect client = form_.ClientRectAt(dpi);
      *reinterpret_cast<SIZE*>(lParam) =
          FrameSizeAt(client.Width, client.Height, style_, exStyle_, dpi);
      return TRUE;
    }
    case kDpiChanged:
      ResolutionChanged(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_GETOBJECT:
      if (auto answer = accessible_.Answer(hwnd_, wParam, lParam)) return *answer;
      break;
    case WM_ACTIVATE:
      Activate(wParam);
      return 0;
    case WM_SYSCOLORCHANGE:
      SystemColorsChanged(wParam, lParam);
      return 0;
    case WM_SYSCOMMAND:
      // Minimising goes through the application window, which hides its
      // owned windows and keeps the taskbar button.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        Win32Backend().AppWindow().Minimize();
        return 0;
      }
      break;
    case WM_CLOSE:
      form_.CloseRequested();
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void TWin32FormPeer::Activate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(hwnd_, focus)) lastFocus_ = focus;
    return;
  }
  if (HIWORD(wParam) != 0) return;  // activated while minimised
  Win32Backend().AppWindow().SetActiveForm(hwnd_);
  if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) &&
      IsWindowVisible(lastFocus_)) {
    ::SetFocus(lastFocus_);
    return;
  }
  form_.Activated();
  if (GetFocus() == nullptr || !IsChild(hwnd_, GetFocus())) ::SetFocus(hwnd_);
}

void TWin32FormPeer::SystemColorsChanged(WPARAM wParam, LPARAM lParam) {
  // The system tells top-level windows of a new colour scheme; a child
  // hears of it only from its parent, and the common controls keep brushes
  // of the old scheme until they do.
  for (HWND child = GetWindow(hwnd_, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    SendMessageW(child, WM_SYSCOLORCHANGE, wParam, lParam);
  }
  // The ground's brush, and whatever else the form has in system colours.
  form_.SystemColorsChanged();
  // Ground, fields, their edges and text all at once in the new scheme.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace win32
