#pragma once
// Callbacks posted from any thread, run one at a time on the GUI thread in
// posting order, each once. Every post is one message to the host's message
// window, so a callback that opens a modal loop does not hold up the rest.
#include <deque>
#include <mutex>

#include "ComSupport.h"
#include "services/MessageWindow.h"

class DispatchQueue {
 public:
  // The message that runs the next callback.
  static constexpr UINT kRunMessage = WM_APP + 1;

  explicit DispatchQueue(MessageWindow& window) : window_(window) {}

  // Any thread; returns at once. The callback is held until it has run.
  HRESULT Post(IUnknown* callback);
  // GUI thread: runs the oldest callback (its IDispatchCallback Run).
  void RunNext();
  // Releases every waiting callback without running it.
  void Clear();

 private:
  MessageWindow& window_;
  std::mutex mutex_;
  std::deque<InterfacePtr<IUnknown>> pending_;
};
