#pragma once

#include "toolkit/win32/Win32Api.h"

#include "toolkit/Peers.h"

namespace win32 {

// The native child window behind a control. The form's window procedure finds
// it through the child's GWLP_USERDATA and hands it the notifications the
// child sends its parent.
class TWin32Child {
 public:
  virtual ~TWin32Child();
  TWin32Child() = default;
  TWin32Child(const TWin32Child&) = delete;
  TWin32Child& operator=(const TWin32Child&) = delete;

  HWND Hwnd() const { return hwnd_; }

  // WM_COMMAND from this child.
  virtual void Command(WORD /*code*/) {}
  // WM_HSCROLL or WM_VSCROLL from this child.
  virtual void Scrolled(WORD /*code*/, WORD /*position*/) {}
  // WM_CTLCOLOR* for this child: the brush to paint with, or nothing for the
  // default.
  virtual HBRUSH ControlColor(HDC /*dc*/) { return nullptr; }

  // The object behind a child window of ours, if it is one.
  static TWin32Child* From(HWND hwnd);

 protected:
  // Makes the window under `parent`, with the parent's font.
  void Create(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent);

 private:
  HWND hwnd_ = nullptr;
};

// The TControlPeer part every child shares.
template <class Base>
class TChildPeer : public Base, public TWin32Child {
 public:
  void SetBounds(const TRect& r) override {
    MoveWindow(Hwnd(), r.Left, r.Top, r.Width, r.Height, TRUE);
  }
  void SetVisible(bool visible) override { ShowWindow(Hwnd(), visible ? SW_SHOWNA : SW_HIDE); }
};

template <class Base>
class TFocusableChildPeer : public TChildPeer<Base> {
 public:
  void SetFocus() override { ::SetFocus(this->Hwnd()); }
  bool HasFocus() const override { return GetFocus() == this->Hwnd(); }
};

}  // namespace win32
