#pragma once

#include <vector>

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

  // One handler run: who raised it, and how many handlers were active with it.
  struct TRun {
    TObject* Sender;
    int Depth;
    bool operator==(const TRun&) const = default;
  };

  int Runs() const { return static_cast<int>(runs_.size()); }
  int MaxDepth() const { return maxDepth_; }
  // Every run, in the order the handlers started.
  const std::vector<TRun>& Log() const { return runs_; }
  void Reset() {
    runs_.clear();
    maxDepth_ = 0;
  }

 private:
  friend void RaiseEvent(const TNotifyEvent&, TObject*);
  TEventTrace* previous_;
  std::vector<TRun> runs_;
  int maxDepth_ = 0;
};
