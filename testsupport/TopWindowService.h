#pragma once
// A window service for tests of top-level window components until the host's
// own serves them: it registers "OstrelWindowClass" (default window
// procedure), creates top-level windows, and routes every message to the
// component's INativeMessageHandler first (S_OK: its result; otherwise the
// default procedure). The object answers IHostServices and IWindowService;
// other ids go to the fallback.
#include <map>

#include "FakeHostServices.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/HostServices.h"
#include "interfaces/WindowServiceFace.h"

namespace testsupport {

class TopWindowService final : public MultiInterfaceObject<IHostServices, IWindowService> {
 public:
  explicit TopWindowService(IUnknown* fallback);

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  HRESULT STDMETHODCALLTYPE Create(DWORD exStyle, const char* className, DWORD style, ULONG_PTR value1,
                                   ULONG_PTR value2, IUnknown* component, HWND* window) override;
  HRESULT STDMETHODCALLTYPE Destroy(HWND window) override;
  HRESULT STDMETHODCALLTYPE Attach(HWND window, IUnknown* component) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Detach(HWND window) override { return E_NOTIMPL; }

 private:
  static LRESULT CALLBACK RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static std::map<HWND, IUnknown*>& Routes();

  InterfacePtr<IUnknown> fallback_;
};

// A FakeHost whose host services create real top-level windows.
struct TopWindowHost : FakeHost {
  TopWindowHost() { site->Provide(IID_IHostServices, windows); }
  FakeRef<TopWindowService> windows = MakeFake<TopWindowService>(static_cast<IUnknown*>(services));
};

}  // namespace testsupport
