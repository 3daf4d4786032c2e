#pragma once
// Which job holds which capture device, by device name (compared exactly).
// An owner is a job's SDK job object; the registry holds a reference to
// every owner it stores. When a device must change hands, the registry calls
// its callback with the owner concerned: (owner, give up 1, 0) asks the owner
// to give the device up; (owner, 0, list flag) tells a waiting owner that
// the device is free. The callback runs on the calling thread, outside the
// registry's lock, with its own reference to the owner.
#include <windows.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"

class DeviceClaimRegistry {
 public:
  // Acquire's answer when the owner was put on a waiting list.
  static constexpr HRESULT kQueued = 0x40269;

  using Callback = std::function<void(IUnknown* owner, LONG giveUp, LONG listFlag)>;
  void SetCallback(Callback callback);

  HRESULT SetOwner(const char* name, IUnknown* owner, LONG flag);
  HRESULT Claim(const char* name, IUnknown* owner, LONG flag);
  HRESULT Release(const char* name);
  HRESULT Acquire(const char* name, IUnknown* owner, LONG flag);
  HRESULT RemoveOwner(IUnknown* owner);
  // Release for every name whose stored flag is 0.
  HRESULT ReleaseUnflagged();
  // Drops every owner and waiting list; the names stay known.
  HRESULT Clear();

  // The owner of a name (null for none), with a reference.
  InterfacePtr<IUnknown> OwnerOf(const char* name);

 private:
  struct Entry {
    std::vector<InterfacePtr<IUnknown>> waitingUnflagged;
    std::vector<InterfacePtr<IUnknown>> waitingFlagged;
    InterfacePtr<IUnknown> owner;
    LONG flag = 0;
  };
  struct Call {
    InterfacePtr<IUnknown> owner;
    LONG giveUp;
    LONG listFlag;
  };

  // Runs the calls gathered under the lock once it is let go.
  void Run(const std::vector<Call>& calls);
  // Release's work under the lock.
  HRESULT ReleaseLocked(const std::string& name, std::vector<Call>& calls);

  std::mutex lock_;
  std::map<std::string, Entry> entries_;
  Callback callback_;
};
