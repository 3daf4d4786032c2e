#pragma once
// The log system's file writer as the preferences window drives it: the
// writer DLL (file3290 in the encoder SDK's folder) loaded, and one observer
// made by its "CreateFileObserver", for as long as file logging is on.
#include "core/com/InterfacePtr.h"
#include "core/dll/DllLoader.h"
#include "encoder/LogFileObserverFace.h"

class LogFileWriter {
 public:
  LogFileWriter() = default;
  LogFileWriter(const LogFileWriter&) = delete;
  LogFileWriter& operator=(const LogFileWriter&) = delete;
  ~LogFileWriter() { Release(); }

  // A new observer; E_FAIL when the DLL or its entry is missing or the
  // entry fails.
  HRESULT Create();
  // Stops the observer and lets the DLL go.
  void Stop();

  bool IsLive() const { return observer_.IsSet(); }
  IKSOLogFileObserver* operator->() const { return observer_.Get(); }

 private:
  void Release();

  DllLoader loader_;
  InterfacePtr<IKSOLogFileObserver> observer_;
};
