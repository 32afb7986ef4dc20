#pragma once

#include "toolkit/win32/Win32Api.h"

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/Peers.h"
#include "toolkit/win32/Win32Accessible.h"

class TForm;

namespace win32 {

// The top-level window of a form, owned by the application window. Its
// window procedure is the one place where native notifications enter the
// toolkit: it finds the child's object and forwards EN_CHANGE, WM_HSCROLL and
// the colour requests to it, and turns activation, closing and a new colour
// scheme into the form's entry points.
class TWin32FormPeer : public TFormPeer {
 public:
  explicit TWin32FormPeer(TForm& form);
  ~TWin32FormPeer() override;
  TWin32FormPeer(const TWin32FormPeer&) = delete;
  TWin32FormPeer& operator=(const TWin32FormPeer&) = delete;

  void SetBounds(const TRect& bounds) override;
  void SetVisible(bool visible) override;
  void SetAccessibleName(const std::string& name) override { accessible_.Set(name); }
  void SetFocus() override;
  bool HasFocus() const override;
  void SetCaption(const std::string& caption) override;
  void SetBorder(TFormBorderStyle style, TBorderIcons icons) override;
  void SetColor(std::uint32_t rgb) override;
  void SetFont(const TFont& font) override;
  void SetIcon(const std::string& resourceName) override;
  void SetTabOrder(const std::vector<TWinControl*>& stops) override;

  HWND Hwnd() const { return hwnd_; }
  TForm& Form() const { return form_; }

 private:
  template <class T>
  friend LRESULT CALLBACK ObjectWindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Activate(WPARAM wParam);
  // The window is now on a monitor of `dpi`: the form lays itself out again,
  // and the window goes to `suggested`'s top-left corner, or stays where it
  // is placed when there is none.
  void ResolutionChanged(int dpi, const RECT* suggested);
  void SystemColorsChanged(WPARAM wParam, LPARAM lParam);
  void ApplyBounds(UINT flags = 0);
  void Show();
  void Hide();

  TForm& form_;
  HWND hwnd_ = nullptr;
  TRect bounds_;
  int dpi_ = 96;              // of the monitor the window is on
  bool relayingOut_ = false;  // the form is laying itself out for dpi_
  std::string caption_;
  DWORD style_ = 0;
  DWORD exStyle_ = 0;
  HBRUSH background_ = nullptr;
  HFONT font_ = nullptr;
  TFont fontMade_;  // what font_ was made from
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  TAccessibleName accessible_;
  HWND lastFocus_ = nullptr;  // the child to give the focus back to on activation
  bool shown_ = false;
  bool reordered_ = false;  // a child moved in z-order by SetTabOrder
};

}  // namespace win32
