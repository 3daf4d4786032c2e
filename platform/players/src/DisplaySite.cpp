/*
 * Drives a child window whose picture is chosen afresh at each paint. Calls such as ShowVideo and
 * StopFrames only set flags and invalidate the window; the drawing follows when WM_PAINT arrives.
 * The test picture is drawn when the video is shown and a run or a held picture is active,
 * otherwise the surface's background is. Messages find their object through a pointer kept in the
 * window's user data, set during creation and cleared before destruction. FinalConstruct must have
 * succeeded before a window is created, since the surface is used unchecked there.
 */
#include "players/DisplaySite.h"

#include <utility>

#include "core/com/FaceOf.h"
#include "core/com/Result.h"
#include "core/dll/ObjectBrokerClient.h"

namespace players {

namespace {

constexpr char kWindowClass[] = "OstrelPlayerSite";
constexpr UINT_PTR kFrameTimer = 1;

ATOM RegisterSiteClass(WNDPROC procedure) {
  // The static runs its initialiser once, so the first call's procedure is registered and later
  // calls just get the stored atom.
  static const ATOM atom = [procedure] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_CROSS));
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassA(&windowClass);
  }();
  return atom;
}

}  // namespace

HRESULT DisplaySite::FinalConstruct() {
  target_ = InterfacePtr<SiteEventTarget>::Adopt(CreateOwnedObject<SiteEventTarget>());
  surface_ = InterfacePtr<SiteSurface>::Adopt(CreateOwnedObject<SiteSurface>());
  if (!target_.IsSet() || !surface_.IsSet()) return E_OUTOFMEMORY;
  target_->SetSurface(static_cast<IVideoSurface*>(surface_.Get()));
  return ObjectBrokerClient::Instance().CreateInstance(IID_IKSOPropertyList, IID_IKSOPropertyList,
                                                       reinterpret_cast<void**>(properties_.Receive()));
}

HRESULT DisplaySite::InnerQueryInterface(REFIID iid, void** out) {
  // The site's properties are its list's: "name" and "channel".
  if (out && IsEqualIID(iid, IID_IKSOPropertyList)) return properties_.CopyTo(reinterpret_cast<IKSOPropertyList**>(out));
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

void DisplaySite::Shutdown() {
  if (owner_) owner_->SiteGone(this);
  owner_ = nullptr;
  // Closed while the surface still exists, because Paint reads the background through it.
  CloseSiteWindow();
  if (target_.IsSet()) target_->Detach();
  user_.Release();
  watcher_.Release();
  properties_.Release();
  target_.Release();
  surface_.Release();
}

HRESULT DisplaySite::CreateSiteWindow(DWORD style, HWND parent) {
  if (window_) return E_FAIL;
  if (!RegisterSiteClass(&DisplaySite::WindowProc)) return LastErrorResult();
  // Passing this lets WindowProc bind the object while CreateWindowExA is still running. The
  // window starts at 0 by 0.
  window_ = CreateWindowExA(0, kWindowClass, "", style | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                            GetModuleHandleA(nullptr), this);
  if (!window_) return LastErrorResult();
  surface_->SetWindow(window_);
  return S_OK;
}

HRESULT DisplaySite::CloseSiteWindow() {
  if (!window_) return E_FAIL;
  HWND window = window_;
  // The handle and the user data are cleared before DestroyWindow, so the messages it sends go to
  // DefWindowProcA and not to this object.
  window_ = nullptr;
  if (surface_.IsSet()) surface_->SetWindow(nullptr);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
  return S_OK;
}

HRESULT DisplaySite::TakeUser(IUnknown* user) {
  InterfacePtr<ISiteUser> taken = FaceOf<ISiteUser>(user);
  if (!taken.IsSet()) return E_INVALIDARG;
  // An object without ISiteUser has been refused by now, leaving the current user in place. Taking
  // the same user again skips the detach but still calls Attached.
  if (user_.IsSet() && user_.Get() != taken.Get()) DropUser();
  user_ = taken;
  user_->Attached(static_cast<IDisplaySite*>(this));
  SIZE proposal = kVideoSize;
  return user_->SizeChanging(0, 0, &proposal);
}

HRESULT DisplaySite::DropUser() {
  if (!user_.IsSet()) return S_FALSE;
  // Moved out before the call, so the local pointer keeps the user alive until Detached returns.
  const InterfacePtr<ISiteUser> user = std::move(user_);
  return user->Detached();
}

HRESULT DisplaySite::GetSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  *size = size_;
  return S_OK;
}

HRESULT DisplaySite::SetSize(long width, long height) {
  // Only recorded: the window is not resized, and Paint stretches to the client area, not to this
  // size.
  size_ = {width, height};
  ++sizeCalls_;
  Repaint();
  return S_OK;
}

HRESULT DisplaySite::GetEventTarget(IUnknown** target) {
  if (!target) return E_INVALIDARG;
  if (!target_.IsSet()) return E_FAIL;
  return target_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(target));
}

HRESULT DisplaySite::DetachEventTarget() {
  if (target_.IsSet()) target_->Detach();
  // Set after Detach, so the target ends up with the surface however Detach leaves it.
  if (target_.IsSet() && surface_.IsSet()) target_->SetSurface(static_cast<IVideoSurface*>(surface_.Get()));
  return S_OK;
}

HRESULT DisplaySite::GetWindowHandle(HWND* window) {
  if (!window) return E_INVALIDARG;
  *window = window_;
  return window_ ? S_OK : E_FAIL;
}

HRESULT DisplaySite::SetWatcher(IUnknown* watcher) {
  watcher_ = InterfacePtr<IUnknown>(watcher);
  // A watcher without ISiteEvents is still kept, just not told of the site.
  if (auto events = FaceOf<ISiteEvents>(watcher); events.IsSet()) events->WatchSite(static_cast<IDisplaySite*>(this));
  return S_OK;
}

HRESULT DisplaySite::Switch(long on) {
  setting_ = on;
  return S_OK;
}

HRESULT DisplaySite::ShowVideo() {
  videoShown_ = true;
  Repaint();
  return S_OK;
}

HRESULT DisplaySite::HideVideo() {
  videoShown_ = false;
  Repaint();
  return S_OK;
}

HRESULT DisplaySite::PassThrough(LONG_PTR argument) {
  passed_.push_back(argument);
  return S_OK;
}

void DisplaySite::StartFrames() {
  running_ = true;
  held_ = false;
  // Setting the same timer id again replaces the timer, so a second start does not double the
  // rate. The frame number is not reset; a new run goes on from the last picture.
  if (window_) SetTimer(window_, kFrameTimer, kFrameMilliseconds, nullptr);
}

void DisplaySite::StopFrames() {
  running_ = false;
  held_ = false;
  if (window_) KillTimer(window_, kFrameTimer);
  Repaint();
}

void DisplaySite::HoldPicture() {
  running_ = false;
  // The frame number stands still from here, so each repaint draws the same picture.
  held_ = true;
  if (window_) KillTimer(window_, kFrameTimer);
  Repaint();
}

void DisplaySite::Repaint() {
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void DisplaySite::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  RECT client{};
  GetClientRect(window_, &client);
  HDC buffer = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ old = SelectObject(buffer, bitmap);
  FillRect(buffer, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // A copy, so changing its destination below leaves the kept background untouched.
  Picture shown = (running_ || held_) && videoShown_ ? TestPattern(kVideoSize.cx, kVideoSize.cy, frame_) : Background();
  shown.destination = client;
  shown.Draw(buffer);
  // Drawn into the buffer too, so picture and overlay reach the screen in one copy without
  // flicker.
  if (owner_) owner_->DrawOverlay(buffer, client);
  BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
  // The bitmap must be deselected before it can be deleted.
  SelectObject(buffer, old);
  DeleteObject(bitmap);
  DeleteDC(buffer);
  EndPaint(window_, &paint);
}

LRESULT DisplaySite::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Claims the erase as done; Paint covers the whole client area, and erasing first would
      // flicker.
      return 1;
    case WM_TIMER:
      // KillTimer leaves ticks already queued, so running_ is checked as well. Frames count even
      // while the video is hidden: after 25 ticks, about a second, it reappears 25 pictures
      // further on.
      if (wParam == kFrameTimer && running_) {
        ++frame_;
        if (videoShown_) Repaint();
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      RECT client{};
      GetClientRect(window_, &client);
      // The casts keep the sign: with the mouse captured, a point 10 pixels left of the window
      // arrives as 65526 and becomes -10.
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // Capture keeps moves and the button release coming when a drag leaves the window.
      if (message == WM_LBUTTONDOWN) SetCapture(window_);
      if (message == WM_LBUTTONUP && GetCapture() == window_) ReleaseCapture();
      if (owner_ && owner_->OnMouse(message, point, client)) Repaint();
      return 0;
    }
    default:
      return DefWindowProcA(window_, message, wParam, lParam);
  }
}

LRESULT CALLBACK DisplaySite::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* site = static_cast<DisplaySite*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(site));
    // Set here because HandleMessage uses window_ before CreateWindowExA has returned it.
    site->window_ = window;
  }
  auto* site = reinterpret_cast<DisplaySite*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE find no object and get the default handling.
  return site ? site->HandleMessage(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace players
