#pragma once
// One encoding run of a job: the passes advance in steps, the status of each
// step goes to the job's sinks, the server destinations report that they
// are connected, and every file destination is reported written during the
// last pass, then merged in steps and written as a media file of the run.
// The run ends early, negative, once `stop` is set; a stopped or failed run
// reports its files failed and leaves them as they were. Each step also
// moves the figures of the audiences' streams.
#include <windows.h>

#include <vector>

#include "encoding/StatusSinks.h"
#include "encoding/StreamFigures.h"
#include "jobmodel/MediaProfileFace.h"

class EncodeRun {
 public:
  EncodeRun(ITypedPropertyBag* job, IKVMediaProfile* profile, StatusSinks& sinks, HANDLE stop);

  // S_OK, E_ABORT when stopped, E_FAIL when the run failed.
  HRESULT Execute();

 private:
  // The input's level meters measure as many channels as it has.
  void BeginMeters();
  // False once stopped.
  bool WaitStep();
  HRESULT RunPass(bool last);
  // Ends a destination after a run whose result is `run`.
  HRESULT Deliver(ITypedPropertyBag* destination, HRESULT run);
  std::vector<InterfacePtr<ITypedPropertyBag>> Destinations() const;
  // Starts the figures of every stream of the profile's audiences.
  void BeginStreams();
  // Each server destination reports its connection: push 125, pull 127.
  void ConnectServers();

  ITypedPropertyBag* job_;
  IKVMediaProfile* profile_;
  StatusSinks& sinks_;
  HANDLE stop_;
  DWORD stepMs_;
  LONG failAt_ = -1;
  std::vector<InterfacePtr<IStreamRun>> streams_;
  ULONG elapsedMs_ = 0;
};
