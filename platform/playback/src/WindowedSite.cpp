/*
 * Draws a player's frames into a client's window by subclassing it. A frame handed in is stored
 * and the window repainted at once, which comes back through the subclass procedure to the
 * painting code; that code also records what was really drawn. Watchers are told of a new size or
 * position before it is stored. Destroying the site is final: it lets go of window and watchers,
 * and later frames are ignored.
 */
#include "WindowedSite.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "ClientEngine.h"
#include "FramePainter.h"
#include "media/PropertyListObject.h"

namespace playback {

namespace {

// The procedure and this id together name the subclass, so attaching and detaching must use the
// same pair.
constexpr UINT_PTR kSubclassId = 0x3260;

}  // namespace

WindowedSite* WindowedSite::Create(ClientEngine* engine) {
  WindowedSite* site = CreateOwnedObject<WindowedSite>();
  if (site == nullptr) return nullptr;
  if (FAILED(editor::CreatePropertyList(site->properties_.Receive()))) {
    site->Release();
    return nullptr;
  }
  // Set only once the property list exists, so a site given up above does not ask the engine to
  // forget it.
  site->engine_ = engine;
  engine->AddSite(site);
  return site;
}

WindowedSite::~WindowedSite() {
  if (engine_ != nullptr) engine_->ForgetSite(this);
}

void STDMETHODCALLTYPE WindowedSite::Shutdown() {
  DetachWindow();
  DropWatchers();
  properties_.Release();
}

void WindowedSite::EngineClosed() {
  // Cleared first, so the destructor, which may run much later, does not call an engine that has
  // closed.
  engine_ = nullptr;
  Destroy();
}

HRESULT STDMETHODCALLTYPE WindowedSite::InnerQueryInterface(REFIID iid, void** out) {
  // The list is an object of its own that the site shows as its face.
  if (out != nullptr && IsEqualIID(iid, IID_IKSOPropertyList) && properties_.IsSet()) {
    return Answer(properties_.Get(), out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

template <class Call>
void WindowedSite::TellWatchers(Call call) {
  // Over a copy: a watcher may remove itself while told.
  const std::vector<InterfacePtr<IKSOSiteWatcher>> watchers = watchers_;
  for (const auto& watcher : watchers) call(watcher.Get());
}

HRESULT STDMETHODCALLTYPE WindowedSite::GetSize(SIZE* size) {
  if (size == nullptr) return E_POINTER;
  *size = size_;
  return S_OK;
}

// Setting the same size again tells nobody. Watchers hear of a change while GetSize still gives
// the old size; the new one is stored after the last of them returns.
HRESULT STDMETHODCALLTYPE WindowedSite::SetSize(SIZE size) {
  if (size.cx == size_.cx && size.cy == size_.cy) return S_OK;
  const SIZE old = size_;
  TellWatchers([old, &size](IKSOSiteWatcher* watcher) { watcher->ChangingSize(old.cx, old.cy, &size); });
  size_ = size;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WindowedSite::GetPosition(POINT* position) {
  if (position == nullptr) return E_POINTER;
  *position = position_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WindowedSite::SetPosition(POINT position) {
  if (position.x == position_.x && position.y == position_.y) return S_OK;
  const POINT old = position_;
  TellWatchers([old, &position](IKSOSiteWatcher* watcher) { watcher->ChangingPosition(old.x, old.y, &position); });
  position_ = position;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WindowedSite::Redraw() {
  if (window_ == nullptr) return playback::KSO_E_NOT_OPEN;
  // Painted at once, so the picture follows the position even while the
  // thread's queue is busy.
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WindowedSite::AddSiteWatcher(IKSOSiteWatcher* watcher) {
  if (watcher == nullptr) return E_INVALIDARG;
  if (destroyed_) return playback::KSO_E_NOT_INITIALIZED;
  // Listed before AttachSite, so a watcher can already remove itself from inside that call. One
  // added twice is listed and told twice, and each removal takes out one listing.
  watchers_.emplace_back(watcher);
  watcher->AttachSite(this);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WindowedSite::RemoveSiteWatcher(IKSOSiteWatcher* watcher) {
  const auto found = std::find_if(watchers_.begin(), watchers_.end(),
                                  [watcher](const InterfacePtr<IKSOSiteWatcher>& held) { return held.Get() == watcher; });
  if (found == watchers_.end()) return E_INVALIDARG;
  // Keeps the watcher alive through DetachSite, which is called after it has left the list.
  InterfacePtr<IKSOSiteWatcher> removed = std::move(*found);
  watchers_.erase(found);
  removed->DetachSite();
  return S_OK;
}

void WindowedSite::DropWatchers() {
  // The list is emptied before anyone is told, so a watcher that calls RemoveSiteWatcher from
  // DetachSite is not found and is not detached a second time.
  std::vector<InterfacePtr<IKSOSiteWatcher>> dropped = std::move(watchers_);
  watchers_.clear();
  for (const auto& watcher : dropped) watcher->DetachSite();
}

HRESULT STDMETHODCALLTYPE WindowedSite::AttachWindow(HWND window) {
  if (destroyed_) return playback::KSO_E_NOT_INITIALIZED;
  if (window == nullptr || !IsWindow(window)) return E_INVALIDARG;
  if (window_ != nullptr) return HRESULT_FROM_WIN32(ERROR_ALREADY_ASSIGNED);
  // A window of another thread could not be subclassed, nor painted in step.
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return E_INVALIDARG;
  // The window gets a bare pointer to the site, without a reference. The subclass must therefore
  // be gone before the site is, which Shutdown sees to.
  if (!SetWindowSubclass(window, &WindowedSite::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
    return E_FAIL;
  }
  window_ = window;
  InvalidateRect(window_, nullptr, TRUE);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WindowedSite::DetachWindow() {
  if (window_ == nullptr) return playback::KSO_E_NOT_OPEN;
  // Cleared before the subclass is removed, so a second detach finds no window and returns
  // KSO_E_NOT_OPEN.
  HWND window = std::exchange(window_, nullptr);
  RemoveWindowSubclass(window, &WindowedSite::SubclassProc, kSubclassId);
  // The window paints itself again.
  InvalidateRect(window, nullptr, TRUE);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WindowedSite::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = window_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WindowedSite::GetPaintCount(ULONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = paintCount_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WindowedSite::GetShownFrame(ULONG* frame) {
  if (frame == nullptr) return E_POINTER;
  *frame = shownFrame_;
  return S_OK;
}

// `size` counts characters with the terminator: a size of 5 turns "clip.kv" into "clip". A
// shortened name still returns S_OK.
HRESULT STDMETHODCALLTYPE WindowedSite::GetShownName(wchar_t* name, ULONG size) {
  if (name == nullptr || size == 0) return E_POINTER;
  const std::size_t length = std::min<std::size_t>(shownName_.size(), size - 1);
  shownName_.copy(name, length);
  name[length] = L'\0';
  return S_OK;
}

// Goes by the frame last handed in, whether or not a window is attached to show it.
HRESULT STDMETHODCALLTYPE WindowedSite::IsShowing() { return frame_.state != PlayState::kNone ? S_OK : S_FALSE; }

HRESULT STDMETHODCALLTYPE WindowedSite::Destroy() {
  if (window_ != nullptr) DetachWindow();
  DropWatchers();
  frame_ = FrameState();
  destroyed_ = true;
  return S_OK;
}

void STDMETHODCALLTYPE WindowedSite::ShowFrame(const FrameState& frame) {
  if (destroyed_) return;
  // Kept even without a window, where Redraw does nothing; a window attached later paints this
  // frame first.
  frame_ = frame;
  Redraw();
}

void STDMETHODCALLTYPE WindowedSite::ClearFrame() {
  frame_ = FrameState();
  if (!destroyed_) Redraw();
}

void WindowedSite::Paint() {
  PAINTSTRUCT paint;
  // BeginPaint also marks the area as painted; without it Windows would go on sending WM_PAINT.
  HDC dc = BeginPaint(window_, &paint);
  RECT area;
  GetClientRect(window_, &area);
  PaintFrame(dc, area, frame_);
  EndPaint(window_, &paint);
  // Count, frame number and name change only here, so they tell what reached the window and not
  // what was handed over. The frame number is a whole division: any position within one frame's
  // time gives the same number.
  ++paintCount_;
  shownFrame_ = frame_.position / kFrameMilliseconds;
  shownName_ = frame_.name;
}

LRESULT CALLBACK WindowedSite::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data) {
  auto* site = reinterpret_cast<WindowedSite*>(data);
  switch (message) {
    case WM_PAINT:
      // Answered without DefSubclassProc, so the window's own painting does not run while a site
      // is attached.
      site->Paint();
      return 0;
    case WM_ERASEBKGND:
      // The frame covers the whole client area.
      return 1;
    case WM_NCDESTROY:
      // The window goes before the site let go of it.
      site->DetachWindow();
      // The message still goes on to DefSubclassProc below, so the window's own procedure gets to
      // finish its clean-up.
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace playback
