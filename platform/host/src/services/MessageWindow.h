#pragma once
// A hidden message-only window on the GUI thread. Messages posted to it from
// any thread are handled on the GUI thread, also while a modal loop (a message
// box, a menu, a dialog) runs there: modal loops dispatch posted window
// messages, while they drop messages posted to the thread itself.
#include <windows.h>

#include <functional>
#include <map>
#include <mutex>

class MessageWindow {
 public:
  using Handler = std::function<void()>;

  MessageWindow() = default;
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;
  ~MessageWindow() { Destroy(); }

  // Creates the window on the calling thread, which becomes the GUI thread.
  // `handlers` maps private messages (WM_APP and above) to what they do.
  HRESULT Create(std::map<UINT, Handler> handlers);
  // Destroys the window; later posts fail.
  void Destroy();

  // Any thread: posts `message`, whose handler runs later on the GUI thread.
  HRESULT Post(UINT message);

  // The window, for timers that tick on the GUI thread (null when closed).
  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::map<UINT, Handler> handlers_;
  mutable std::mutex mutex_;  // guards window_ against posts during Destroy
  HWND window_ = nullptr;
};
