#pragma once
// Turns a running flag into the milliseconds since its timer started.
//
// Input: Running. Output: Elapsed, set on every tick (and written to the
// variable it is bound to, inside the tick's batch). Settings: the
// interval (-1 unless set: never starts) and the timer's flags.
#include "app/ValueReference.h"
#include "qvgui/QVTimer.h"

class CTimerElement : public CDataflowElement, private CQVTimerClient {
 public:
  CBooleanReference running{*this};

  CTimerElement() = default;
  // Stops and frees a remaining timer.
  ~CTimerElement() override;
  void SetTimer(int interval, int flags);
  const CIntegerValue& Elapsed() const { return elapsed_; }
  void BindElapsed(CIntegerVariable* target) { elapsed_.BindTo(target); }
  bool HasTimer() const { return timer_ != nullptr; }
  void OnUpdate() override;

 private:
  void OnTimer(CQVTimer* timer) override;

  int interval_ = -1;
  int flags_ = 0;
  DWORD startTick_ = 0;
  // The timer writes itself here and clears it when it goes.
  CQVTimer* timer_ = nullptr;
  COutputValue<int> elapsed_;
};
