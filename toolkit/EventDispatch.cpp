#include "toolkit/EventDispatch.h"

#include <algorithm>

#include "toolkit/Application.h"

namespace {

TEventTrace* activeTrace = nullptr;
int activeHandlers = 0;

}  // namespace

TEventTrace::TEventTrace() : previous_(activeTrace) {
  activeTrace = this;
}

TEventTrace::~TEventTrace() {
  activeTrace = previous_;
}

void RaiseEvent(const TNotifyEvent& handler, TObject* sender) {
  if (!handler) return;
  ++activeHandlers;
  if (activeTrace != nullptr) {
    activeTrace->runs_.push_back({sender, activeHandlers});
    activeTrace->maxDepth_ = std::max(activeTrace->maxDepth_, activeHandlers);
  }
  // Nothing may unwind into the platform's dispatch that called us.
  try {
    handler(sender);
  } catch (...) {
    HandleHandlerException(std::current_exception());
  }
  --activeHandlers;
}
