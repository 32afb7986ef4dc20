#pragma once

#include "toolkit/win32/Win32Api.h"

#include <string>

#include "toolkit/Peers.h"
#include "toolkit/win32/Win32Accessible.h"

namespace win32 {

// The native child window behind a control. The form's window procedure finds
// it by the child's handle and hands it the notifications the child sends
// its parent. The child's own messages pass through WindowMessage
// on their way to the control's window procedure.
class TWin32Child {
 public:
  virtual ~TWin32Child();
  TWin32Child(const TWin32Child&) = delete;
  TWin32Child& operator=(const TWin32Child&) = delete;

  HWND Hwnd() const { return hwnd_; }
  // Children of a window are made at the bottom of its z-order: a later one
  // has a greater serial.
  int Serial() const { return serial_; }

  // WM_COMMAND from this child.
  virtual void Command(WORD /*code*/) {}
  // WM_HSCROLL or WM_VSCROLL from this child.
  virtual void Scrolled(WORD /*code*/, WORD /*position*/) {}
  // WM_CTLCOLOR* for this child: the brush to paint with, or nothing for the
  // default.
  virtual HBRUSH ControlColor(HDC /*dc*/) { return nullptr; }

  void SetAccessibleName(const std::string& name) { accessible_.Set(name); }

  // The object behind a child window of ours, if it is one.
  static TWin32Child* From(HWND hwnd);

 protected:
  // `accessibleRole`: what the control is to assistive technology, one of
  // the ROLE_SYSTEM_* values.
  explicit TWin32Child(LONG accessibleRole) : accessible_(accessibleRole) {}
  // Makes the window under `parent` at `bounds`, with the parent's font and
  // `text`.
  void Create(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent,
              const TRect& bounds, const wchar_t* text = L"");
  // Moves the window; where it already is, nothing happens.
  void Place(const TRect& bounds);
  // Whether the window is on the screen: a hidden one is painted whole when
  // it is shown, so what it shows need not be repainted before.
  bool Shown() const { return IsWindowVisible(hwnd_) != FALSE; }
  // A message to this child, before the control's own procedure sees it.
  virtual LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallNative(message, wParam, lParam);
  }
  // The control's own procedure.
  LRESULT CallNative(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  int serial_ = 0;
  WNDPROC nativeProc_ = nullptr;
  TRect bounds_;
  TAccessibleName accessible_;
};

// The TControlPeer part every child shares.
template <class Base>
class TChildPeer : public Base, public TWin32Child {
 public:
  explicit TChildPeer(LONG accessibleRole) : TWin32Child(accessibleRole) {}
  void SetBounds(const TRect& r) override { Place(r); }
  void SetVisible(bool visible) override {
    // A child is made visible; showing it again would be one more round trip.
    const bool shown = (GetWindowLongW(Hwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown != visible) ShowWindow(Hwnd(), visible ? SW_SHOWNA : SW_HIDE);
  }
  void SetAccessibleName(const std::string& name) override { TWin32Child::SetAccessibleName(name); }
};

template <class Base>
class TFocusableChildPeer : public TChildPeer<Base> {
 public:
  using TChildPeer<Base>::TChildPeer;
  void SetFocus() override { ::SetFocus(this->Hwnd()); }
  bool HasFocus() const override { return GetFocus() == this->Hwnd(); }
};

}  // namespace win32
