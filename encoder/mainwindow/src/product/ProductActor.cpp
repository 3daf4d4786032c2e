#include "mainwindow/ProductActor.h"

#include <string>

#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "interfaces/Component.h"
#include "interfaces/StaticControls.h"
#include "interfaces/WindowFace.h"
#include "kestrin/ProductRegistration.h"

POINT CentredIn(const RECT& workArea, SIZE size) {
  return POINT{(workArea.right - workArea.left) / 2 - size.cx / 2, (workArea.bottom - workArea.top) / 2 - size.cy / 2};
}

HRESULT ProductActor::SetSite(IUnknown* site) {
  const HRESULT hr = ActorBase::SetSite(site);
  if (FAILED(hr)) return hr;
  // Kept without a reference: only the product the host runs outlives it.
  InterfacePtr<IUnknown> running;
  InterfacePtr<IKestrinProduct> product;
  if (SUCCEEDED(FindRunningProduct(Context(), running)) && SUCCEEDED(product.QueryFrom(running.Get()))) {
    product_ = product.Get();
  }
  return hr;
}

HRESULT ProductActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  std::string role;
  ReadComponentAttribute(control, "role", &role);
  if (role != "SplashWindow" && role != "SplashImage") return E_FAIL;
  // Listening first: showing the window activates it, and that starts the
  // product.
  const HRESULT hr = ActorBase::ListenTo(control, element);
  if (FAILED(hr)) return hr;
  if (role == "SplashWindow") {
    InterfacePtr<IOstrelComponent> window;
    SIZE size{};
    RECT workArea{};
    if (SUCCEEDED(window.QueryFrom(control)) && SUCCEEDED(window->GetSize(&size)) &&
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0)) {
      window->SetPosition(CentredIn(workArea, size));
      window->SetVisible(TRUE);
    }
  } else {
    InterfacePtr<IImageProperty> image;
    if (SUCCEEDED(image.QueryFrom(control))) image->SetImage(FindImageByName(Context(), "splash"));
  }
  return hr;
}

HRESULT ProductActor::WindowActivated(IUnknown* window, long active) {
  if (started_ || !product_) return S_OK;
  started_ = true;
  // The activation value stands where the product takes its parent: a flag
  // makes it open the main window as a top-level window.
  const HRESULT hr = product_->StartUp(window, reinterpret_cast<IUnknown*>(static_cast<LONG_PTR>(active)));
  // The main window stands in for the splash from here on. The splash is
  // closed, not hidden: an open splash is a window that keeps the
  // application running after the main window has closed, and keeps the
  // foreground from the main window.
  if (SUCCEEDED(hr)) {
    if (const auto splash = FaceOf<IWindow>(window); splash.IsSet()) {
      BOOL close = TRUE;
      splash->QueryClose(&close);
    }
  }
  return hr;
}
