#pragma once
// Answers the modal windows a command opens, one step per window in order:
// message boxes, the system's file dialogs and the program's own dialogs.
// A thread timer looks for a new window of the thread every 50 ms, so the
// steps run inside whatever modal loop the command is in. A step that waits
// for work to be under way looks at each message the thread takes as well:
// work that posts its progress keeps the queue from emptying, and the
// timer's message comes only once it is empty, after the work.
#include <windows.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/util/AnsiPath.h"
#include "qvgui/QVWindow.h"

class ModalScript {
 public:
  // Handles a window; false leaves the step for the next window.
  using Step = std::function<bool(HWND)>;

  ModalScript() {
    Current() = this;
    timer_ = SetTimer(nullptr, 0, 50, &ModalScript::OnTimer);
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, &ModalScript::OnMessageTaken, nullptr, GetCurrentThreadId());
  }
  ~ModalScript() {
    UnhookWindowsHookEx(hook_);
    KillTimer(nullptr, timer_);
    Current() = nullptr;
  }
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // A message box: its text is recorded, `before` run while it is up, and
  // `button` pressed.
  ModalScript& Answer(int button, std::function<void(HWND)> before = nullptr) {
    steps_.push_back({[this, button, before](HWND window) {
      if (IsLibraryWindow(window) || !GetDlgItem(window, 0xFFFF)) return false;
      char text[1024] = {};
      GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
      messages.push_back(text);
      if (before) before(window);
      PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
      return true;
    }});
    return *this;
  }
  // A file dialog: its title and the name it proposes are recorded, `before`
  // run while it is up, `path` typed and OK pressed; an empty path cancels.
  ModalScript& Choose(const std::string& path) { return Choose(WidenAnsi(path)); }
  ModalScript& Choose(const std::wstring& path, std::function<void(HWND)> before = nullptr) {
    steps_.push_back({[this, path, before](HWND window) {
      if (IsLibraryWindow(window) || GetDlgItem(window, 0xFFFF)) return false;
      char title[256] = {};
      GetWindowTextA(window, title, sizeof title);
      fileDialogs.push_back(title);
      // The file name box is a combo box in explorer dialogs, an edit in others.
      wchar_t name[MAX_PATH] = {};
      for (int item : {0x47C, 0x480}) {
        if (!*name) GetDlgItemTextW(window, item, name, MAX_PATH);
      }
      proposedNames.push_back(name);
      if (before) before(window);
      if (path.empty()) {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
      }
      for (int item : {0x47C, 0x480}) SetDlgItemTextW(window, item, path.c_str());
      PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
      return true;
    }});
    return *this;
  }
  // One of the program's dialogs, with the caption given; with `ready`, at
  // the first look while it is up at which `ready` answers true (looking
  // at each message the thread takes, too).
  ModalScript& In(const std::string& caption, std::function<void(HWND)> act, std::function<bool()> ready = nullptr) {
    steps_.push_back({[this, caption, act, ready](HWND window) {
      char text[256] = {};
      GetWindowTextA(window, text, sizeof text);
      if (!IsLibraryWindow(window) || caption != text || (ready && !ready())) return false;
      dialogs.push_back(text);
      act(window);
      return true;
    }, ready != nullptr});
    return *this;
  }
  // A message box or file dialog, whichever comes: cancelled, its window
  // text recorded. Closes the script, so that a window a fault brings up
  // does not wait for good.
  ModalScript& Dismiss() {
    steps_.push_back({[this](HWND window) {
      if (IsLibraryWindow(window)) return false;
      char text[1024] = {};
      GetWindowTextA(window, text, sizeof text);
      dismissed.push_back(text);
      PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return true;
    }});
    return *this;
  }
  bool Done() const { return steps_.empty(); }

  std::vector<std::string> messages;
  std::vector<std::string> fileDialogs;
  std::vector<std::wstring> proposedNames;
  std::vector<std::string> dialogs;
  std::vector<std::string> dismissed;

 private:
  static ModalScript*& Current() {
    static ModalScript* current = nullptr;
    return current;
  }
  static bool IsLibraryWindow(HWND window) { return CQVWindow::FromHandle(window) != nullptr; }

  struct Entry {
    Step step;
    // Tried at each message the thread takes, not only at the timer's.
    bool eachMessage = false;
  };

  // The newest visible, enabled dialog window of the thread that no step
  // handled yet.
  static BOOL CALLBACK Visit(HWND window, LPARAM context) {
    auto* self = reinterpret_cast<ModalScript*>(context);
    char kind[16] = {};
    GetClassNameA(window, kind, sizeof kind);
    if (std::string(kind) != "#32770" || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    for (HWND seen : self->handled_) {
      if (seen == window) return TRUE;
    }
    if (self->steps_.empty()) return TRUE;
    // Taken out while it runs: a window it brings up meanwhile is the next
    // step's, in the loop of that window.
    Entry step = std::move(self->steps_.front());
    self->steps_.pop_front();
    // A box or file dialog answered goes soon; the program's dialogs stay
    // up and may be visited again by later steps.
    if (!IsLibraryWindow(window)) self->handled_.push_back(window);
    if (step.step(window)) return FALSE;
    auto& handled = self->handled_;
    handled.erase(std::remove(handled.begin(), handled.end(), window), handled.end());
    self->steps_.push_front(std::move(step));
    return TRUE;
  }
  static void Look(ModalScript* self) { EnumThreadWindows(GetCurrentThreadId(), &Visit, reinterpret_cast<LPARAM>(self)); }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (ModalScript* self = Current()) Look(self);
  }
  static LRESULT CALLBACK OnMessageTaken(int code, WPARAM removed, LPARAM message) {
    ModalScript* self = Current();
    if (code == HC_ACTION && removed == PM_REMOVE && self && !self->steps_.empty() && self->steps_.front().eachMessage)
      Look(self);
    return CallNextHookEx(nullptr, code, removed, message);
  }

  UINT_PTR timer_ = 0;
  HHOOK hook_ = nullptr;
  std::deque<Entry> steps_;
  std::vector<HWND> handled_;
};
