#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/Font.h"
#include "toolkit/Geometry.h"

// What a backend implements behind each portable control. A peer shows the
// portable state it is given and reports user input back to its control
// through the control's entry points (TEdit::TextEdited, TScrollBar::Scroll,
// TForm::Activated, TForm::CloseRequested). A write through a peer never
// reports anything back: the peer swallows the notification its own write
// causes.
class TControlPeer {
 public:
  virtual ~TControlPeer() = default;
  virtual void SetBounds(const TRect& bounds) = 0;  // within the parent's client area
  virtual void SetVisible(bool visible) = 0;
  // What assistive technology calls the control; never shown. Empty: the
  // platform's own name, if it has one.
  virtual void SetAccessibleName(const std::string& name) = 0;
};

class TWinControlPeer : public TControlPeer {
 public:
  virtual void SetFocus() = 0;
  virtual bool HasFocus() const = 0;
};

class TEditPeer : public TWinControlPeer {
 public:
  // A program write: the caret goes to the end of the new text, nothing selected.
  virtual void SetText(const std::string& text) = 0;
  virtual int SelStart() const = 0;
  virtual int SelLength() const = 0;
  // Start and length in characters, already within the text.
  virtual void SetSelection(int start, int length) = 0;
  virtual void SetMaxLength(int maxLength) = 0;  // 0: no limit; user input only
  virtual void SetReadOnly(bool readOnly) = 0;
  virtual void SetImeDisabled(bool disabled) = 0;
  virtual void SetAutoSelect(bool autoSelect) = 0;  // select all on focus by Tab
};

enum class TScrollBarKind : std::uint8_t { Horizontal, Vertical };

class TScrollBarPeer : public TWinControlPeer {
 public:
  virtual void SetKind(TScrollBarKind kind) = 0;
  virtual void SetRange(int min, int max) = 0;
  virtual void SetPosition(int position) = 0;  // moves the thumb; reports nothing
  virtual void SetSteps(int smallChange, int largeChange) = 0;
  virtual void SetPageSize(int pageSize) = 0;
};

class TLabelPeer : public TControlPeer {
 public:
  // Repaint, at the window's next paint, as one solid fill in `rgb`.
  virtual void SetColor(std::uint32_t rgb) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
};

enum class TFormBorderStyle : std::uint8_t { None, Single, Sizeable, Dialog, ToolWindow };

enum class TBorderIcon : std::uint8_t { SystemMenu = 1, Minimize = 2, Maximize = 4, Help = 8 };
using TBorderIcons = std::uint8_t;  // bits of TBorderIcon

class TWinControl;

// For a form, SetBounds gives the outer top-left corner of the frame on the
// screen and the size of the client area, and SetVisible shows or hides the
// window.
class TFormPeer : public TWinControlPeer {
 public:
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetBorder(TFormBorderStyle style, TBorderIcons icons) = 0;
  virtual void SetColor(std::uint32_t rgb) = 0;
  virtual void SetFont(const TFont& font) = 0;
  virtual void SetIcon(const std::string& resourceName) = 0;  // empty: the application's
  // The tab stops in tab order; called again whenever that order changes.
  virtual void SetTabOrder(const std::vector<TWinControl*>& stops) = 0;
};
