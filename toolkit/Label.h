#pragma once

#include <memory>
#include <string>

#include "toolkit/Color.h"
#include "toolkit/Control.h"

// A label; without a caption, an opaque label is a plain swatch of its colour.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);
  ~TLabel() override;

  TColor Color() const { return color_; }
  // Unchanged does nothing; otherwise the label is repainted as one solid
  // fill in the new colour.
  void SetColor(TColor color);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }

  TControlPeer* BasePeer() const override { return peer_.get(); }
  void SystemColorsChanged() override;

 protected:
  void CreatePeer() override;
  void DestroyPeer() override { peer_.reset(); }

 private:
  std::unique_ptr<TLabelPeer> peer_;
  TColor color_ = clBtnFace;
  std::string caption_;
  bool autoSize_ = true;
  bool transparent_ = false;
};
