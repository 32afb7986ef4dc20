#pragma once

#include "toolkit/Object.h"

// Runs an event's handler the way the message dispatch around an event does:
// an exception escaping the handler is reported by the application's
// exception report (an EAbort silently) and goes no further, so an outer
// handler whose write raised this event carries on.
void RaiseEvent(const TNotifyEvent& handler, TObject* sender);

// Watches handler runs while it lives, like a signal spy: how many handlers
// ran and how many were active at once. Traces nest; the innermost one counts.
class TEventTrace {
 public:
  TEventTrace();
  ~TEventTrace();
  TEventTrace(const TEventTrace&) = delete;
  TEventTrace& operator=(const TEventTrace&) = delete;

  int Runs() const { return runs_; }
  int MaxDepth() const { return maxDepth_; }
  void Reset() { runs_ = maxDepth_ = 0; }

 private:
  friend void RaiseEvent(const TNotifyEvent&, TObject*);
  TEventTrace* previous_;
  int runs_ = 0;
  int maxDepth_ = 0;
};
