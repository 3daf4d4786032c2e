#include "kestrin/EncoderWindowActors.h"

#include <algorithm>

#include "core/windows/Monitors.h"
#include "foundation/LogBinding.h"
#include "interfaces/NativeWindow.h"
#include "kestrin/ActorRoutines.h"

namespace {
constexpr long kMaximized = 1;

// Queries a required face of the window; the query's error when it lacks it.
template <class Interface>
HRESULT Take(IUnknown* control, REFIID iid, InterfacePtr<Interface>* face) {
  if (!control) return E_INVALIDARG;
  return control->QueryInterface(iid, reinterpret_cast<void**>(face->Receive()));
}

// Where the window stands when restored: its place and client size, or,
// minimised or maximised, those of its normal rectangle. False for a window
// that no longer exists.
bool RestoredPlace(HWND window, POINT* position, SIZE* size) {
  if (!window || !IsWindow(window)) return false;
  if (!IsIconic(window) && !IsZoomed(window)) {
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    *position = {outer.left, outer.top};
    *size = {client.right - client.left, client.bottom - client.top};
    return true;
  }
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!GetWindowPlacement(window, &placement)) return false;
  RECT normal = placement.rcNormalPosition;
  const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
  // A top-level window's normal rectangle is in workspace coordinates
  // (tool windows excepted), which start at its monitor's work area.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!(exStyle & WS_EX_TOOLWINDOW) && GetMonitorInfoA(MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST), &monitor)) {
    OffsetRect(&normal, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
  }
  // It holds the whole window: the client area lies within the frame.
  RECT frame{};
  const LONG style = GetWindowLongA(window, GWL_STYLE) & ~(WS_MINIMIZE | WS_MAXIMIZE);
  AdjustWindowRectEx(&frame, static_cast<DWORD>(style), GetMenu(window) != nullptr, static_cast<DWORD>(exStyle));
  *position = {normal.left, normal.top};
  *size = {(normal.right - normal.left) - (frame.right - frame.left),
           (normal.bottom - normal.top) - (frame.bottom - frame.top)};
  return true;
}
}  // namespace

// --- CloseWindowActor

HRESULT CloseWindowActor::CloseWindow() {
  if (!window_.IsSet()) return E_FAIL;
  BOOL close = TRUE;
  return window_->QueryClose(&close);
}

HRESULT CloseWindowActor::WindowCloseQuery(IUnknown*, long*) {
  auto* client = ManagerClient<IKestrinCloseWindowActorClient>();
  return client ? client->WindowClosed() : S_OK;
}

void CloseWindowActor::OnUnregistering() {
  SetLogLocation("ceqclosewindowactor", 168);
  LogMessage(kLogDiagnostic1, kLogAreaEncoderUI, "Unregistering close window actor %s with manager", Role());
}

// --- WindowActor

HRESULT WindowActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  if (control) {
    component_.QueryFrom(control);
    title_.QueryFrom(control);
  }
  return S_OK;
}

HRESULT WindowActor::Enable(ULONG flag) {
  if (component_.IsSet()) component_->SetEnabled(static_cast<BYTE>(flag) != 0);
  return S_OK;
}

HRESULT WindowActor::Show(ULONG flag) {
  if (component_.IsSet()) component_->SetVisible(static_cast<BYTE>(flag) != 0);
  return S_OK;
}

HRESULT WindowActor::SetText(ITextObject* text) { return title_.IsSet() ? title_->SetText(text) : E_FAIL; }
HRESULT WindowActor::GetText(ITextObject** text) { return title_.IsSet() ? title_->GetText(text) : E_FAIL; }
long WindowActor::GetTextLength() { return title_.IsSet() ? title_->GetTextLength() : 0; }

HRESULT WindowActor::WindowActivated(IUnknown* window, long active) {
  auto* client = ManagerClient<IWindowListener>();
  return client ? client->WindowActivated(window, active) : S_OK;
}

HRESULT WindowActor::WindowShowStateChanged(IUnknown* window, long state) {
  auto* client = ManagerClient<IWindowListener>();
  return client ? client->WindowShowStateChanged(window, state) : S_OK;
}

HRESULT WindowActor::WindowCloseQuery(IUnknown* window, long* proceed) {
  auto* client = ManagerClient<IWindowListener>();
  if (!client || !proceed) return S_OK;
  const HRESULT hr = client->WindowCloseQuery(window, proceed);
  if (*proceed == 0 && component_.IsSet()) component_->SetVisible(FALSE);
  return hr;
}

void WindowActor::OnUnregistering() {
  SetLogLocation("ceqwindowactor", 215);
  LogMessage(kLogDiagnostic, kLogAreaEncoderUI, "Unregistering close window actor %s with manager", Role());
}

// --- BasicWindowActor

HRESULT BasicWindowActor::SetSite(IUnknown* site) {
  const HRESULT hr = ActorBase::SetSite(site);
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> handler;
  if (SUCCEEDED(Context()->CreateInstance(CLSID_PreferencesHandler, handler.Receive())) && handler.IsSet()) {
    preferences_.QueryFrom(handler.Get());
  }
  return hr;
}

HRESULT BasicWindowActor::TakeControl(IUnknown* control, IKSOXmlElement* element) {
  HRESULT hr = ReadElementText(element, "manager", &section_);
  if (FAILED(hr)) return hr;
  BOOL flag = FALSE;
  hideOnClose_ = element && SUCCEEDED(element->GetAttributeBool("hideonclose", &flag)) && flag;
  flag = FALSE;
  tracking_ = element && SUCCEEDED(element->GetAttributeBool("trackPositionandSize", &flag)) && flag;
  if (FAILED(hr = Take(control, IID_IWindow, &window_)) || FAILED(hr = Take(control, IID_IWindowGeometry, &geometry_)) ||
      FAILED(hr = Take(control, IID_IOstrelComponent, &component_)) ||
      FAILED(hr = Take(control, IID_ITextProperty, &title_)) ||
      FAILED(hr = Take(control, IID_IVYNUIVariableSizeConstraints, &limits_))) {
    DropControl();
  }
  return hr;
}

void BasicWindowActor::DropControl() {
  InterfacePtr<IWindow> window;
  {
    std::lock_guard<RecursiveMutex> lock(closing_);
    window = std::move(window_);
  }
  geometry_.Release();
  component_.Release();
  title_.Release();
  limits_.Release();
}

bool BasicWindowActor::ReadPair(const char* first, const char* second, long* a, long* b) {
  long x = 0;
  long y = 0;
  if (FAILED(preferences_->GetInt(section_.c_str(), first, &x)) ||
      FAILED(preferences_->GetInt(section_.c_str(), second, &y))) {
    return false;
  }
  *a = x;
  *b = y;
  return true;
}

void BasicWindowActor::OnRegistered(IKSOXmlElement*) {
  if (!tracking_ || !preferences_.IsSet() || !component_.IsSet()) return;
  POINT position{};
  if (ReadPair("XPosition", "YPosition", &position.x, &position.y)) component_->SetPosition(position);
  SIZE size{};
  if (ReadPair("XSize", "YSize", &size.cx, &size.cy)) component_->SetSize(size);
  // A place kept from a larger screen must not leave the window out of reach.
  KeepOnScreen();
  BOOL maximized = FALSE;
  if (FAILED(preferences_->GetBool(section_.c_str(), "Maximized", &maximized)) || !maximized) return;
  // A window the user cannot maximise (one of a fixed size) is not brought
  // back maximised from an earlier run: it would have no way back to its
  // place, and its next close keeps it unmaximised.
  InterfacePtr<INativeWindow> native;
  if (SUCCEEDED(native.QueryFrom(window_.Get())) && native->GetWindow() != nullptr &&
      (GetWindowLongPtrA(native->GetWindow(), GWL_STYLE) & WS_MAXIMIZEBOX) == 0) {
    return;
  }
  // Kept until the user changes it, also over a run that never shows the
  // window. Maximising shows a window: one made hidden, for later, takes
  // the state when it is shown.
  maximized_ = true;
  if (component_->IsVisible()) {
    window_->SetShowState(kMaximized);
  } else {
    maximizeWhenShown_ = true;
  }
}

void BasicWindowActor::StorePlace() {
  if (!tracking_ || !preferences_.IsSet() || !component_.IsSet()) return;
  POINT position{};
  SIZE size{};
  InterfacePtr<INativeWindow> native;
  if (SUCCEEDED(native.QueryFrom(window_.Get()))) {
    // A window destroyed before its actor lets go (an owned window goes
    // with its owner) would read as 0,0 with no size.
    if (!RestoredPlace(native->GetWindow(), &position, &size)) return;
  } else {
    component_->GetPosition(&position);
    component_->GetSize(&size);
  }
  const char* section = section_.c_str();
  preferences_->SetInt(section, "XPosition", position.x);
  preferences_->SetInt(section, "YPosition", position.y);
  preferences_->SetInt(section, "XSize", size.cx);
  preferences_->SetInt(section, "YSize", size.cy);
  preferences_->SetBool(section, "Maximized", maximized_);
}

HRESULT BasicWindowActor::StopListening(IUnknown* control) {
  StorePlace();
  return ManagedActor::StopListening(control);
}

RECT BasicWindowActor::OuterRect() {
  InterfacePtr<INativeWindow> native;
  RECT outer{};
  if (SUCCEEDED(native.QueryFrom(window_.Get())) && !IsIconic(native->GetWindow()) &&
      GetWindowRect(native->GetWindow(), &outer)) {
    return outer;
  }
  POINT position{};
  SIZE size{};
  component_->GetPosition(&position);
  component_->GetSize(&size);
  return {position.x, position.y, position.x + size.cx, position.y + size.cy};
}

void BasicWindowActor::KeepOnScreen() {
  RECT window = OuterRect();
  const MonitorSet monitors = MonitorSet::System();
  int index = 0;
  monitors.GetMonitorForRect(window, &index);
  BOOL moved = FALSE;
  if (SUCCEEDED(monitors.MoveRectIntoMonitor(index, &window, &moved)) && moved) {
    component_->SetPosition({window.left, window.top});
  }
}

HRESULT BasicWindowActor::ShowWindow(BOOL show) {
  if (!window_.IsSet()) return E_FAIL;
  KeepOnScreen();
  // Shown maximised at once: a window shown first and maximised after
  // may be given back its first size by the display's late answer.
  const bool maximize = show && maximizeWhenShown_;
  maximizeWhenShown_ = maximizeWhenShown_ && !show;
  window_->Show(show ? (maximize ? SW_SHOWMAXIMIZED : SW_SHOW) : SW_HIDE);
  const HRESULT hr = component_->SetVisible(show);
  // Asked for, a window the user lost behind others (already shown) must
  // come forward too, with the keyboard.
  if (show && SUCCEEDED(hr)) window_->Activate(TRUE);
  return hr;
}

HRESULT BasicWindowActor::CloseWindow() {
  // Any thread may ask; the window hands a request from another thread to
  // its own. Held here, the window outlives a take-down meanwhile.
  std::lock_guard<RecursiveMutex> lock(closing_);
  const InterfacePtr<IWindow> window = window_;
  if (!window.IsSet()) return E_FAIL;
  BOOL close = TRUE;
  return window->QueryClose(&close);
}

HRESULT BasicWindowActor::FixMinimumSize() {
  if (!limits_.IsSet()) return E_FAIL;
  SIZE size{};
  component_->GetSize(&size);
  return limits_->SetMinSize(size);
}

HRESULT BasicWindowActor::GetWindow(IWindow** window) {
  if (!window) return E_POINTER;
  *window = nullptr;
  return window_.IsSet() ? window_.CopyTo(window) : E_FAIL;
}

HRESULT BasicWindowActor::SetTitle(ITextObject* text) { return title_.IsSet() ? title_->SetText(text) : E_FAIL; }
HRESULT BasicWindowActor::GetTitle(ITextObject** text) { return title_.IsSet() ? title_->GetText(text) : E_FAIL; }

BOOL BasicWindowActor::IsVisible() { return component_.IsSet() && component_->IsVisible(); }

BOOL BasicWindowActor::IsTopmostWindow() {
  InterfacePtr<INativeWindow> native;
  if (!window_.IsSet() || FAILED(native.QueryFrom(window_.Get()))) return FALSE;
  const DWORD thread = GetCurrentThreadId();
  for (HWND top = GetTopWindow(nullptr); top; top = ::GetWindow(top, GW_HWNDNEXT)) {
    if (IsFrameworkWindow(top) && GetWindowThreadProcessId(top, nullptr) == thread && IsWindowVisible(top)) {
      return top == native->GetWindow();
    }
  }
  return FALSE;
}

HRESULT BasicWindowActor::SetHideOnClose(BOOL hide) {
  hideOnClose_ = hide != FALSE;
  return S_OK;
}

HRESULT BasicWindowActor::WindowActivated(IUnknown*, long value) {
  activationValue_ = value;
  auto* client = ManagerClient<IKestrinBasicWindowActorClient>();
  return client ? client->WindowActivated(value) : S_OK;
}

HRESULT BasicWindowActor::WindowShowStateChanged(IUnknown*, long state) {
  maximized_ = state == kMaximized;
  auto* client = ManagerClient<IKestrinBasicWindowActorClient>();
  return client ? client->WindowStateChanged(state) : S_OK;
}

HRESULT BasicWindowActor::WindowCloseQuery(IUnknown*, long* proceed) {
  // While the window still stands: what follows the close may destroy it
  // before this actor lets go of it.
  StorePlace();
  if (hideOnClose_ && component_.IsSet()) component_->SetVisible(FALSE);
  auto* client = ManagerClient<IKestrinBasicWindowActorClient>();
  if (client && SUCCEEDED(client->CloseQuery()) && proceed) *proceed = 0;
  return S_OK;
}
