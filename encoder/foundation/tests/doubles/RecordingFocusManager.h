#pragma once
// A window's focus manager for actor tests: keeps its clients and hands them
// keys as the framework's keyboard handling does.
#include <vector>

#include "IdleFocusManager.h"

class RecordingFocusManager final : public testsupport::IdleFocusManager<> {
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
};
