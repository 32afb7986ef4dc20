#pragma once

#include "toolkit/win32/Win32Api.h"

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/Peers.h"
#include "toolkit/win32/Win32Child.h"

class TEdit;
class TLabel;
class TScrollBar;

namespace win32 {

// A native EDIT. Program writes swallow the EN_CHANGE they cause; every other
// EN_CHANGE reports the text to the control, which ignores a report of the
// text it already holds (the edit sends one after refusing a key at its limit).
class TWin32EditPeer : public TFocusableChildPeer<TEditPeer> {
 public:
  TWin32EditPeer(TEdit& edit, HWND parent);
  ~TWin32EditPeer() override;

  void SetText(const std::string& text) override;
  int SelStart() const override;
  int SelLength() const override;
  void SetSelection(int start, int length) override;
  void SetMaxLength(int maxLength) override;
  void SetReadOnly(bool readOnly) override;
  void SetImeDisabled(bool disabled) override;
  void SetAutoSelect(bool autoSelect) override;

  void Command(WORD code) override;
  HBRUSH ControlColor(HDC dc) override;

 protected:
  LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // What a typed surrogate does; nothing for any other character.
  std::optional<LRESULT> SurrogateHalf(wchar_t unit);

  TEdit& edit_;
  wchar_t pendingHigh_ = L'\0';  // the first half of a character being typed
  HIMC savedContext_ = nullptr;
  bool imeDisabled_ = false;
  bool readOnly_;
  bool autoSelect_ = true;
  bool writing_ = false;
  std::optional<std::wstring> madeWith_;  // the text the window was made with, until written
};

// A native SCROLLBAR. It moves only when told to; every WM_HSCROLL it sends
// becomes one TScrollBar::Scroll.
class TWin32ScrollBarPeer : public TFocusableChildPeer<TScrollBarPeer> {
 public:
  TWin32ScrollBarPeer(TScrollBar& bar, HWND parent);

  void SetKind(TScrollBarKind kind) override;
  void SetRange(int min, int max) override;
  void SetPosition(int position) override;
  void SetSteps(int /*smallChange*/, int /*largeChange*/) override {}
  void SetPageSize(int pageSize) override;

  void Scrolled(WORD code, WORD position) override;

 private:
  void ApplyRange();

  TScrollBar& bar_;
  int min_ = 0;
  int max_ = 100;
  int pageSize_ = 0;
};

// A STATIC without text that fills itself with the label's colour.
class TWin32LabelPeer : public TChildPeer<TLabelPeer> {
 public:
  TWin32LabelPeer(TLabel& label, HWND parent);
  ~TWin32LabelPeer() override;

  void SetColor(std::uint32_t rgb) override;
  void SetCaption(const std::string& caption) override;

  HBRUSH ControlColor(HDC dc) override;

 private:
  COLORREF color_ = 0;
  HBRUSH brush_ = nullptr;
  std::string caption_;  // the window's text; it is made with none
};

}  // namespace win32
