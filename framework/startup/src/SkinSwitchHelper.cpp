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
  return LoadLayoutFile(context_.Get(), fileName, this);
}

HRESULT SkinSwitchHelper::OnLayoutFileLoaded(HRESULT status, IUnknown* document) {
  if (FAILED(status) || !document) return S_OK;
  InterfacePtr<IDispatchService> dispatch;
  HRESULT hr = CreateSiteObject(context_.Get(), IID_IHostServices, dispatch.Receive());
  if (FAILED(hr)) return hr;
  document_ = InterfacePtr<IUnknown>(document);
  hr = dispatch->Post(static_cast<IDispatchCallback*>(this));
  if (FAILED(hr)) document_.Release();
  return hr;
}

HRESULT SkinSwitchHelper::Run() {
  // The top window, before the windows change: the last the parent holds.
  POINT place{};
  bool hadPlace = false;
  if (parent_.IsSet() && parent_->GetCount() > 0) {
    InterfacePtr<IUnknown> top;
    parent_->GetAt(parent_->GetCount() - 1, top.Receive());
    const auto placed = FaceOf<IOstrelComponent>(top.Get());
    hadPlace = placed.IsSet() && SUCCEEDED(placed->GetPosition(&place));
  }
  InterfacePtr<IWindowsChangingSink> product;
  if (SUCCEEDED(CreateSiteObject(context_.Get(), CLSID_ProductService9F5E, product.Receive()))) {
    product->WindowsChanging();
  }
  InterfacePtr<IUnknown> document = std::move(document_);
  if (!document.IsSet() || !parent_.IsSet()) return S_OK;
  InterfacePtr<IUnknown> window;
  const HRESULT hr = CreateLayoutWindow(context_.Get(), document.Get(), kPrimaryLayout, 0, parent_.Get(), nullptr, 0,
                                        window.Receive());
  // The new look comes up where the user had the old one.
  const auto placed = FaceOf<IOstrelComponent>(window.Get());
  if (SUCCEEDED(hr) && hadPlace && placed.IsSet()) placed->SetPosition(place);
  return hr;
}

void SkinSwitchHelper::Shutdown() {
  document_.Release();
  parent_.Release();
  context_.Release();
}
