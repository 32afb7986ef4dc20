#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Object.h"

// A named object with an owner. An owner destroys what it owns, newest
// first, when it is destroyed itself.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;
  TComponent* FindComponent(std::string_view name) const;

  // True while this component, or the one that owns it, is being built from
  // a window description; no change event runs then.
  bool Loading() const;
  void SetLoading(bool loading) { loading_ = loading; }

 protected:
  // Destroys the owned components now, newest first.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<TComponent*> components_;
  bool loading_ = false;
};
