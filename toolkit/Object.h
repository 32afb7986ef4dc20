#pragma once

#include <functional>

// The root of everything an event can come from.
class TObject {
 public:
  virtual ~TObject() = default;
};

// A change event's handler; it is told which object raised it.
using TNotifyEvent = std::function<void(TObject* Sender)>;
