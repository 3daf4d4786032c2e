#pragma once
// The message targets registered with a dispatcher, and the lock policy: each
// open top-level window that no other window owns locks every registered
// target once, and unlocks it when it closes. A target is never unlocked more
// often than it was locked. Registration may come from any thread; the calls
// to the targets are made without holding the lock.
#include <mutex>
#include <vector>

#include "ComSupport.h"
#include "interfaces/MessageDispatch.h"

class TargetRegistry {
 public:
  HRESULT Register(IMessageTarget* target);
  // E_FAIL when the target is not registered.
  HRESULT Unregister(IMessageTarget* target);

  // Hands the message to the targets in order of registration until one
  // takes it (S_OK); S_FALSE when none did.
  HRESULT Deliver(ULONG messageId, ULONG_PTR parameter);

  void LockAll();
  void UnlockAll();
  // Forgets every target (host shutdown).
  void Clear();

 private:
  std::vector<InterfacePtr<IMessageTarget>> Targets();

  struct Entry {
    InterfacePtr<IMessageTarget> target;
    IUnknown* identity;
    long locks;
  };

  std::mutex mutex_;
  std::vector<Entry> entries_;
};
