#pragma once
// A window service for tests of native components: real child windows under
// a real (hidden) top-level window, subclassed so that every message reaches
// the component's INativeMessageHandler as the host routes it:
// - S_OK: the handler's result is the window procedure's;
// - E_FAIL and OSTREL_S_PASSON: the window's own procedure runs;
// - notifications a child sends its parent (WM_COMMAND, WM_NOTIFY,
//   WM_CTLCOLOR*, WM_DRAWITEM, WM_MEASUREITEM, WM_HSCROLL, WM_VSCROLL) are
//   reflected to the child's handler first.
// A window is created as the child of the nearest ancestor component that has
// a window, else of the top-level window. The object answers IHostServices and
// IWindowService; other ids go to the fallback host services given to it.
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "FakeHostServices.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/HostServices.h"
#include "interfaces/WindowServiceFace.h"

namespace testsupport {

class TestWindowService final : public MultiInterfaceObject<IHostServices, IWindowService> {
 public:
  // `fallback`: answers every other interface id (may be null).
  explicit TestWindowService(IUnknown* fallback);
  ~TestWindowService() override;

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  HRESULT STDMETHODCALLTYPE Create(DWORD exStyle, const char* className, DWORD style, ULONG_PTR value1,
                                   ULONG_PTR value2, IUnknown* component, HWND* window) override;
  HRESULT STDMETHODCALLTYPE Destroy(HWND window) override;
  HRESULT STDMETHODCALLTYPE Attach(HWND window, IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE Detach(HWND window) override;

  // The top-level window the components' windows live under.
  HWND TopWindow() const { return top_; }
  // The component a window is registered for, or null.
  IUnknown* ComponentOf(HWND window) const;
  // Calls in order: "create <class>", "destroy", "attach", "detach".
  std::vector<std::string> calls;
  // Makes the next Create fail with this result (once).
  HRESULT failNextCreate = S_OK;

 private:
  struct Routed {
    IUnknown* component;  // not held: the component owns the window
    WNDPROC original;
  };

  static LRESULT CALLBACK RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK TopWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // A child's notification handed to the child's handler; true when taken.
  static bool Reflect(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The window of the nearest ancestor component that has one, else the top window.
  HWND ParentWindowFor(IUnknown* component) const;
  void Route(HWND window, IUnknown* component);
  void Unroute(HWND window);

  InterfacePtr<IUnknown> fallback_;
  HWND top_ = nullptr;
  static std::map<HWND, Routed>& Routes();
};

// A FakeHost whose host services also create real windows: the window service
// answers IHostServices and IWindowService and hands the other faces to the
// recording host services.
struct WindowedHost : FakeHost {
  WindowedHost() { site->Provide(IID_IHostServices, windows); }
  FakeRef<TestWindowService> windows = MakeFake<TestWindowService>(static_cast<IUnknown*>(services));
};

}  // namespace testsupport
