#pragma once
// "ProductActor": starts the product once the primary layout's window
// reports, and shows the splash window centred in the screen's work area
// with its image until the product has started, then closes it.
//
// Roles of the components it is attached to: "SplashWindow" (the window)
// and "SplashImage" (a static image, given the image "splash").
#include "interfaces/Events.h"
#include "kestrin/ProductFaces.h"
#include "startup/ActorBase.h"

class ProductActor final : public ActorWith<IWindowListener> {
 public:
  // Takes the product; a missing product leaves the actor inert.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  // E_FAIL for a component of another role.
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;

  // The first notification starts the product, with its two values.
  HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown* window, long active) override;
  HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown*, long*) override { return S_OK; }

  bool Started() const { return started_; }

 private:
  IKestrinProduct* product_ = nullptr;  // no reference: the product outlives its windows
  bool started_ = false;
};

// Where a window of `size` sits centred in `workArea`.
POINT CentredIn(const RECT& workArea, SIZE size);
