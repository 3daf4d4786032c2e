/*
 * Sets a host cursor for the object's lifetime and sends -1 through the same service call on
 * destruction; without the service, both steps are skipped.
 */
#include "core/components/ScopedCursor.h"

#include "core/components/SiteLookups.h"
#include "interfaces/HostServices.h"

ScopedCursor::ScopedCursor(IUnknown* site, int mode, long cursorId) : mode_(mode) {
  InterfacePtr<IHostServices> host;
  if (FAILED(CreateSiteObject(site, IID_IHostServices, host.Receive()))) return;
  if (SUCCEEDED(service_.QueryFrom(host.Get()))) Set(cursorId);
}

ScopedCursor::~ScopedCursor() {
  if (service_.IsSet()) Set(-1);
}

HRESULT ScopedCursor::Set(long cursorId) {
  return mode_ != 0 ? service_->SetOverrideCursor(cursorId) : service_->SetHoverCursor(cursorId);
}
