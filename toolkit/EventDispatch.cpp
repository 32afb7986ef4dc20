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
  // A copy runs, so a handler may replace its control's handler; and nothing
  // may unwind into the platform's dispatch that called us.
  const TNotifyEvent run = handler;
  try {
    run(sender);
  } catch (...) {
    HandleHandlerException(std::current_exception());
  }
  --activeHandlers;
}
