/*
 * Creates objects by class id from what a test has provided and keeps the list of declared
 * services. Creation does not consult that list, so a provided object is handed out whether or not
 * its id was declared.
 */
#include "ServiceHost.h"

#include <algorithm>

#include "interfaces/Component.h"
#include "kestrin/ManagerTable.h"

namespace {
std::string NameOf(REFCLSID id) {
  for (const ManagerEntry& manager : kManagers) {
    if (IsEqualGUID(manager.classId, id)) return manager.shortName;
  }
  return "other";
}
}  // namespace

void ServiceHost::Provide(REFCLSID clsid, IUnknown* object) {
  provided_.push_back({clsid, InterfacePtr<IUnknown>(object), false});
}

HRESULT ServiceHost::CreateInstance(REFCLSID clsid, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Provided objects win over makers, and the first entry for an id wins over later ones.
  for (Provided& entry : provided_) {
    if (!IsEqualGUID(entry.clsid, clsid)) continue;
    if (!entry.sited) {
      // Set before SetSite, so an object that asks the host for itself while being sited is not
      // sited again.
      entry.sited = true;
      InterfacePtr<ISiteInit> siteInit;
      if (SUCCEEDED(siteInit.QueryFrom(entry.object.Get()))) siteInit->SetSite(Site());
    }
    return entry.object.CopyTo(out);
  }
  for (const Made& entry : makers_) {
    if (IsEqualGUID(entry.clsid, clsid)) return entry.make(out);
  }
  return REGDB_E_CLASSNOTREG;
}

HRESULT ServiceHost::CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) {
  return outer ? CLASS_E_NOAGGREGATION : CreateInstance(clsid, out);
}

HRESULT ServiceHost::IsDeclared(REFCLSID id) {
  return std::any_of(declared_.begin(), declared_.end(), [&](const GUID& d) { return IsEqualGUID(d, id); })
             ? S_OK
             : S_FALSE;
}

HRESULT ServiceHost::Declare(REFCLSID id) {
  ++declarations_;
  // With failFromDeclaration at 3, two calls succeed and later ones fail unlogged; 0 turns this
  // off.
  if (failFromDeclaration > 0 && declarations_ >= failFromDeclaration) return E_OUTOFMEMORY;
  calls_.push_back("Declare " + NameOf(id));
  declared_.push_back(id);
  return S_OK;
}

HRESULT ServiceHost::Withdraw(REFCLSID id) {
  calls_.push_back("Withdraw " + NameOf(id));
  const auto found =
      std::find_if(declared_.begin(), declared_.end(), [&](const GUID& d) { return IsEqualGUID(d, id); });
  if (found == declared_.end()) return S_FALSE;
  // Removes one entry, so an id declared twice needs two withdrawals.
  declared_.erase(found);
  return S_OK;
}
