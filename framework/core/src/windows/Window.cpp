#include "core/windows/Window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <string>

#include "core/attributes/AttributeValues.h"
#include "core/attributes/ElementNames.h"
#include "core/com/FaceOf.h"
#include "core/components/EventFunctors.h"
#include "core/components/SiteLookups.h"
#include "core/containers/ContainerChildren.h"
#include "core/windows/ComponentPlacement.h"
#include "core/windows/HostWindow.h"
#include "core/windows/ImageRegion.h"
#include "core/windows/Monitors.h"
#include "core/windows/TopWindowPlacement.h"
#include "interfaces/ChildCollectionFace.h"
#include "interfaces/Input.h"

namespace {

constexpr char kWindowClass[] = "OstrelWindowClass";

// A minimized window answers with the rectangle it is restored to (the
// placement's, in screen coordinates); false while it is not minimized.
bool IconicRestoredRect(HWND window, RECT* rect) {
  if (!IsIconic(window)) return false;
  WINDOWPLACEMENT placement{sizeof(placement)};
  GetWindowPlacement(window, &placement);
  *rect = placement.rcNormalPosition;
  return true;
}

// The largest tracking size a window is given.
constexpr long kTrackingLimit = 0x4000;

// The client point of a mouse message.
POINT ClientPoint(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

POINT ScreenPoint(HWND window, LPARAM lParam) {
  POINT point = ClientPoint(lParam);
  ClientToScreen(window, &point);
  return point;
}

}  // namespace

Window::Window()
    : group_(static_cast<AggregatableObject*>(this)), container_(static_cast<AggregatableObject*>(this), group_) {
  NativeControlBase::SetMinSize({0, 0});
  NativeControlBase::SetMaxSize({kTrackingLimit, kTrackingLimit});
}

HRESULT Window::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IImageProperty)) return Answer(static_cast<IImageProperty*>(&background_), out);
  if (IsEqualIID(iid, IID_IRadioGroup)) return Answer(static_cast<IRadioGroup*>(&group_), out);
  // Popup menus find their window's children under the child-collection face.
  if (IsEqualIID(iid, IID_IComponentContainer) || IsEqualIID(iid, IID_IChildCollectionFace)) {
    return Answer(container_.Children(), out);
  }
  if (IsEqualIID(iid, IID_ILayoutState)) return Answer(static_cast<ILayoutState*>(&container_.State()), out);
  // Only a window that wears a frame answers for it.
  if (IsEqualIID(iid, IID_IWindowFrame)) {
    if (!frame_.Frame()) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    return frame_.Frame()->QueryInterface(iid, out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

void Window::Shutdown() {
  frame_.Drop();
  menuBar_.Release();
  container_.RemoveAllChildren();
  group_.DestroyGroup(0);
  NativeControlBase::Shutdown();
}

// --- Configuration --------------------------------------------------------

HRESULT Window::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  if (menus_) menus_->Attach(static_cast<IWindow*>(this));
  modal_ = ReadBoolAttribute(element, "_vyn_modal", false);

  const std::string kindName = FrameworkLocalName(element);
  DWORD exStyle = WS_EX_CONTROLPARENT;
  DWORD style = WS_CLIPCHILDREN;
  kind_ = ChooseWindowStyles(kindName, element, &exStyle, &style);
  const bool resizeable = (style & WS_THICKFRAME) != 0;

  // What DragAcceptFiles would set afterwards, without loading shell32.
  exStyle |= WS_EX_ACCEPTFILES;
  InitCommonControls();
  HRESULT hr = CreateNativeWindow(exStyle, kWindowClass, style);
  if (FAILED(hr)) return hr;
  if (kind_ == Kind::kPalette) {
    EditPaletteMenu(GetWindow(), resizeable, (style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0);
  }
  frame_.Decide(*this, site(), static_cast<IWindow*>(this), GetWindow(), element, kind_ == Kind::kPopup, resizeable);

  AttributeReader reader = GetAttributeReader(element);
  background_.Configure(element, reader);
  container_.ReadLayoutManager(element, resizeable ? ContainerBase::kDynamicLayout : ContainerBase::kFixedLayout);
  if (kind_ != Kind::kPopup) ReadLimits(element);

  hr = NativeWindowBase::Configure(element);
  if (FAILED(hr)) return hr;
  // Children are built once the window exists: native ones are made inside it.
  // A child that cannot be built is the builder's to report and leave out;
  // the window stands on its own configuration.
  CreateChildren(element, 0);

  SIZE size{};
  GetMinSize(&size);
  const long background = background_.Image();
  const SIZE image = background != -1 ? GetImageSize(background) : SIZE{};
  // The native window base read (and reported) these already.
  int given = 0;
  if (SUCCEEDED(ReadIntAttribute(element, "width", &given))) {
    size.cx = given;
  } else if (background != -1) {
    size.cx = image.cx;
  }
  if (SUCCEEDED(ReadIntAttribute(element, "height", &given))) {
    size.cy = given;
  } else if (background != -1) {
    size.cy = image.cy;
  }
  SetSize(size);
  KeepCaptionReachable();
  ReadAutoLimits(element);
  // The window got its size when it was made, before its children existed;
  // setting the same size again sends no WM_SIZE, so lay them out now.
  Layout();

  BOOL visible = TRUE;
  reader.ReadBool("visible", &visible, false);
  if (modal_ || ::GetWindow(GetWindow(), GW_OWNER) != nullptr) SetPosition(CentredOnOwner(GetWindow()));
  SetVisible(visible);
  if (kind_ != Kind::kPopup && visible) Activate(TRUE);
  if (menus_) menus_->RecordPlacements(Identity());
  return hr;
}

void Window::ReadLimits(IKSOXmlElement* element) {
  AttributeReader reader = GetAttributeReader(element);
  Pair limit;
  if (reader.ReadSize("minsize", &limit) == S_OK) {
    hasMinimum_ = true;
    NativeControlBase::SetMinSize({limit.x, limit.y});
  }
  if (reader.ReadSize("maxsize", &limit) == S_OK) {
    hasMaximum_ = true;
    NativeControlBase::SetMaxSize({limit.x, limit.y});
  }
}

// A limit written with "auto" takes the window's current size in that half.
// Texts that are no pair were reported by ReadLimits and change nothing.
void Window::ReadAutoLimits(IKSOXmlElement* element) {
  SIZE current{};
  GetSize(&current);
  for (const bool minimum : {true, false}) {
    if (minimum ? hasMinimum_ : hasMaximum_) continue;
    const char* name = minimum ? "minsize" : "maxsize";
    ShortString text;
    if (FAILED(GetAttributeString(element, name, text))) continue;
    SIZE limit{};
    minimum ? GetMinSize(&limit) : GetMaxSize(&limit);
    Pair pair{limit.cx, limit.cy};
    if (ReadSizeAttribute(element, name, &pair) != E_FAIL) continue;
    switch (FindAutoInPair(text.c_str())) {
      case kAutoFirst:
        limit.cy = pair.y;
        break;
      case kAutoSecond:
        limit.cx = pair.x;
        break;
      default:  // "auto,auto"
        limit = current;
        break;
    }
    minimum ? NativeControlBase::SetMinSize(limit) : NativeControlBase::SetMaxSize(limit);
  }
}

// A framed window left without a usable size (no width and height, or
// unreadable ones) would be a caption too narrow to hold its close box, or
// hidden for want of a client area: it is made as large as the smallest
// window a user can drag it to, with at least one pixel of client area.
void Window::KeepCaptionReachable() {
  if (!IsFramed()) return;
  SIZE frame{0, 0};
  AdjustWindowSize(&frame);
  SIZE size{};
  GetSize(&size);
  const SIZE usable{std::max<LONG>({size.cx, GetSystemMetrics(SM_CXMINTRACK) - frame.cx, 1}),
                    std::max<LONG>({size.cy, GetSystemMetrics(SM_CYMINTRACK) - frame.cy, 1})};
  if (usable.cx != size.cx || usable.cy != size.cy) SetSize(usable);
}

// --- Geometry -------------------------------------------------------------

HRESULT Window::GetPosition(POINT* position) {
  if (!position) return E_INVALIDARG;
  const HWND window = GetWindow();
  *position = {0, 0};
  if (!window) return S_OK;
  RECT rect{};
  if (!IconicRestoredRect(window, &rect)) GetWindowRect(window, &rect);
  *position = {rect.left, rect.top};
  return S_OK;
}

HRESULT Window::SetPosition(POINT position) {
  const HWND window = GetWindow();
  if (!window) return E_FAIL;
  return SetWindowPos(window, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
             ? S_OK
             : E_FAIL;
}

HRESULT Window::MoveBy(POINT delta) {
  if (delta.x == 0 && delta.y == 0) return S_OK;
  POINT position{};
  GetPosition(&position);
  return SetPosition({position.x + delta.x, position.y + delta.y});
}

HRESULT Window::GetSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  const HWND window = GetWindow();
  if (!window) return NativeControlBase::GetSize(size);
  RECT rect{};
  if (!IconicRestoredRect(window, &rect)) GetClientRect(window, &rect);
  *size = {rect.right - rect.left, rect.bottom - rect.top};
  return S_OK;
}

HRESULT Window::SetSize(SIZE size) {
  SIZE minimum{};
  SIZE maximum{};
  GetMinSize(&minimum);
  GetMaxSize(&maximum);
  size.cx = std::max(minimum.cx, std::min(size.cx, maximum.cx));
  size.cy = std::max(minimum.cy, std::min(size.cy, maximum.cy));
  if (size.cx < 0 || size.cy < 0) return E_FAIL;
  return NativeControlBase::SetSize(size);
}

void Window::AdjustWindowSize(SIZE* size) {
  const HWND window = GetWindow();
  if (!size || !window) return;
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  if (frame_.IsFramed()) {
    const bool sizing = (style & WS_THICKFRAME) != 0;
    size->cx += 2 * GetSystemMetrics(sizing ? SM_CXFRAME : SM_CXFIXEDFRAME);
    size->cy += 2 * GetSystemMetrics(sizing ? SM_CYFRAME : SM_CYFIXEDFRAME);
    if (frame_.HasCaption()) size->cy += GetSystemMetrics(SM_CYCAPTION);
  }
  if (GetMenu(window)) size->cy += GetSystemMetrics(SM_CYMENU);
}

void Window::OnShownChanged(BOOL shown) {
  NativeControlBase::OnShownChanged(shown);
  if (GetWindow() && IsWindowVisible(GetWindow())) UpdateWindow(GetWindow());
}

HRESULT Window::SetMinSize(SIZE size) {
  NativeControlBase::SetMinSize(size);
  return S_OK;
}

HRESULT Window::SetMaxSize(SIZE size) {
  NativeControlBase::SetMaxSize(size);
  return S_OK;
}

// --- IWindow --------------------------------------------------------------

HRESULT Window::Activated(BOOL active) {
  if (active) {
    BringWindowToFront(GetWindow());
    // The foreground window of the process already, it may still lie
    // under its siblings.
    SetWindowPos(GetWindow(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RaiseOwnedWindows(GetWindow());
  }
  WindowEventFunctor1 event(static_cast<IWindow*>(this), active);
  NotifyListeners(event);
  return S_OK;
}

HRESULT Window::Activate(BOOL active) {
  if (!active) {
    SetActiveWindow(nullptr);
    return Activated(FALSE);
  }
  if (!SetActiveWindow(GetWindow()) && GetActiveWindow() != GetWindow()) return E_FAIL;
  return Activated(TRUE);
}

long Window::CurrentShowState() {
  const HWND window = GetWindow();
  if (IsZoomed(window)) return 1;
  return IsIconic(window) ? 0 : 2;
}

HRESULT Window::OnSized(SIZE size) {
  SetShowStateNotify(CurrentShowState());
  if (menus_) menus_->ApplyPlacements(size);
  if (frame_.Frame()) frame_.Frame()->Resize(size);
  if (showState_ == 0) return S_OK;
  InvalidateRect(GetWindow(), nullptr, TRUE);
  Layout();
  return S_OK;
}

HRESULT Window::Layout() {
  if (layingOut_) return S_OK;
  layingOut_ = true;
  BeginDeferredGeometry();
  const HRESULT hr = container_.Layout();
  EndDeferredGeometry();
  layingOut_ = false;
  return hr;
}

HRESULT Window::SetShowStateNotify(long state) {
  if (state == showState_) return S_OK;
  showState_ = state;
  WindowEventFunctor2 event(static_cast<IWindow*>(this), state);
  NotifyListeners(event);
  return S_OK;
}

HRESULT Window::QueryClose(BOOL* allow) {
  if (!allow) return E_INVALIDARG;
  // Asked from another thread (a product's shutdown thread), the query is
  // handed to the window's own thread, flag and all: run here, the listeners
  // would read and drop controls while that thread takes the same window
  // down. Their votes come later, so the caller learns nothing yet.
  const HWND window = GetWindow();
  if (window && GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    if (!PostMessageA(window, kWindowCloseQueryMessage, *allow ? TRUE : FALSE, 0)) {
      return HRESULT_FROM_WIN32(GetLastError());
    }
    return S_FALSE;
  }
  if (closing_) return S_OK;
  closing_ = true;
  if (window) SetPropA(window, kWindowClosingProperty, reinterpret_cast<HANDLE>(1));
  long proceed = *allow;
  WindowEventFunctor3 event(static_cast<IWindow*>(this), &proceed);
  NotifyListeners(event);
  *allow = proceed != 0;
  HRESULT hr = S_OK;
  if (*allow) hr = RegisterWithHost();
  if (window && IsWindow(window)) RemovePropA(window, kWindowClosingProperty);
  closing_ = false;
  return hr;
}

HRESULT Window::SetShowState(long state) {
  const HWND window = GetWindow();
  switch (state) {
    case 0:
      SetWindowRgn(window, nullptr, TRUE);
      ShowWindow(window, SW_SHOWMINIMIZED);
      return S_OK;
    case 1:
      ShowWindow(window, SW_SHOWMAXIMIZED);
      return S_OK;
    case 2:
      ShowWindow(window, showState_ != 0 && showState_ != 1 ? SW_SHOWNORMAL : SW_RESTORE);
      return S_OK;
    default:
      return E_FAIL;
  }
}

HRESULT Window::Show(int showCommand) {
  if (showCommand == 0) return S_OK;
  if (!GetWindow()) return E_FAIL;
  ShowWindow(GetWindow(), showCommand);
  return SetVisible(TRUE);
}

HRESULT Window::UseBackgroundRegion(long imageId) {
  if (!regionFixed_) {
    InterfacePtr<IDrawingService> drawing;
    const HWND window = GetWindow();
    if (window && SUCCEEDED(GetDrawingService(drawing.Receive()))) {
      const bool menuBand = GetMenu(window) && !frame_.IsFramed();
      if (HRGN region = CreateRegionFromImage(drawing.Get(), imageId, &IsMagentaKey,
                                              menuBand ? GetSystemMetrics(SM_CYMENU) : 0)) {
        if (!SetWindowRgn(window, region, TRUE)) DeleteObject(region);
      }
    }
  }
  regionFixed_ = false;
  return S_OK;
}

// --- Painting -------------------------------------------------------------

HRESULT Window::Draw(IDrawingSurface* surface, const RECT* rect) {
  if (!surface) return E_INVALIDARG;
  RECT client{};
  GetClientRect(GetWindow(), &client);
  return background_.Draw(surface, client, frame_.IsFramed());
}

HRESULT Window::InvalidateArea(const RECT* area) {
  if (layingOut_) return S_OK;
  return InvalidateRect(GetWindow(), area, TRUE) ? S_OK : E_FAIL;
}

HRESULT Window::ValidateArea(const RECT* area) {
  return ValidateRect(GetWindow(), area) ? S_OK : E_FAIL;
}

HRESULT Window::RedrawArea(const RECT* area) {
  return RedrawWindow(GetWindow(), area, nullptr, RDW_INVALIDATE | RDW_UPDATENOW) ? S_OK : E_FAIL;
}

HRESULT Window::GetMenuBar(IMenuBar** bar) {
  if (!bar || !menuBar_.IsSet()) return E_FAIL;
  return menuBar_.CopyTo(bar);
}

HRESULT Window::AttachMenuBar(IMenuBar* bar) {
  if (!bar) return E_INVALIDARG;
  auto menu = FaceOf<IMenu>(bar);
  const HWND window = GetWindow();
  if (!menu.IsSet() || !window) return E_FAIL;
  RECT client{};
  GetClientRect(window, &client);
  if (!SetMenu(window, menu->GetMenuHandle())) return E_FAIL;
  menuBar_ = InterfacePtr<IMenuBar>(bar);
  // The menu's band would come out of the client area: the frame grows by
  // it instead, so that the layout keeps its size and a fixed window the
  // size its limits hold it to (else its first drag grows it by the band).
  SIZE size{client.right, client.bottom};
  AdjustWindowSize(&size);
  SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return S_OK;
}

// --- Messages -------------------------------------------------------------

HRESULT Window::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  switch (message->message) {
    case WM_SYSCOMMAND:
      switch (message->wParam & 0xFFF0) {
        case SC_RESTORE:
          SetShowStateNotify(2);
          break;
        case SC_MINIMIZE:
          SetShowStateNotify(0);
          break;
        case SC_MAXIMIZE:
          SetShowStateNotify(1);
          break;
      }
      return E_FAIL;
    case WM_SHOWWINDOW:
      NativeControlBase::HandleMessage(message);
      if (message->wParam) SetShowStateNotify(CurrentShowState());
      return E_FAIL;
    case WM_GETMINMAXINFO:
      return OnMinMaxInfo(reinterpret_cast<MINMAXINFO*>(message->lParam));
    case WM_NCHITTEST:
      // Minimised, a window without a frame shows a strip of its client
      // area, where a press would start a drag: the strip is all caption,
      // which a double click restores.
      if (!IsIconic(GetWindow())) return E_FAIL;
      message->result = HTCAPTION;
      return S_OK;
    case WM_LBUTTONDOWN:
      return OnButtonDown(message->lParam);
    case WM_MOUSEMOVE:
      return OnMouseMove(message->wParam, message->lParam);
    case WM_LBUTTONUP:
      if (!drag_.IsDragging()) return E_FAIL;
      EndDrag();
      return S_OK;
    case WM_RBUTTONUP:
      return OpenMenuAt(message->lParam, TRUE);
    case WM_CAPTURECHANGED:
      if (drag_.IsDragging()) EndDrag();
      return E_FAIL;
    default:
      return NativeControlBase::HandleMessage(message);
  }
}

HRESULT Window::OnMinMaxInfo(MINMAXINFO* info) {
  if (!info) return E_FAIL;
  SIZE minimum{};
  SIZE maximum{};
  GetMinSize(&minimum);
  GetMaxSize(&maximum);
  AdjustWindowSize(&minimum);
  AdjustWindowSize(&maximum);
  info->ptMaxPosition = {0, 0};
  info->ptMinTrackSize = {std::max(0L, minimum.cx), std::max(0L, minimum.cy)};
  info->ptMaxTrackSize = {std::min(kTrackingLimit, maximum.cx), std::min(kTrackingLimit, maximum.cy)};
  info->ptMaxSize = info->ptMaxTrackSize;

  RECT rect{};
  GetWindowRect(GetWindow(), &rect);
  const MonitorSet monitors = MonitorSet::System();
  int index = 0;
  monitors.GetMonitorForRect(rect, &index);
  MONITORINFO monitor{};
  if (SUCCEEDED(monitors.GetMonitorInfoByIndex(index, &monitor)) && !IsRectEmpty(&monitor.rcWork)) {
    const RECT& work = monitor.rcWork;
    info->ptMaxPosition = {work.left, work.top};
    info->ptMaxSize = {work.right - work.left, work.bottom - work.top};
    info->ptMaxTrackSize.x = std::min(info->ptMaxTrackSize.x, info->ptMaxSize.x);
    info->ptMaxTrackSize.y = std::min(info->ptMaxTrackSize.y, info->ptMaxSize.y);
  }
  return S_OK;
}

HRESULT Window::OnButtonDown(LPARAM lParam) {
  const HWND window = GetWindow();
  // A press on a component that takes the mouse is the component's.
  if (!IsZoomed(window) && frame_.IsDraggable() &&
      !ComponentAtPoint(PlaceComponents(container_.Children()), ClientPoint(lParam), PointTest::kMouseInput) &&
      drag_.Begin(ScreenPoint(window, lParam))) {
    CaptureMouse();
  }
  // Framed windows open their menus on a click. Either way the press goes on
  // to the components under it.
  if (!frame_.IsFramed()) return E_FAIL;
  return OpenMenuAt(lParam, FALSE);
}

HRESULT Window::OpenMenuAt(LPARAM lParam, BOOL context) {
  if (!menus_) return E_FAIL;
  return menus_->OpenMenuAt(ClientPoint(lParam), context, TRUE);
}

HRESULT Window::ReleaseResources() {
  menus_.reset();
  group_.DestroyGroup(0);
  return NativeControlBase::ReleaseResources();
}

HRESULT Window::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  if (!drag_.IsDragging() || wParam != MK_LBUTTON) return E_FAIL;
  drag_.Move(ScreenPoint(GetWindow(), lParam), this);
  return S_OK;
}

void Window::EndDrag() {
  drag_.End();
  ReleaseMouse();
}
