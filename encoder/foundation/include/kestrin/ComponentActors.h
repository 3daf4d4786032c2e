#pragma once
// Actors that show, enable and feed plain components: a static image, a
// button that opens a web address, any component, and a progress bar. None
// of them requires a face of its control: without one an operation does
// nothing (or fails where it has a value to hand over).
#include <string>

#include "interfaces/Component.h"
#include "interfaces/ControlState.h"
#include "interfaces/Events.h"
#include "interfaces/StaticControls.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ManagedActor.h"

class StaticImageActor final : public ManagedActor<IKestrinStaticImageActor, IKestrinControlActor> {
 public:
  HRESULT STDMETHODCALLTYPE SetImageByName(const char* name) override;
  HRESULT STDMETHODCALLTYPE GetBackgroundColor(COLORREF* colour) override;
  HRESULT STDMETHODCALLTYPE SetBackgroundColor(COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE ShowWhole(ULONG flag) override;

  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override;

 protected:
  REFIID ClientId() const override { return GUID_NULL; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override;
  void DropControl() override;

 private:
  InterfacePtr<IImageProperty> image_;
  InterfacePtr<IOstrelComponent> component_;
};

// A click opens the actor's "url" in the default browser, then reaches the
// manager's button client as a ButtonActor's would.
class UrlButtonActor final : public ManagedActor<IKestrinUrlButtonActor, IActivateListener> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE SetUrl(const char* url) override;
  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;

 protected:
  REFIID ClientId() const override { return IID_IKestrinButtonActorClient; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement* element) override;
  void DropControl() override { control_.Release(); }

 private:
  InterfacePtr<IOstrelComponent> control_;
  std::string url_;  // empty: the element has none, nothing is opened
};

// Show and enable of any component.
template <class... MoreFaces>
class ComponentActorBase : public ManagedActor<IKestrinBasicComponentActor, MoreFaces...> {
 public:
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override {
    if (component_.IsSet()) component_->SetVisible(static_cast<BOOL>(flag));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override {
    if (component_.IsSet()) component_->SetEnabled(static_cast<BOOL>(flag));
    return S_OK;
  }

 protected:
  REFIID ClientId() const override { return GUID_NULL; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override {
    if (control) component_.QueryFrom(control);
    return S_OK;
  }
  void DropControl() override { component_.Release(); }

 private:
  InterfacePtr<IOstrelComponent> component_;
};

class BasicComponentActor final : public ComponentActorBase<> {};

class ProgressBarActor final : public ComponentActorBase<IKestrinProgressBarActor> {
 public:
  HRESULT STDMETHODCALLTYPE SetProgress(double value) override;

 protected:
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement* element) override;
  void DropControl() override;

 private:
  InterfacePtr<IValueControl> value_;
};
