#pragma once

#include <vector>

#include "toolkit/Control.h"

// A control that can hold the keyboard focus and contain other controls.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);

  // Children in the order they were put in.
  const std::vector<TControl*>& Controls() const { return controls_; }

  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int tabOrder);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);

  bool Focused() const;
  void SetFocus();

  TControlPeer* BasePeer() const override { return WinPeer(); }

  // Passed on to every child.
  void SystemColorsChanged() override;

 protected:
  virtual TWinControlPeer* WinPeer() const = 0;
  // Creates the peers of the children, in order, once this one has its own.
  void CreateChildPeers();
  // Tells the form that the tab order may have changed.
  void TabOrderChanged();

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  std::vector<TControl*> controls_;
  int tabOrder_ = 0;
  bool tabStop_ = false;
};
