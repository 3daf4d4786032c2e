#pragma once
// The host services as the components of one window reach them through
// their site: the focus manager is the window's own (its key handlers and
// clients hear that window only); every other face is the application's
// (answered by QueryInterface on the application services object).
#include <memory>

#include "ComSupport.h"
#include "input/WindowScopes.h"
#include "interfaces/FocusManager.h"
#include "interfaces/HostServices.h"

class WindowHostServices final : public MultiInterfaceObject<IHostServices, IFocusManager> {
 public:
  void Bind(std::shared_ptr<WindowScope> scope, IUnknown* application);

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // IFocusManager: the window's listeners here; focus and buttons are kept
  // per window by the application's focus manager already.
  HRESULT STDMETHODCALLTYPE AddClient(IFocusManagerClient* client) override;
  HRESULT STDMETHODCALLTYPE RemoveClient(IFocusManagerClient* client) override;
  HRESULT STDMETHODCALLTYPE AddKeyHandler(IUnknown* handler) override;
  HRESULT STDMETHODCALLTYPE RemoveKeyHandler(IUnknown* handler) override;
  HRESULT STDMETHODCALLTYPE SetFocus(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE SetInitialFocus(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE SetDefaultButton(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE SetCancelButton(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE RegisterWindow(IUnknown* window) override;
  HRESULT STDMETHODCALLTYPE UnregisterWindow(IUnknown* window) override;
  HRESULT STDMETHODCALLTYPE GetFocus(IUnknown** component) override;

 private:
  std::shared_ptr<WindowScope> scope_;
  InterfacePtr<IUnknown> application_;
  InterfacePtr<IFocusManager> applicationFocus_;
};
