#pragma once

#include <optional>
#include <string>

#include "toolkit/Component.h"
#include "toolkit/Geometry.h"
#include "toolkit/Peers.h"

struct TScaling;
class TWinControl;

// A component with a place in its parent's client area. Its native side (the
// peer) exists while its parent has one.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width; }
  int Height() const { return bounds_.Height; }
  const TRect& BoundsRect() const { return bounds_; }
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetBounds(const TRect& bounds);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // The name screen readers and other assistive technology give the control.
  // It is not shown and changes nothing else: for a control without a
  // visible label of its own.
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(const std::string& name);

  // The native side, while there is one.
  virtual TControlPeer* BasePeer() const = 0;
  bool HasPeer() const { return BasePeer() != nullptr; }

  // The form's layout rule applied to `design`, a rectangle of this control
  // laid out for `designTextHeight`, now that the text is `textHeight` high.
  virtual TRect ScaledBounds(const TRect& design, const TScaling& scaling, int designTextHeight,
                             int textHeight) const;

  // The desktop's colours have changed: a control showing a system colour
  // resolves it again. Plain colours stay as they are.
  virtual void SystemColorsChanged() {}

 protected:
  // Creates the peer under the parent's and hands it the whole state.
  virtual void CreatePeer() = 0;
  virtual void DestroyPeer() = 0;
  // The native window a child's peer goes into, while it exists.
  TFormPeer* ParentFormPeer() const;
  // Pushes the state every control has to a peer just made.
  void InitPeer(TControlPeer& peer) const;

 private:
  friend class TWinControl;
  friend class TForm;
  TWinControl* parent_ = nullptr;
  TRect bounds_;
  // As the form's description gave it, for laying the form out again on a
  // screen of another resolution.
  std::optional<TRect> designBounds_;
  bool visible_ = true;
  std::string accessibleName_;
};
