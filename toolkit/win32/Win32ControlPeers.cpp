#include "toolkit/win32/Win32ControlPeers.h"

#include <imm.h>
#include <oleacc.h>

#include <algorithm>
#include <utility>

#include "toolkit/Edit.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/win32/WideText.h"

namespace win32 {
namespace {

// The styles a control is made with, as it starts: shown or not, a tab stop
// or not, so that nothing need change them once it is made.
DWORD StartStyle(const TWinControl& control) {
  DWORD style = 0;
  if (control.Visible()) style |= WS_VISIBLE;
  if (control.Visible() && control.TabStop()) style |= WS_TABSTOP;
  return style;
}

}  // namespace

// ---- EDIT ----

TWin32EditPeer::TWin32EditPeer(TEdit& edit, HWND parent)
    : TFocusableChildPeer(ROLE_SYSTEM_TEXT),
      edit_(edit),
      readOnly_(edit.ReadOnly()),
      madeWith_(Widen(edit.Text())) {
  Create(L"EDIT", StartStyle(edit) | ES_LEFT | ES_AUTOHSCROLL | (readOnly_ ? ES_READONLY : 0U),
         WS_EX_CLIENTEDGE, parent, edit.BoundsRect(), madeWith_->c_str());
  SendMessageW(Hwnd(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

TWin32EditPeer::~TWin32EditPeer() {
  if (IsWindow(Hwnd()) && imeDisabled_) ImmAssociateContext(Hwnd(), savedContext_);
}

LRESULT TWin32EditPeer::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = Hwnd();
  const bool cut = message == WM_CUT || (message == WM_CHAR && wParam == 0x18) ||
                   (message == WM_KEYDOWN && wParam == 'X' && GetKeyState(VK_CONTROL) < 0) ||
                   (message == WM_KEYDOWN && wParam == VK_DELETE && GetKeyState(VK_SHIFT) < 0);
  if (cut) {
    // A cut of nothing would still leave an undo step that moves the caret.
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start == end) return 0;
  }
  if (message == WM_CHAR) {
    if (auto handled = SurrogateHalf(static_cast<wchar_t>(wParam))) return *handled;
  }
  const bool undo =
      message == WM_UNDO || message == EM_UNDO || (message == WM_CHAR && wParam == 0x1A);
  // With nothing to undo, the native undo still moves the caret.
  if (undo && SendMessageW(hwnd, EM_CANUNDO, 0, 0) == 0) return 0;
  LRESULT result = CallNative(message, wParam, lParam);
  // Without AutoSelect the dialog manager must not select the text on Tab.
  if (message == WM_GETDLGCODE && !autoSelect_) result &= ~DLGC_HASSETSEL;
  return result;
}

std::optional<LRESULT> TWin32EditPeer::SurrogateHalf(wchar_t unit) {
  // A character beyond the first plane is typed as two WM_CHARs, one per
  // surrogate, and the native edit would take each as an edit of its own,
  // the first leaving half a character. The pair goes in as one
  // replacement of the selection instead: one edit, one undo step.
  const bool high = unit >= 0xD800 && unit <= 0xDBFF;
  const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
  const wchar_t pending = std::exchange(pendingHigh_, L'\0');
  if (high) {
    pendingHigh_ = unit;
    return 0;
  }
  if (!low) return std::nullopt;
  // Half a character alone is no character.
  if (pending == L'\0' || readOnly_) return 0;
  HWND hwnd = Hwnd();
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const auto limit = static_cast<DWORD>(SendMessageW(hwnd, EM_GETLIMITTEXT, 0, 0));
  const auto length = static_cast<DWORD>(GetWindowTextLengthW(hwnd));
  // Both halves or neither: a keystroke the limit has no room for is refused.
  if (length - (end - start) + 2 > limit) return 0;
  const wchar_t pair[] = {pending, unit, L'\0'};
  CallNative(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pair));
  return 0;
}

void TWin32EditPeer::SetText(const std::string& text) {
  const std::wstring wide = Widen(text);
  // The first write is of the text the window was made with, as a rule.
  const bool made = madeWith_ && *madeWith_ == wide;
  madeWith_.reset();
  if (!made) {
    writing_ = true;
    SetWindowTextW(Hwnd(), wide.c_str());
    writing_ = false;
  }
  // Undo steps before a program write would bring back texts the program
  // has replaced.
  SendMessageW(Hwnd(), EM_EMPTYUNDOBUFFER, 0, 0);
  const auto end = static_cast<WPARAM>(wide.size());
  SendMessageW(Hwnd(), EM_SETSEL, end, static_cast<LPARAM>(end));
}

int TWin32EditPeer::SelStart() const {
  DWORD start = 0;
  SendMessageW(Hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return CharIndex(WindowText(Hwnd()), static_cast<int>(start));
}

int TWin32EditPeer::SelLength() const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(Hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring text = WindowText(Hwnd());
  return CharIndex(text, static_cast<int>(end)) - CharIndex(text, static_cast<int>(start));
}

void TWin32EditPeer::SetSelection(int start, int length) {
  const std::wstring text = WindowText(Hwnd());
  const int from = UnitOffset(text, start);
  const int to = UnitOffset(text, start + length);
  SendMessageW(Hwnd(), EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
}

void TWin32EditPeer::SetMaxLength(int maxLength) {
  SendMessageW(Hwnd(), EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength), 0);
}

void TWin32EditPeer::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  SendMessageW(Hwnd(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void TWin32EditPeer::SetImeDisabled(bool disabled) {
  if (disabled == imeDisabled_) return;
  imeDisabled_ = disabled;
  if (disabled) {
    savedContext_ = ImmAssociateContext(Hwnd(), nullptr);
  } else {
    ImmAssociateContext(Hwnd(), savedContext_);
    savedContext_ = nullptr;
  }
}

void TWin32EditPeer::SetAutoSelect(bool autoSelect) {
  autoSelect_ = autoSelect;
}

void TWin32EditPeer::Command(WORD code) {
  if (code != EN_CHANGE || writing_) return;
  edit_.TextEdited(Narrow(WindowText(Hwnd())));
}

HBRUSH TWin32EditPeer::ControlColor(HDC dc) {
  // A read-only field keeps the ordinary field background.
  if (!readOnly_) return nullptr;
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return GetSysColorBrush(COLOR_WINDOW);
}

// ---- SCROLLBAR ----

TWin32ScrollBarPeer::TWin32ScrollBarPeer(TScrollBar& bar, HWND parent)
    : TFocusableChildPeer(ROLE_SYSTEM_SCROLLBAR), bar_(bar) {
  Create(L"SCROLLBAR",
         StartStyle(bar) | (bar.Kind() == TScrollBarKind::Vertical ? SBS_VERT : SBS_HORZ), 0,
         parent, bar.BoundsRect());
}

void TWin32ScrollBarPeer::SetKind(TScrollBarKind kind) {
  const auto old = static_cast<DWORD>(GetWindowLongW(Hwnd(), GWL_STYLE));
  const DWORD style = (old & ~static_cast<DWORD>(SBS_VERT)) |
                      (kind == TScrollBarKind::Vertical ? SBS_VERT : SBS_HORZ);
  if (style == old) return;
  SetWindowLongW(Hwnd(), GWL_STYLE, static_cast<LONG>(style));
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

void TWin32ScrollBarPeer::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  ApplyRange();
}

void TWin32ScrollBarPeer::SetPageSize(int pageSize) {
  pageSize_ = pageSize;
  ApplyRange();
}

void TWin32ScrollBarPeer::ApplyRange() {
  // The native bar stops a page short of its maximum; ours reaches Max.
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = min_;
  info.nMax = max_ + std::max(pageSize_ - 1, 0);
  info.nPage = static_cast<UINT>(pageSize_);
  SetScrollInfo(Hwnd(), SB_CTL, &info, Shown());
}

void TWin32ScrollBarPeer::SetPosition(int position) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(Hwnd(), SB_CTL, &info, Shown());
}

void TWin32ScrollBarPeer::Scrolled(WORD code, WORD position) {
  int thumb = position;
  if (min_ < 0 || max_ > 0xFFFF) {
    // The message carries 16 bits; the bar knows the whole track position.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(Hwnd(), SB_CTL, &info);
    thumb = info.nTrackPos;
  }
  switch (code) {
    case SB_LINELEFT:
      return bar_.Scroll(TScrollCode::LineBack);
    case SB_LINERIGHT:
      return bar_.Scroll(TScrollCode::LineOn);
    case SB_PAGELEFT:
      return bar_.Scroll(TScrollCode::PageBack);
    case SB_PAGERIGHT:
      return bar_.Scroll(TScrollCode::PageOn);
    case SB_THUMBTRACK:
      return bar_.Scroll(TScrollCode::ThumbTrack, thumb);
    case SB_THUMBPOSITION:
      return bar_.Scroll(TScrollCode::ThumbPosition, thumb);
    case SB_LEFT:
      return bar_.Scroll(TScrollCode::Top);
    case SB_RIGHT:
      return bar_.Scroll(TScrollCode::Bottom);
    case SB_ENDSCROLL:
      return bar_.Scroll(TScrollCode::EndScroll);
    default:
      return;
  }
}

// ---- STATIC ----

// A swatch is a picture of its colour.
TWin32LabelPeer::TWin32LabelPeer(TLabel& label, HWND parent) : TChildPeer(ROLE_SYSTEM_GRAPHIC) {
  Create(L"STATIC", (label.Visible() ? WS_VISIBLE : 0U) | SS_LEFT | SS_NOPREFIX, 0, parent,
         label.BoundsRect());
}

TWin32LabelPeer::~TWin32LabelPeer() {
  if (brush_ != nullptr) DeleteObject(brush_);
}

void TWin32LabelPeer::SetColor(std::uint32_t rgb) {
  // The toolkit's colour layout is the COLORREF's: red in the low byte.
  const COLORREF color = rgb & 0xFFFFFF;
  HBRUSH brush = CreateSolidBrush(color);
  if (brush == nullptr) throw Exception("A brush for a label could not be made");
  if (brush_ != nullptr) DeleteObject(brush_);
  brush_ = brush;
  color_ = color;
  if (Shown()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

void TWin32LabelPeer::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  SetWindowTextW(Hwnd(), Widen(caption).c_str());
}

HBRUSH TWin32LabelPeer::ControlColor(HDC dc) {
  SetBkColor(dc, color_);
  return brush_;
}

}  // namespace win32
