/*
 * Maintains the ownership tree: construction adds a component to its owner's list and destruction
 * takes it out again.
 */
#include "toolkit/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  // Owned components go first, while components_ still exists for their destructors to erase
  // themselves from.
  DestroyComponents();
  if (owner_ != nullptr) std::erase(owner_->components_, this);
}

TComponent* TComponent::Components(int index) const {
  return components_.at(static_cast<std::size_t>(index));
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (TComponent* component : components_) {
    if (component->Name() == name) return component;
  }
  return nullptr;
}

bool TComponent::Loading() const {
  // Climbs the owner chain, so one flag on an ancestor covers its descendants.
  return loading_ || (owner_ != nullptr && owner_->Loading());
}

void TComponent::DestroyComponents() {
  // Each destructor takes itself out of the list.
  while (!components_.empty())
    delete components_.back();
}
