/*
 * Keeps the message targets in order of registration and counts the locks each one has been given.
 * Calls to targets work on a copy of the list taken under the mutex. The mutex is not recursive,
 * so a target that registers or unregisters from inside its call would deadlock if it were still
 * held.
 */
#include "services/TargetRegistry.h"

#include "core/com/FaceOf.h"

#include <algorithm>

HRESULT TargetRegistry::Register(IMessageTarget* target) {
  if (target == nullptr) return E_INVALIDARG;
  IUnknown* identity = IdentityOf(target);
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Entry& entry : entries_) {
    if (entry.identity == identity) return S_FALSE;
  }
  // The count starts at zero even while windows are open, so the new target gets no unlock for
  // locks it never received.
  entries_.push_back(Entry{InterfacePtr<IMessageTarget>(target), identity, 0});
  return S_OK;
}

HRESULT TargetRegistry::Unregister(IMessageTarget* target) {
  if (target == nullptr) return E_INVALIDARG;
  IUnknown* identity = IdentityOf(target);
  InterfacePtr<IMessageTarget> removed;  // released after the lock is let go
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [identity](const Entry& entry) { return entry.identity == identity; });
  if (found == entries_.end()) return E_FAIL;
  removed = std::move(found->target);
  entries_.erase(found);
  return S_OK;
}

std::vector<InterfacePtr<IMessageTarget>> TargetRegistry::Targets() {
  std::vector<InterfacePtr<IMessageTarget>> targets;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Entry& entry : entries_) targets.push_back(entry.target);
  return targets;
}

HRESULT TargetRegistry::Deliver(ULONG messageId, ULONG_PTR parameter) {
  // The copy holds references, so a target unregistered during the loop stays alive and may still
  // be asked.
  for (const auto& target : Targets()) {
    if (target->Deliver(messageId, parameter) == S_OK) return S_OK;
  }
  return S_FALSE;
}

void TargetRegistry::LockAll() {
  std::vector<InterfacePtr<IMessageTarget>> targets;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry& entry : entries_) {
      ++entry.locks;
      targets.push_back(entry.target);
    }
  }
  for (const auto& target : targets) target->Lock();
}

void TargetRegistry::UnlockAll() {
  std::vector<InterfacePtr<IMessageTarget>> targets;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry& entry : entries_) {
      // With one window open, a target registered later has count 0 and is skipped here, while the
      // earlier ones go from 1 to 0.
      if (entry.locks == 0) continue;
      --entry.locks;
      targets.push_back(entry.target);
    }
  }
  for (const auto& target : targets) target->Unlock();
}

void TargetRegistry::Clear() {
  std::vector<Entry> entries;
  std::lock_guard<std::mutex> lock(mutex_);
  entries.swap(entries_);
}
