#pragma once
// A window's focus manager for actor tests: keeps its clients and hands them
// keys as the framework's keyboard handling does.
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/FocusManager.h"

class RecordingFocusManager final : public MultiInterfaceObject<IFocusManager> {
 public:
  std::vector<IFocusManagerClient*> clients;  // not held, as the framework keeps them

  // The clients' answers: S_OK when one took the key.
  HRESULT PressKey(ULONG code) {
    for (IFocusManagerClient* client : std::vector<IFocusManagerClient*>(clients)) {
      if (client->Key(code) == S_OK) return S_OK;
    }
    return S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE AddClient(IFocusManagerClient* client) override {
    clients.push_back(client);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveClient(IFocusManagerClient* client) override {
    for (auto entry = clients.begin(); entry != clients.end(); ++entry) {
      if (*entry != client) continue;
      clients.erase(entry);
      return S_OK;
    }
    return E_FAIL;
  }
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
