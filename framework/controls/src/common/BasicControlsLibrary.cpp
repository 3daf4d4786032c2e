/*
 * Offers a table of control classes to a host as a plugin. FinalConstruct loads the table;
 * InitPlugin must run before DescribeComponent and GetNamespace, which fail without the factory it
 * stores. CreateComponent finds a creator by class id and doesn't check for the factory. Lock and
 * Unlock keep a count, and the idle timer is stopped while that count is above zero.
 */
#include "controls/common/BasicControlsLibrary.h"

#include <new>

#include "core/components/SiteLookups.h"
#include "startup/ComponentDescription.h"
#include "startup/FactoryObjects.h"

namespace {
constexpr char kNotice[] = "Copyright (c) the Ostrel authors. All rights reserved.";
constexpr char kMoreInfo[] = "";
}  // namespace

HRESULT BasicControlsLibrary::FinalConstruct() {
  try {
    classes_.Load(table_);
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes an HRESULT here, as C++ exceptions must not cross a COM call.
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

void BasicControlsLibrary::Shutdown() {
  idleCompanion_.Release();
  idleService_.Release();
  factory_.Release();
}

HRESULT BasicControlsLibrary::GetPluginInfo(BOOL* loadMultiple, const char** description, const char** notice,
                                            const char** moreInfo, ULONG* version) {
  // Each output is optional, so a caller can pass null for what it doesn't want.
  if (loadMultiple) *loadMultiple = TRUE;
  if (description) *description = kName;
  if (notice) *notice = kNotice;
  if (moreInfo) *moreInfo = kMoreInfo;
  if (version) *version = kVersion;
  return S_OK;
}

HRESULT BasicControlsLibrary::InitPlugin(IUnknown* context) {
  if (!context) return E_INVALIDARG;
  HRESULT hr = factory_.QueryFrom(context);
  if (FAILED(hr)) return hr;
  idleService_.Release();
  idleCompanion_.Release();
  // The new services go into locals first, so the members end up both set or both empty. The old
  // ones are already released, so a failure leaves the library without an idle timer.
  InterfacePtr<ITimerService> idleService;
  InterfacePtr<IIdleCompanion> idleCompanion;
  hr = CreateSiteObject(factory_.Get(), CLSID_TimerService, idleService.Receive());
  if (SUCCEEDED(hr)) hr = CreateSiteObject(factory_.Get(), CLSID_IdleCompanion, idleCompanion.Receive());
  if (FAILED(hr)) return hr;
  if (!idleService.IsSet() || !idleCompanion.IsSet()) return E_FAIL;
  idleService_ = idleService;
  idleCompanion_ = idleCompanion;
  idleCompanion_->Init(idleService_.Get(), name_.c_str());
  idleService_->Program(kIdleIntervalMs, kIdleTicks);
  return S_OK;
}

int BasicControlsLibrary::GetComponentCount() {
  return classes_.Count();
}

const char* BasicControlsLibrary::GetLibraryName() {
  return name_.c_str();
}

HRESULT BasicControlsLibrary::DescribeComponent(int ordinal, IKSOPropertyList** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  const ControlRegistrationRow* row = classes_.ClassRow(ordinal);
  if (!factory_.IsSet() || !row) return E_FAIL;
  return DescribeClassRow(factory_.Get(), *row, out);
}

HRESULT BasicControlsLibrary::CreateComponent(const CLSID* classId, IUnknown** out, IUnknown* outer) {
  if (!classId) return E_INVALIDARG;
  const ControlCreator create = classes_.FindCreator(*classId);
  if (!create) {
    if (out) *out = nullptr;
    return E_FAIL;
  }
  return create(this, outer, out);
}

HRESULT BasicControlsLibrary::GetNamespace(IKSOBuffer** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!factory_.IsSet()) return E_FAIL;
  return CreateTextBuffer(factory_.Get(), kOstrelNamespace, out);
}

void BasicControlsLibrary::StopIdleService() {
  if (idleService_.IsSet()) idleService_->Stop();
}

void BasicControlsLibrary::Lock() {
  AddRef();
  // Two locks and one unlock leave the count at 1 and the timer stopped; the second unlock starts
  // it again.
  if (++locks_ == 1) StopIdleService();
}

void BasicControlsLibrary::Unlock() {
  if (--locks_ == 0 && idleService_.IsSet()) idleService_->Start();
  // Last: the release may destroy the library.
  Release();
}
