#pragma once
// The application's message loop on the GUI thread. Quit may come from any
// thread: it asks the message window to end the loop on the GUI thread. Keys
// pressed in the native controls of a window reach its menu bar's shortcut
// keys first, as accelerators do, then the dialog keys (Tab, Enter, Escape)
// work as they do among the window's windowless components.
#include <atomic>

#include "services/MessageWindow.h"

class MessageLoop {
 public:
  // The message that ends the loop.
  static constexpr UINT kQuitMessage = WM_APP + 2;

  explicit MessageLoop(MessageWindow& window) : window_(window) {}

  // Runs until Quit; the loop's result (S_OK after a Quit). A second Run
  // while one runs is refused.
  HRESULT Run();
  bool IsRunning() const { return running_.load(); }
  // Any thread.
  HRESULT Quit();
  // GUI thread, on kQuitMessage.
  void OnQuitMessage();

 private:
  MessageWindow& window_;
  std::atomic<bool> running_{false};
};
