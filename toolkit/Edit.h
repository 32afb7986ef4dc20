#pragma once

#include <memory>
#include <string>

#include "toolkit/Object.h"
#include "toolkit/WinControl.h"

enum class TImeMode : std::uint8_t { NoControl, Disable, Close, Open, DontCare };

// A single-line entry field.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);
  ~TEdit() override;

  const std::string& Text() const { return text_; }
  // Unchanged text does nothing at all. A different text is stored and shown
  // (caret at its end), and then OnChange runs, before SetText returns.
  void SetText(const std::string& text);

  // The caret and selection, in characters.
  int SelStart() const;
  int SelLength() const;
  // Places the caret, clamped to 0..length, with nothing selected.
  void SetSelStart(int position);
  void SelectAll();

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);  // 0: no limit; applies to user input only
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  TImeMode ImeMode() const { return imeMode_; }
  void SetImeMode(TImeMode mode);
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool autoSelect);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }

  const TNotifyEvent& OnChange() const { return onChange_; }
  void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

  // Entry point of the peer: the user changed the text (typing, deleting,
  // paste, cut, undo), one report per action. A report of the text the field
  // already holds is no change and does nothing.
  void TextEdited(const std::string& text);

  TRect ScaledBounds(const TRect& design, const TScaling& scaling, int designTextHeight,
                     int textHeight) const override;

 protected:
  TWinControlPeer* WinPeer() const override { return peer_.get(); }
  void CreatePeer() override;
  void DestroyPeer() override { peer_.reset(); }

 private:
  void Changed();

  std::unique_ptr<TEditPeer> peer_;
  std::string text_;
  int maxLength_ = 0;
  bool readOnly_ = false;
  TImeMode imeMode_ = TImeMode::DontCare;
  bool autoSelect_ = true;
  bool autoSize_ = true;
  TNotifyEvent onChange_;
};
