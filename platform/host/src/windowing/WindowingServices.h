#pragma once
// The host services of windows and input, faces of the application's
// IHostServices object (aggregated into it): repainting, mouse capture,
// deferred geometry, tooltips, the focus manager, context-menu handlers,
// cursors, the window service and the host-window service. Components are found in their windows
// through their parents; key handlers and focus-manager clients registered
// here (through the application's site) see the keys of every host window;
// the sites of a window's components give that window's own focus manager
// (WindowHostServices). GUI thread, except IPaintService
// Invalidate and Validate, which any thread may call.
#include "ComSupport.h"
#include "interfaces/ContextMenuService.h"
#include "interfaces/Cursor.h"
#include "interfaces/DeferredGeometryFace.h"
#include "interfaces/FocusManager.h"
#include "interfaces/HostWindowService.h"
#include "interfaces/MouseCaptureFace.h"
#include "interfaces/PaintService.h"
#include "interfaces/TooltipService.h"
#include "interfaces/WindowServiceFace.h"

class WindowingServices final
    : public MultiInterfaceObject<IPaintService, IMouseCaptureService, IDeferredGeometryService, ITooltipService,
                                  IFocusManager, IContextMenuService, ICursorService, IWindowService,
                                  IHostWindowService> {
 public:
  // The shared state of these services (listeners, capture, tooltips) is
  // dropped (host shutdown).
  static void Reset();

  // IPaintService
  HRESULT STDMETHODCALLTYPE Invalidate(IUnknown* component, long flag) override;
  HRESULT STDMETHODCALLTYPE Validate(IUnknown* component, long flag) override;
  HRESULT STDMETHODCALLTYPE SetBackgroundRegion(IUnknown* component, long imageId, SIZE size) override;
  HRESULT STDMETHODCALLTYPE CreateSolidImage(long width, long height, COLORREF colour, long* imageId) override;

  // IMouseCaptureService
  HRESULT STDMETHODCALLTYPE GetCaptureHolder(IUnknown** holder) override;
  HRESULT STDMETHODCALLTYPE Capture(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE ReleaseCapture() override;

  // IDeferredGeometryService
  HRESULT STDMETHODCALLTYPE Begin(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE End(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE SetPosition(IUnknown* component, POINT position) override;
  HRESULT STDMETHODCALLTYPE SetSize(IUnknown* component, SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetBounds(IUnknown* component, POINT position, SIZE size) override;
  BOOL STDMETHODCALLTYPE IsDeferred(IUnknown* component) override;

  // ITooltipService
  HRESULT STDMETHODCALLTYPE Register(IUnknown* target, ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE Unregister(IUnknown* target) override;

  // IFocusManager
  HRESULT STDMETHODCALLTYPE AddClient(IFocusManagerClient* client) override;
  HRESULT STDMETHODCALLTYPE RemoveClient(IFocusManagerClient* client) override;
  HRESULT STDMETHODCALLTYPE AddKeyHandler(IUnknown* handler) override;
  HRESULT STDMETHODCALLTYPE RemoveKeyHandler(IUnknown* handler) override;
  HRESULT STDMETHODCALLTYPE SetFocus(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE SetInitialFocus(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE SetDefaultButton(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE SetCancelButton(IUnknown* component) override;
  // A palette's keys reach the application's key handlers and clients, as
  // every window's do.
  HRESULT STDMETHODCALLTYPE RegisterWindow(IUnknown* window) override;
  HRESULT STDMETHODCALLTYPE UnregisterWindow(IUnknown* window) override;
  HRESULT STDMETHODCALLTYPE GetFocus(IUnknown** component) override;

  // IContextMenuService
  HRESULT STDMETHODCALLTYPE Register(IContextMenuHandler* handler) override;
  HRESULT STDMETHODCALLTYPE Unregister(IContextMenuHandler* handler) override;

  // ICursorService
  HRESULT STDMETHODCALLTYPE SetOverrideCursor(long cursorId) override;
  HRESULT STDMETHODCALLTYPE GetCursorPos(POINT* screenPoint) override;
  HRESULT STDMETHODCALLTYPE SetHoverCursor(long cursorId) override;

  // IWindowService
  HRESULT STDMETHODCALLTYPE Create(DWORD exStyle, const char* className, DWORD style, ULONG_PTR value1,
                                   ULONG_PTR value2, IUnknown* component, HWND* window) override;
  using AggregatableObject::Destroy;
  HRESULT STDMETHODCALLTYPE Destroy(HWND window) override;
  HRESULT STDMETHODCALLTYPE Attach(HWND window, IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE Detach(HWND window) override;

  // IHostWindowService
  HRESULT STDMETHODCALLTYPE RegisterMainWindow(IUnknown* window) override;
  HRESULT STDMETHODCALLTYPE GetHostWindowInfo(IUnknown* component, HostWindowRecord* record) override;
};
