#pragma once
// A timer that calls its client back on the thread that made it, through
// that thread's message loop.
//
// The timer writes itself into the caller's slot when made. SetPending(0)
// stops it, clears the slot and frees it, so a slot that is empty again
// means "no timer": whoever wants another makes a new one.
#include "qvgui/QVGui.h"

class CQVTimer;

class QVGUI_API CQVTimerClient {
 public:
  virtual void OnTimer(CQVTimer* timer) = 0;

 protected:
  ~CQVTimerClient() = default;
};

class QVGUI_API CQVTimer {
 public:
  // Every `interval` milliseconds until stopped; `flags` are the caller's
  // (the editor's repeat timers pass 1) and change nothing here. Ticks start
  // at once. The slot may be null.
  CQVTimer(UINT interval, UINT flags, CQVTimer** slot, CQVTimerClient* client);
  CQVTimer(const CQVTimer&) = delete;
  CQVTimer& operator=(const CQVTimer&) = delete;

  // Nonzero restarts the ticks; 0 stops them and frees the timer. After
  // SetPending(0) the object is gone: call nothing on it.
  void SetPending(int pending);
  bool IsRunning() const { return id_ != 0; }

 private:
  ~CQVTimer();
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
  void Stop();

  UINT interval_;
  CQVTimer** slot_;
  CQVTimerClient* client_;
  UINT_PTR id_ = 0;
};
