/*
 * Implements the application-wide windowing interfaces as a thin layer over shared single
 * instances for input listeners, tooltips, mouse capture, deferred geometry and images. Requests
 * that name a component are first resolved to a native window, either its own or the host window
 * it is placed in. Focus calls then use the FocusState of that window, so each top-level window
 * keeps its own focus and buttons. Little is stored here, which is why Reset has to clear the
 * shared instances one by one.
 */
#include "windowing/WindowingServices.h"

#include "core/windows/ComponentPlacement.h"
#include "core/windows/HostWindow.h"
#include "input/Cursors.h"
#include "input/InputListeners.h"
#include "input/MouseCapture.h"
#include "input/WindowScopes.h"
#include "input/Tooltips.h"
#include "paint/DibRegion.h"
#include "images/ImageStore.h"
#include "windows/DeferredGeometry.h"
#include "windows/HostedWindow.h"
#include "windows/MainWindowRegistration.h"
#include "routing/RoutedWindows.h"
#include "windows/WindowService.h"

namespace {

// The focus of the component's top-level window, or null.
FocusState* FocusOfComponent(IUnknown* component) {
  HWND window = NativeWindowOf(component);
  RECT bounds{};
  // A component without a native window is looked up in its host window. Only the window matters
  // here; the bounds are there because the call fills them in.
  if (!window && !LocateInHostWindow(component, &window, &bounds)) return nullptr;
  return HostedWindow::FocusOf(window);
}

// The window and rectangle to repaint for the component: its own window,
// or its place in its host window. False when it has neither.
bool RepaintArea(IUnknown* component, HWND* window, RECT* area, bool* whole) {
  if (!component) return false;
  *whole = false;
  // For a component with its own window the area stays unset, so callers must check the whole flag
  // before using it.
  if ((*window = NativeWindowOf(component)) != nullptr) {
    *whole = true;
    return true;
  }
  return LocateInHostWindow(component, window, area);
}

}  // namespace

// The shared instances outlive this object, so listeners, window scopes and the main window would
// carry over if they were not dropped here.
void WindowingServices::Reset() {
  InputListeners::Instance().Clear();
  RoutedWindows::Instance().RemoveAll();
  WindowScopes::Instance().Clear();
  Tooltips::Instance().Clear();
  MouseCapture::Instance().Release();
  MainWindowRegistration::Instance().Clear();
}

HRESULT WindowingServices::Invalidate(IUnknown* component, long) {
  HWND window = nullptr;
  RECT area{};
  bool whole = false;
  // A null rectangle covers the whole client area, and FALSE leaves the background unerased for
  // the next paint. A component that cannot be located is skipped and the call still returns S_OK.
  if (RepaintArea(component, &window, &area, &whole)) InvalidateRect(window, whole ? nullptr : &area, FALSE);
  return S_OK;
}

HRESULT WindowingServices::Validate(IUnknown* component, long) {
  HWND window = nullptr;
  RECT area{};
  bool whole = false;
  // Uses the same area as Invalidate, so the two calls cancel out for an unmoved component.
  if (RepaintArea(component, &window, &area, &whole)) ValidateRect(window, whole ? nullptr : &area);
  return S_OK;
}

HRESULT WindowingServices::SetBackgroundRegion(IUnknown* component, long imageId, SIZE) {
  const HWND window = NativeWindowOf(component);
  if (!window) return E_INVALIDARG;
  // Image id -1 removes the region, which gives the window back its full shape.
  if (imageId == -1) return SetWindowRgn(window, nullptr, TRUE) ? S_OK : E_FAIL;
  const auto image = ImageStore::Instance().Pixels(imageId);
  if (!image) return E_INVALIDARG;
  HRGN region = RegionFromImage(*image);
  if (!region) return E_OUTOFMEMORY;
  if (SetWindowRgn(window, region, TRUE)) return S_OK;  // the window owns the region now
  // After a failed call the region still belongs to this method and would leak if not deleted.
  DeleteObject(region);
  return E_FAIL;
}

// The mask keeps the low 24 bits of the colour, so 0xFF112233 is stored as 0x112233. The store
// reports failure with id -1, which becomes E_INVALIDARG.
HRESULT WindowingServices::CreateSolidImage(long width, long height, COLORREF colour, long* imageId) {
  if (!imageId) return E_POINTER;
  *imageId = ImageStore::Instance().Create(width, height, colour & 0xFFFFFF);
  return *imageId != -1 ? S_OK : E_INVALIDARG;
}

HRESULT WindowingServices::GetCaptureHolder(IUnknown** holder) {
  if (!holder) return E_POINTER;
  *holder = MouseCapture::Instance().Holder();
  // With no holder the caller gets null and S_FALSE. Otherwise it gets a counted reference that it
  // must release.
  if (!*holder) return S_FALSE;
  (*holder)->AddRef();
  return S_OK;
}

HRESULT WindowingServices::Capture(IUnknown* component) { return MouseCapture::Instance().Capture(component); }

HRESULT WindowingServices::ReleaseCapture() { return MouseCapture::Instance().Release(); }

// The component is ignored: Begin, End and the setters below all work on the one DeferredGeometry
// instance, whichever component calls.
HRESULT WindowingServices::Begin(IUnknown*) { return DeferredGeometry::Instance().Begin(); }

HRESULT WindowingServices::End(IUnknown*) { return DeferredGeometry::Instance().End(); }

HRESULT WindowingServices::SetPosition(IUnknown* component, POINT position) {
  // Null stands for the part that is not being set. SetSize leaves out the position in the same
  // way, and SetBounds passes both in a single Place call.
  return DeferredGeometry::Instance().Place(component, &position, nullptr);
}

HRESULT WindowingServices::SetSize(IUnknown* component, SIZE size) {
  return DeferredGeometry::Instance().Place(component, nullptr, &size);
}

HRESULT WindowingServices::SetBounds(IUnknown* component, POINT position, SIZE size) {
  return DeferredGeometry::Instance().Place(component, &position, &size);
}

BOOL WindowingServices::IsDeferred(IUnknown*) { return DeferredGeometry::Instance().IsDeferred(); }

// This overload takes a tooltip's target and text. The one with an IContextMenuHandler goes to the
// input listeners instead.
HRESULT WindowingServices::Register(IUnknown* target, ITextObject* text) {
  return Tooltips::Instance().Register(target, text);
}

HRESULT WindowingServices::Unregister(IUnknown* target) { return Tooltips::Instance().Unregister(target); }

// Clients and key handlers added here join the application-wide listeners, unlike those added
// through WindowHostServices, which join one window's scope.
HRESULT WindowingServices::AddClient(IFocusManagerClient* client) {
  return InputListeners::Instance().AddClient(client);
}

HRESULT WindowingServices::RemoveClient(IFocusManagerClient* client) {
  return InputListeners::Instance().RemoveClient(client);
}

HRESULT WindowingServices::AddKeyHandler(IUnknown* handler) {
  return InputListeners::Instance().AddKeyHandler(handler);
}

HRESULT WindowingServices::RemoveKeyHandler(IUnknown* handler) {
  return InputListeners::Instance().RemoveKeyHandler(handler);
}

HRESULT WindowingServices::SetFocus(IUnknown* component) {
  FocusState* focus = FocusOfComponent(component);
  // E_FAIL means that no FocusState was found for the component's window. The other focus setters
  // follow the same rule.
  return focus ? focus->SetFocus(component) : E_FAIL;
}

HRESULT WindowingServices::SetInitialFocus(IUnknown* component) {
  FocusState* focus = FocusOfComponent(component);
  return focus ? focus->SetInitialFocus(component) : E_FAIL;
}

HRESULT WindowingServices::SetDefaultButton(IUnknown* component) {
  FocusState* focus = FocusOfComponent(component);
  if (!focus) return E_FAIL;
  focus->SetDefaultButton(component);
  return S_OK;
}

HRESULT WindowingServices::SetCancelButton(IUnknown* component) {
  FocusState* focus = FocusOfComponent(component);
  if (!focus) return E_FAIL;
  focus->SetCancelButton(component);
  return S_OK;
}

// Nothing is recorded, because the focus methods find the window from the component on each call.
// Only null is refused.
HRESULT WindowingServices::RegisterWindow(IUnknown* window) { return window ? S_OK : E_INVALIDARG; }

HRESULT WindowingServices::UnregisterWindow(IUnknown* window) { return window ? S_OK : E_INVALIDARG; }

HRESULT WindowingServices::GetFocus(IUnknown** component) {
  if (!component) return E_POINTER;
  *component = nullptr;
  // The leading colons select the Win32 function instead of this method. It reports a window only
  // when the calling thread's message queue has the focus, so this must be called on the GUI
  // thread.
  const HWND focused = ::GetFocus();
  FocusState* focus = focused ? HostedWindow::FocusOf(focused) : nullptr;
  // Covers both a focus window without a FocusState and one in which no component has the focus.
  // The output stays null in either case.
  if (!focus || !focus->Focused()) return S_FALSE;
  *component = focus->Focused();
  (*component)->AddRef();
  return S_OK;
}

HRESULT WindowingServices::Register(IContextMenuHandler* handler) {
  return InputListeners::Instance().AddContextHandler(handler);
}

HRESULT WindowingServices::Unregister(IContextMenuHandler* handler) {
  return InputListeners::Instance().RemoveContextHandler(handler);
}

HRESULT WindowingServices::SetOverrideCursor(long cursorId) {
  return CursorChoice::Instance().SetOverride(cursorId);
}

HRESULT WindowingServices::GetCursorPos(POINT* screenPoint) {
  if (!screenPoint) return E_POINTER;
  // Gives screen coordinates, not client ones. Without the leading colons the name would resolve
  // to this method.
  return ::GetCursorPos(screenPoint) ? S_OK : E_FAIL;
}

HRESULT WindowingServices::SetHoverCursor(long cursorId) { return CursorChoice::Instance().SetHover(cursorId); }

// The window calls from here to Detach keep no state in this object and pass their arguments and
// results through unchanged.
HRESULT WindowingServices::Create(DWORD exStyle, const char* className, DWORD style, ULONG_PTR value1,
                                  ULONG_PTR value2, IUnknown* component, HWND* window) {
  return WindowService::Create(exStyle, className, style, value1, value2, component, window);
}

HRESULT WindowingServices::Destroy(HWND window) { return WindowService::Destroy(window); }

HRESULT WindowingServices::Attach(HWND window, IUnknown* component) {
  return WindowService::Attach(window, component);
}

HRESULT WindowingServices::Detach(HWND window) { return WindowService::Detach(window); }

HRESULT WindowingServices::RegisterMainWindow(IUnknown* window) {
  return MainWindowRegistration::Instance().Register(window);
}

HRESULT WindowingServices::GetHostWindowInfo(IUnknown* component, HostWindowRecord* record) {
  // Asks the same registration that RegisterMainWindow fills and Reset clears.
  return MainWindowRegistration::Instance().FillRecord(component, record);
}
