/*
 * Peers that stand in for native windows by recording what they are told in public fields. Calls
 * from the toolkit go down into those fields, or into the edit model; user input comes up through
 * the control reference that edit and scroll bar peers hold. The form peer is the hub: it keeps
 * the one focus pointer and the list of labels to paint. Neither pointer owns anything, so child
 * peers sign off in their destructors and the form peer has to outlive them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/Peers.h"
#include "toolkit/memory/EditModel.h"

class TEdit;
class TForm;
class TLabel;
class TScrollBar;

namespace memory {

class TMemoryFormPeer;

// State every memory peer mirrors.
template <class Base>
class TMemoryPeer : public Base {
 public:
  void SetBounds(const TRect& bounds) override { Bounds = bounds; }
  void SetVisible(bool visible) override { Visible = visible; }
  void SetAccessibleName(const std::string& name) override { AccessibleName = name; }
  TRect Bounds;
  bool Visible = true;
  std::string AccessibleName;
};

// How the focus arrived, which decides whether a field selects its text.
enum class TFocusReason : std::uint8_t { Program, Tab, Mouse };

// Adds the focus to a peer, but keeps no flag of its own: the form peer's pointer is the only
// record, so two peers of one form can't both claim it.
template <class Base>
class TMemoryWinPeer : public TMemoryPeer<Base> {
 public:
  explicit TMemoryWinPeer(TMemoryFormPeer& form) : form_(form) {}
  ~TMemoryWinPeer() override;
  void SetFocus() override;
  bool HasFocus() const override;
  TMemoryFormPeer& Form() const { return form_; }
  // Called by the form peer once the focus has moved here; does nothing unless a peer overrides
  // it.
  virtual void FocusEntered(TFocusReason /*reason*/) {}

 private:
  // Used again in the destructor, so the form peer must still be alive then. For a form peer this
  // refers to itself.
  TMemoryFormPeer& form_;
};

// Program calls go straight to the model and report nothing. For a user edit the caller changes
// Model itself and hands the result to ReportEdit(), which is what tells the control.
class TMemoryEditPeer : public TMemoryWinPeer<TEditPeer> {
 public:
  TMemoryEditPeer(TEdit& edit, TMemoryFormPeer& form) : TMemoryWinPeer(form), edit_(edit) {}
  void SetText(const std::string& text) override { Model.SetText(text); }
  int SelStart() const override { return Model.SelStart(); }
  int SelLength() const override { return Model.SelLength(); }
  // The toolkit gives start and length, the model takes anchor and caret: (2, 3) becomes anchor 2
  // and caret 5, and the model clamps both to the text.
  void SetSelection(int start, int length) override { Model.SetSelection(start, start + length); }
  void SetMaxLength(int maxLength) override { Model.SetMaxLength(maxLength); }
  void SetReadOnly(bool readOnly) override { Model.SetReadOnly(readOnly); }
  void SetImeDisabled(bool disabled) override { ImeDisabled = disabled; }
  void SetAutoSelect(bool autoSelect) override { AutoSelect = autoSelect; }
  void FocusEntered(TFocusReason reason) override;

  // Tells the control after a user edit that changed the text.
  void ReportEdit(bool changed);
  TEdit& Edit() const { return edit_; }

  TEditModel Model;
  bool ImeDisabled = false;
  bool AutoSelect = true;

 private:
  TEdit& edit_;
};

class TMemoryScrollBarPeer : public TMemoryWinPeer<TScrollBarPeer> {
 public:
  TMemoryScrollBarPeer(TScrollBar& bar, TMemoryFormPeer& form) : TMemoryWinPeer(form), bar_(bar) {}
  void SetKind(TScrollBarKind kind) override { Kind = kind; }
  void SetRange(int min, int max) override;
  // Stored as given; it is not held to Min..Max here, nor when the range changes later.
  void SetPosition(int position) override { Position = position; }
  void SetSteps(int smallChange, int largeChange) override;
  void SetPageSize(int pageSize) override { PageSize = pageSize; }
  TScrollBar& Bar() const { return bar_; }

  TScrollBarKind Kind = TScrollBarKind::Horizontal;
  int Min = 0;
  int Max = 100;
  int Position = 0;
  int SmallChange = 1;
  int LargeChange = 1;
  int PageSize = 0;

 private:
  TScrollBar& bar_;
};

// Keeps the colour asked for apart from the colour shown, so that a change which was never painted
// can be told from one that was.
class TMemoryLabelPeer : public TMemoryPeer<TLabelPeer> {
 public:
  explicit TMemoryLabelPeer(TMemoryFormPeer& form);
  ~TMemoryLabelPeer() override;
  void SetColor(std::uint32_t rgb) override;
  void SetCaption(const std::string& caption) override { Caption = caption; }
  // The window's paint: a label asked to repaint fills itself now.
  void Paint();

  std::uint32_t Color = 0;    // asked for
  std::uint32_t Painted = 0;  // on screen after the last paint
  int RepaintRequests = 0;
  std::string Caption;

 private:
  TMemoryFormPeer& form_;
  // Set by SetColor() and cleared by Paint(), which does nothing while it is false.
  bool dirty_ = false;
};

class TMemoryFormPeer : public TMemoryWinPeer<TFormPeer> {
 public:
  // The base gets a reference to an object still under construction. That works because its
  // constructor only stores the reference.
  explicit TMemoryFormPeer(TForm& form) : TMemoryWinPeer(*this), form_(form) {}
  void SetCaption(const std::string& caption) override { Caption = caption; }
  void SetBorder(TFormBorderStyle style, TBorderIcons icons) override;
  void SetColor(std::uint32_t rgb) override { Color = rgb; }
  void SetFont(const TFont& font) override { Font = font; }
  void SetIcon(const std::string& resourceName) override { Icon = resourceName; }
  void SetTabOrder(const std::vector<TWinControl*>& stops) override { TabOrder = stops; }
  void SetVisible(bool visible) override;

  // Hides the base's Form(), which would return this peer; here it is the toolkit's form.
  TForm& Form() const { return form_; }
  // The focus, by program, Tab or mouse; nullptr takes it away.
  void Focus(TWinControlPeer* peer, TFocusReason reason);
  TWinControlPeer* FocusedPeer() const { return focused_; }
  void Forget(TWinControlPeer* peer);
  void Paint();
  void AddLabel(TMemoryLabelPeer* label) { labels_.push_back(label); }
  void RemoveLabel(TMemoryLabelPeer* label);

  std::string Caption;
  TFormBorderStyle BorderStyle = TFormBorderStyle::Sizeable;
  TBorderIcons BorderIcons = 0;
  std::uint32_t Color = 0;
  TFont Font;
  std::string Icon;
  std::vector<TWinControl*> TabOrder;

 private:
  TForm& form_;
  TWinControlPeer* focused_ = nullptr;
  // Not owned. A label adds itself in its constructor and takes itself out in its destructor, so
  // no pointer here outlives its label.
  std::vector<TMemoryLabelPeer*> labels_;
};

// These members are defined down here because they call into TMemoryFormPeer, which must be
// complete by then.
template <class Base>
TMemoryWinPeer<Base>::~TMemoryWinPeer() {
  // A form peer is its own form. When this base destructor runs, its focused_ member is already
  // gone, so it must not call Forget() on itself. The two pointers differ in type, hence the
  // comparison as void*.
  if (static_cast<void*>(&form_) != static_cast<void*>(this)) form_.Forget(this);
}

template <class Base>
void TMemoryWinPeer<Base>::SetFocus() {
  form_.Focus(this, TFocusReason::Program);
}

template <class Base>
bool TMemoryWinPeer<Base>::HasFocus() const {
  return form_.FocusedPeer() == this;
}

}  // namespace memory
