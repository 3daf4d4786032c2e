#pragma once
// A focus manager that takes part in nothing (E_NOTIMPL throughout): the
// base of test fakes that record only the calls their tests look at, plus
// any further faces the fake answers.
#include "core/com/AggregatableObject.h"
#include "interfaces/FocusManager.h"

namespace testsupport {
template <class... Faces>
class IdleFocusManager : public MultiInterfaceObject<IFocusManager, Faces...> {
 public:
  HRESULT STDMETHODCALLTYPE AddClient(IFocusManagerClient*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveClient(IFocusManagerClient*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddKeyHandler(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveKeyHandler(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetFocus(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetInitialFocus(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDefaultButton(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCancelButton(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RegisterWindow(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnregisterWindow(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFocus(IUnknown**) override { return E_NOTIMPL; }
};
}  // namespace testsupport
