/*
 * Opens the primary layout of another layout file where the present windows are. Start notes the
 * parent's windows and begins the load, OnLayoutFileLoaded keeps the document and posts a turn,
 * and Run builds the new window after one further turn. If windows were noted and none of them is
 * left by then, the switch is dropped. Shutdown clears the state these steps share.
 */
#include "startup/SkinSwitchHelper.h"

#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "interfaces/Component.h"
#include "interfaces/HostServices.h"
#include "interfaces/ProductServices.h"
#include "startup/LayoutWindowCreation.h"

namespace {

const char kPrimaryLayout[] = "primarylayout";

}  // namespace

HRESULT SkinSwitchHelper::SetSite(IUnknown* site) {
  if (!site) return E_INVALIDARG;
  return context_.QueryFrom(site);
}

HRESULT SkinSwitchHelper::Start(IComponentContainer* parent, const char* fileName) {
  if (!fileName) return E_INVALIDARG;
  if (!context_.IsSet()) return E_FAIL;
  if (parent) {
    parent_ = InterfacePtr<IComponentContainer>(parent);
  } else {
    HRESULT hr = CreateSiteObject(context_.Get(), IID_IHostServices, parent_.Receive());
    if (FAILED(hr)) return hr;
  }
  // A second Start begins its list afresh, so windows noted for an earlier switch do not count.
  windowsAtStart_.clear();
  const long count = parent_->GetCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> window;
    if (SUCCEEDED(parent_->GetAt(i, window.Receive())) && window.IsSet()) windowsAtStart_.push_back(window);
  }
  return LoadLayoutFile(context_.Get(), fileName, this);
}

HRESULT SkinSwitchHelper::OnLayoutFileLoaded(HRESULT status, IUnknown* document) {
  // A failed load ends the switch here: no turn is posted and the present windows stay as they
  // are.
  if (FAILED(status) || !document) return S_OK;
  document_ = InterfacePtr<IUnknown>(document);
  waited_ = false;
  const HRESULT hr = PostRun();
  // Without a posted turn no Run would use the document, so it is not kept.
  if (FAILED(hr)) document_.Release();
  return hr;
}

HRESULT SkinSwitchHelper::PostRun() {
  InterfacePtr<IDispatchService> dispatch;
  const HRESULT hr = CreateSiteObject(context_.Get(), IID_IHostServices, dispatch.Receive());
  return FAILED(hr) ? hr : dispatch->Post(static_cast<IDispatchCallback*>(this));
}

bool SkinSwitchHelper::AnyWindowStillOpen() const {
  // With no windows at the start there was none to close, so the switch is still wanted.
  if (windowsAtStart_.empty()) return true;
  const long count = parent_->GetCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> window;
    if (FAILED(parent_->GetAt(i, window.Receive()))) continue;
    for (const auto& before : windowsAtStart_) {
      // One survivor is enough: of three windows noted, two may have been closed.
      if (before.Get() == window.Get()) return true;
    }
  }
  return false;
}

HRESULT SkinSwitchHelper::Run() {
  // A turn that arrives after Shutdown, or after the document was used, does nothing.
  if (!document_.IsSet()) return S_OK;
  // A close the user asked for between the click and now is queued behind
  // this turn: let it be carried out first.
  if (!waited_) {
    // Set before posting, so the next turn goes on to the switch. If posting fails, the switch is
    // carried out in this turn.
    waited_ = true;
    if (SUCCEEDED(PostRun())) return S_OK;
  }
  // Taken out of the member first, so that another Run during the build finds no document and does
  // not open a second window.
  InterfacePtr<IUnknown> document = std::move(document_);
  const bool stillWanted = parent_.IsSet() && AnyWindowStillOpen();
  // Lets go of the references to the old windows before the new one is built.
  windowsAtStart_.clear();
  if (!stillWanted) return S_OK;
  // The top window, before the windows change: the last the parent holds.
  POINT place{};
  bool hadPlace = false;
  if (parent_->GetCount() > 0) {
    InterfacePtr<IUnknown> top;
    parent_->GetAt(parent_->GetCount() - 1, top.Receive());
    const auto placed = FaceOf<IOstrelComponent>(top.Get());
    hadPlace = placed.IsSet() && SUCCEEDED(placed->GetPosition(&place));
  }
  InterfacePtr<IWindowsChangingSink> product;
  // The product is told before the new window is built; without this service the switch goes on.
  if (SUCCEEDED(CreateSiteObject(context_.Get(), CLSID_ProductService9F5E, product.Receive()))) {
    product->WindowsChanging();
  }
  InterfacePtr<IUnknown> window;
  const HRESULT hr = CreateLayoutWindow(context_.Get(), document.Get(), kPrimaryLayout, 0, parent_.Get(), nullptr, 0,
                                        window.Receive());
  // The new look comes up where the user had the old one.
  const auto placed = FaceOf<IOstrelComponent>(window.Get());
  // If the old position could not be read, the new window stays where the build put it.
  if (SUCCEEDED(hr) && hadPlace && placed.IsSet()) placed->SetPosition(place);
  return hr;
}

void SkinSwitchHelper::Shutdown() {
  document_.Release();
  windowsAtStart_.clear();
  parent_.Release();
  context_.Release();
}
