#pragma once
// The engine's scheduler: callbacks entered with a delay run on the thread
// that made the engine, from its hidden message-only window, one per
// message so the thread's other messages are not held up. Due entries run
// by due time, entries of the same time in the order entered.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "core/com/FacePart.h"
#include "core/com/InterfacePtr.h"
#include "playback/PlaybackFaces.h"

namespace playback {

class Scheduler final : public FacePart<IKSOScheduler> {
 public:
  // `owner`: the engine's IUnknown. Creates the hidden window.
  explicit Scheduler(IUnknown* owner);
  ~Scheduler();

  bool IsReady() const { return window_ != nullptr; }
  // Forgets every entry (their references released) and destroys the window.
  void Close();

  KSOCallbackHandle STDMETHODCALLTYPE RelativeEnter(IKSOCallback* callback, ULONG milliseconds) override;
  HRESULT STDMETHODCALLTYPE Remove(KSOCallbackHandle handle) override;

  // The window class is registered while a scheduler exists, and removed
  // with the last one, so the DLL can be unloaded and loaded again.
  static void SetModule(HINSTANCE module) { module_ = module; }

 private:
  struct Entry {
    KSOCallbackHandle handle;
    ULONGLONG due;
    InterfacePtr<IKSOCallback> callback;
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Runs the first due entry, then arranges the next wake-up.
  void RunOne();
  // A posted message when an entry is due, else a timer for the earliest.
  void Arm();

  HWND window_ = nullptr;
  std::vector<Entry> entries_;  // by due time, then by entry
  KSOCallbackHandle nextHandle_ = 1;
  bool messagePosted_ = false;

  static HINSTANCE module_;
  static int liveSchedulers_;
};

}  // namespace playback
