#pragma once
// A control's notifier for repeated steps, made through the control's site.
// The notifier keeps its listeners alive while it runs, so the control does
// not listen itself: a small forwarder holding no reference passes the ticks
// on, and Disconnect cuts it off before the control goes.
#include "core/com/InterfacePtr.h"
#include "interfaces/Events.h"
#include "interfaces/Notifiers.h"

class NotifierHookup {
 public:
  NotifierHookup() = default;
  ~NotifierHookup() { Disconnect(); }
  NotifierHookup(const NotifierHookup&) = delete;
  NotifierHookup& operator=(const NotifierHookup&) = delete;

  // Makes the notifier through the site and sends its ticks to `target`.
  HRESULT Connect(IUnknown* site, INotifierListener* target);
  // Stops the notifier and stops forwarding.
  void Disconnect();

  void Start();
  void Stop();
  bool IsConnected() const { return notifier_.IsSet(); }

 private:
  InterfacePtr<INotifier> notifier_;
  InterfacePtr<IUnknown> listener_;
};
