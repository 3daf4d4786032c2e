#pragma once
// Components for the tests of the host's windows and input: a top-level
// window component over a real "OstrelWindowClass" window, and windowless
// widgets that paint a colour and log the input they get into a shared log.
#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FakeContainer.h"
#include "core/components/ComponentBase.h"
#include "interfaces/Input.h"
#include "interfaces/KeyHandler.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/WindowFace.h"

namespace hosttest {

using Log = std::vector<std::string>;

// A windowless component: fills its rectangle with `colour`, logs
// "<name>.<event> x,y flags" for the mouse and "<name>.<event> <code>" for
// keys, and answers with the results set below.
class Widget final : public AddFaces<ComponentBase,
                                    testsupport::FakeChildList,
                                    IMouseInput,
                                    IMouseWheelInput,
                                    IKeyboardInput,
                                    IFocusable> {
 public:
  // A shown widget of the bounds under `parent`, held by the parent.
  static Widget* Add(IComponentContainer* parent, std::string name, RECT bounds, Log* log);


  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override { return takesPoints && ContainsPoint(point) ? S_OK : S_FALSE; }
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override { return Mouse("down", event); }
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override { return Mouse("up", event); }
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent* event) override { return Mouse("enter", event); }
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent* event) override { return Mouse("leave", event); }
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent* event) override { return Mouse("move", event); }
  HRESULT STDMETHODCALLTYPE OnMouseWheel(const MouseWheelEvent* event) override;

  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override { return Key("keydown", key); }
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent* key) override { return Key("keypress", key); }
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent* key) override { return Key("keyup", key); }

  HRESULT STDMETHODCALLTYPE TakeFocus() override;
  HRESULT STDMETHODCALLTYPE ReleaseFocus() override;
  BOOL STDMETHODCALLTYPE HasFocus() override { return ComponentBase::HasFocus(); }
  BOOL STDMETHODCALLTYPE IsFocusable() override { return focusable; }
  BOOL STDMETHODCALLTYPE IsDefaultButton() override { return isDefault; }
  BOOL STDMETHODCALLTYPE IsCancelButton() override { return isCancel; }

  IUnknown* Unknown() { return Identity(); }

  COLORREF colour = RGB(255, 0, 0);
  HRESULT mouseResult = S_OK;
  HRESULT keyResult = E_FAIL;
  BOOL focusable = TRUE;
  BOOL takesPoints = TRUE;  // its hit test accepts points inside it
  BOOL isDefault = FALSE;
  BOOL isCancel = FALSE;
  std::vector<RECT> drawn;  // the rectangles Draw was given

 private:
  HRESULT Mouse(const char* event, const MouseEvent* record);
  HRESULT Key(const char* event, const KeyEvent* key);

  std::string name_;
  Log* log_ = nullptr;
};

// The component of a top-level window of the host's class: its children are
// widgets; it logs the window messages named in `watched` as
// "window <message>" and answers them with `answers` (E_FAIL otherwise),
// and logs its IWindow and key calls.
class TestWindow final : public MultiInterfaceObject<INativeWindow, INativeMessageHandler, IWindow, IKeyboardInput,
                                                     testsupport::FakeChildList> {
 public:
  // A new window component with one reference, its window made through the
  // host's window service, 200 x 100 client pixels, hidden.
  static TestWindow* Create(Log* log);
  ~TestWindow() override;


  HWND STDMETHODCALLTYPE GetWindow() override { return window_; }
  HRESULT STDMETHODCALLTYPE AttachWindow(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DetachWindow() override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;

  HRESULT STDMETHODCALLTYPE Activated(BOOL active) override;
  HRESULT STDMETHODCALLTYPE OnSized(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetShowStateNotify(long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryClose(BOOL* allow) override;
  HRESULT STDMETHODCALLTYPE Activate(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetShowState(long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Show(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UseBackgroundRegion(long) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override { return Key("keydown", key); }
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent* key) override { return Key("keypress", key); }
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent* key) override { return Key("keyup", key); }

  IUnknown* Unknown() { return static_cast<AggregatableObject*>(this); }
  HWND Window() const { return window_; }

  std::map<UINT, std::string> watched;
  std::map<UINT, std::pair<HRESULT, LRESULT>> answers;

 private:
  HRESULT Key(const char* event, const KeyEvent* key);

  HWND window_ = nullptr;
  Log* log_ = nullptr;
};


// Paints the window's client area into a memory bitmap through
// WM_PRINTCLIENT and hands back the pixel colours at the points asked.
std::vector<COLORREF> PaintedPixels(HWND window, const std::vector<POINT>& points);

}  // namespace hosttest
