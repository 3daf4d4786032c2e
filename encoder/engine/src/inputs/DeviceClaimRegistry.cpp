/*
 * Keeps an owner, a flag and two waiting queues for each device name. Methods change the entries
 * under the lock, collect the resulting notices in a list and send them through Run after
 * unlocking, so the callback may call the registry again without deadlock. Each notice holds a
 * reference to its owner, which keeps that object alive until the callback has returned.
 */
#include "engine/DeviceClaimRegistry.h"

#include <algorithm>

namespace {
// Jobs without an audio or video device pass no name; most methods answer S_OK to that and make no
// entry.
bool Named(const char* name) { return name && *name; }
}  // namespace

void DeviceClaimRegistry::SetCallback(Callback callback) {
  std::lock_guard<std::mutex> guard(lock_);
  callback_ = std::move(callback);
}

void DeviceClaimRegistry::Run(const std::vector<Call>& calls) {
  Callback callback;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // The callback is copied so that SetCallback can replace it while the calls run. Run itself
    // must be entered without the lock.
    callback = callback_;
  }
  if (!callback) return;
  for (const Call& call : calls) callback(call.owner.Get(), call.giveUp, call.listFlag);
}

// Replaces the owner without a notice to the previous one; waiting owners keep their places.
HRESULT DeviceClaimRegistry::SetOwner(const char* name, IUnknown* owner, LONG flag) {
  if (!Named(name)) return S_OK;
  std::lock_guard<std::mutex> guard(lock_);
  Entry& entry = entries_[name];
  entry.owner = InterfacePtr<IUnknown>(owner);
  entry.flag = flag;
  return S_OK;
}

HRESULT DeviceClaimRegistry::Claim(const char* name, IUnknown* owner, LONG flag) {
  if (!Named(name)) return S_OK;
  std::vector<Call> calls;
  {
    std::lock_guard<std::mutex> guard(lock_);
    Entry& entry = entries_[name];
    // Recorded before the owner is overwritten, so the notice still refers to the previous one.
    if (entry.owner.IsSet()) calls.push_back({entry.owner, 1, 0});
    entry.owner = InterfacePtr<IUnknown>(owner);
    entry.flag = flag;
  }
  Run(calls);
  return S_OK;
}

// The caller must hold the lock and pass `calls` to Run after releasing it. A name never entered
// gives E_FAIL.
HRESULT DeviceClaimRegistry::ReleaseLocked(const std::string& name, std::vector<Call>& calls) {
  const auto found = entries_.find(name);
  if (found == entries_.end()) return E_FAIL;
  Entry& entry = found->second;
  entry.owner.Release();
  // One waiter is called per release, unflagged ones first and the oldest first. With A waiting
  // unflagged and B flagged, the first release calls A with list flag 0, the next calls B with 1.
  // The waiter leaves its queue but is not made owner here; the entry has none until someone
  // claims or acquires it.
  if (!entry.waitingUnflagged.empty()) {
    calls.push_back({entry.waitingUnflagged.front(), 0, 0});
    entry.waitingUnflagged.erase(entry.waitingUnflagged.begin());
  } else if (!entry.waitingFlagged.empty()) {
    calls.push_back({entry.waitingFlagged.front(), 0, 1});
    entry.waitingFlagged.erase(entry.waitingFlagged.begin());
  }
  return S_OK;
}

HRESULT DeviceClaimRegistry::Release(const char* name) {
  if (!Named(name)) return S_OK;
  std::vector<Call> calls;
  HRESULT hr;
  {
    std::lock_guard<std::mutex> guard(lock_);
    hr = ReleaseLocked(name, calls);
  }
  Run(calls);
  return hr;
}

HRESULT DeviceClaimRegistry::Acquire(const char* name, IUnknown* owner, LONG flag) {
  // The caller's reference is taken over: released in every case.
  InterfacePtr<IUnknown> given = InterfacePtr<IUnknown>::Adopt(owner);
  if (!Named(name)) return S_OK;
  std::lock_guard<std::mutex> guard(lock_);
  Entry& entry = entries_[name];
  if (flag != 0) {
    // A flagged request from the present owner succeeds without queueing, and the entry's flag
    // stays as it was.
    if (entry.owner.Get() == given.Get() && given.IsSet()) return S_OK;
    if (entry.owner.IsSet()) {
      // The queue holds its own reference, so a waiting object lives at least until it is called
      // or removed.
      entry.waitingFlagged.push_back(given);
      return kQueued;
    }
  } else if (entry.owner.IsSet()) {
    entry.waitingUnflagged.push_back(given);
    return kQueued;
  }
  entry.owner = given;
  entry.flag = flag;
  return S_OK;
}

// Takes the object out of both queues of every device, compared by pointer; where it is the
// present owner, it stays so.
HRESULT DeviceClaimRegistry::RemoveOwner(IUnknown* owner) {
  std::lock_guard<std::mutex> guard(lock_);
  const auto same = [owner](const InterfacePtr<IUnknown>& held) { return held.Get() == owner; };
  for (auto& [name, entry] : entries_) {
    std::erase_if(entry.waitingUnflagged, same);
    std::erase_if(entry.waitingFlagged, same);
  }
  return S_OK;
}

HRESULT DeviceClaimRegistry::ReleaseUnflagged() {
  std::vector<Call> calls;
  {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto& [name, entry] : entries_) {
      // ReleaseLocked changes the entry but never the map, so the loop's iterator stays valid. The
      // notices of all devices go out together afterwards.
      if (entry.flag == 0) ReleaseLocked(name, calls);
    }
  }
  Run(calls);
  return S_OK;
}

// Empties the entries but keeps their names and flags, and calls nobody; a later Release of a
// known name still returns S_OK.
HRESULT DeviceClaimRegistry::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  for (auto& [name, entry] : entries_) {
    entry.owner.Release();
    entry.waitingUnflagged.clear();
    entry.waitingFlagged.clear();
  }
  return S_OK;
}

InterfacePtr<IUnknown> DeviceClaimRegistry::OwnerOf(const char* name) {
  std::lock_guard<std::mutex> guard(lock_);
  // A lookup with find, since indexing would create an entry for a name that was only asked about.
  // The returned pointer holds its own reference, taken under the lock.
  const auto found = entries_.find(Named(name) ? name : "");
  return found == entries_.end() ? InterfacePtr<IUnknown>() : found->second.owner;
}
