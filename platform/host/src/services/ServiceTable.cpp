/*
 * Holds declared and registered services in two maps under one recursive mutex. Find looks through
 * the declared ids first, so a declaration hides an instance registered under the same id.
 * Instances being dropped move into locals that outlive the lock, so a final Release runs outside
 * it.
 */
#include "services/ServiceTable.h"

#include "core/com/Result.h"

HRESULT ServiceTable::Declare(REFCLSID id) {
  std::lock_guard<RecursiveMutex> lock(mutex_);
  // An existing entry stays as it is, so declaring an id twice keeps the instance already made.
  declared_.try_emplace(id);
  return S_OK;
}

HRESULT ServiceTable::Withdraw(REFCLSID id) {
  InterfacePtr<IUnknown> instance;  // released after the lock is let go
  std::lock_guard<RecursiveMutex> lock(mutex_);
  const auto found = declared_.find(id);
  if (found == declared_.end()) return S_FALSE;
  instance = std::move(found->second.instance);
  declared_.erase(found);
  return S_OK;
}

bool ServiceTable::IsDeclared(REFCLSID id) const {
  std::lock_guard<RecursiveMutex> lock(mutex_);
  return declared_.count(id) != 0;
}

HRESULT ServiceTable::RegisterInstance(REFCLSID id, IUnknown* instance) {
  // Declared before the guard and so destroyed after it: the replaced instance is released once
  // the mutex is free.
  InterfacePtr<IUnknown> previous;
  std::lock_guard<RecursiveMutex> lock(mutex_);
  const auto found = registered_.find(id);
  if (found != registered_.end()) {
    previous = std::move(found->second);
    registered_.erase(found);
  }
  if (instance != nullptr) registered_.emplace(id, InterfacePtr<IUnknown>(instance));
  return S_OK;
}

HRESULT ServiceTable::Find(REFCLSID id, const Maker& maker, IUnknown** out) {
  *out = nullptr;
  std::lock_guard<RecursiveMutex> lock(mutex_);
  const auto declared = declared_.find(id);
  if (declared != declared_.end()) {
    if (declared->second.instance.IsSet()) return HandOut(declared->second.instance.Get(), out);
    // Asked for itself while being made (from its own SetSite).
    if (declared->second.making) return KSO_E_WRONGSTATE;
    // Set before the maker runs, since the recursive mutex lets this thread come back in. Other
    // threads wait on the mutex and then find the finished instance.
    declared->second.making = true;
    InterfacePtr<IUnknown> made;
    const HRESULT hr = maker(id, made.Receive());
    // The maker may have withdrawn the id meanwhile; then the instance
    // serves this request only.
    const auto again = declared_.find(id);
    if (again != declared_.end()) {
      again->second.making = false;
      // After a failure the entry stays empty, so the next request tries again.
      if (SUCCEEDED(hr)) again->second.instance = made;
    }
    if (FAILED(hr)) return hr;
    made.CopyTo(out);
    return S_OK;
  }
  const auto registered = registered_.find(id);
  if (registered != registered_.end()) return HandOut(registered->second.Get(), out);
  return S_FALSE;
}

void ServiceTable::Clear() {
  std::map<CLSID, Declared, ClassIdLess> declared;
  std::map<CLSID, InterfacePtr<IUnknown>, ClassIdLess> registered;
  {
    std::lock_guard<RecursiveMutex> lock(mutex_);
    declared.swap(declared_);
    registered.swap(registered_);
  }
}
