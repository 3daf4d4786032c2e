#pragma once
// One encoding run of a job: the passes advance in steps, the status of each
// step goes to the job's sinks, and every file destination gets a small file
// of the run. The run ends early, negative, once `stop` is set.
#include <windows.h>

#include "StatusSinks.h"
#include "jobmodel/MediaProfileFace.h"

class EncodeRun {
 public:
  EncodeRun(ITypedPropertyBag* job, IKVMediaProfile* profile, StatusSinks& sinks, HANDLE stop);

  // S_OK, E_ABORT when stopped, E_FAIL when the run failed.
  HRESULT Execute();

 private:
  // False once stopped.
  bool WaitStep();
  HRESULT RunPass(bool last);
  HRESULT Deliver(ITypedPropertyBag* destination);

  ITypedPropertyBag* job_;
  IKVMediaProfile* profile_;
  StatusSinks& sinks_;
  HANDLE stop_;
  DWORD stepMs_;
  LONG failAt_ = -1;
};
