/*
 * Keeps delayed callbacks in a list sorted by due time and runs them from a message-only window.
 * Entering a callback sorts it in and arms a wake-up: a posted message if the first entry is due,
 * otherwise a timer. The window procedure then runs one entry and arms again, so the chain goes on
 * until the list is empty.
 */
#include "Scheduler.h"

#include <algorithm>
#include <utility>

namespace playback {

namespace {

constexpr char kClassName[] = "qven3260 scheduler";
constexpr UINT kRunMessage = WM_APP + 1;
constexpr UINT_PTR kTimerId = 1;

}  // namespace

HINSTANCE Scheduler::module_ = nullptr;
int Scheduler::liveSchedulers_ = 0;

Scheduler::Scheduler(IUnknown* owner) : FacePart(owner) {
  if (liveSchedulers_++ == 0) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &Scheduler::WindowProc;
    windowClass.hInstance = module_;
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
  }
  window_ = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module_, nullptr);
  if (window_ != nullptr) SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Scheduler::~Scheduler() {
  Close();
  if (--liveSchedulers_ == 0) UnregisterClassA(kClassName, module_);
}

void Scheduler::Close() {
  // Released outside the list: a callback's last release may reach back here.
  std::vector<Entry> dropped = std::move(entries_);
  entries_.clear();
  if (window_ != nullptr) {
    DestroyWindow(window_);
    window_ = nullptr;
  }
}

// Handles start at 1, so 0 can mean refused. upper_bound puts a new entry behind those with the
// same due time, which keeps them in the order entered.
KSOCallbackHandle STDMETHODCALLTYPE Scheduler::RelativeEnter(IKSOCallback* callback, ULONG milliseconds) {
  if (callback == nullptr || window_ == nullptr) return 0;
  Entry entry{nextHandle_++, GetTickCount64() + milliseconds, InterfacePtr<IKSOCallback>(callback)};
  const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry.due,
                                      [](ULONGLONG due, const Entry& other) { return due < other.due; });
  entries_.insert(place, std::move(entry));
  Arm();
  return nextHandle_ - 1;
}

HRESULT STDMETHODCALLTYPE Scheduler::Remove(KSOCallbackHandle handle) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [handle](const Entry& entry) { return entry.handle == handle; });
  if (found == entries_.end()) return E_INVALIDARG;
  // Moved out before the erase, so the callback's reference is let go only when the list is whole
  // again.
  Entry removed = std::move(*found);
  entries_.erase(found);
  return S_OK;
}

void Scheduler::Arm() {
  if (window_ == nullptr || entries_.empty()) return;
  const ULONGLONG now = GetTickCount64();
  if (entries_.front().due <= now) {
    // The flag keeps at most one run message in the queue. If posting fails it stays false, and
    // the next call tries again.
    if (!messagePosted_) messagePosted_ = PostMessageA(window_, kRunMessage, 0, 0) != FALSE;
    return;
  }
  // Setting the same timer id replaces the earlier timer, so only the earliest entry's wait is
  // running.
  SetTimer(window_, kTimerId, static_cast<UINT>(entries_.front().due - now), nullptr);
}

void Scheduler::RunOne() {
  // A callback may close and release the engine, and this scheduler with it.
  InterfacePtr<IUnknown> engine(owner_);
  if (!entries_.empty() && entries_.front().due <= GetTickCount64()) {
    Entry entry = std::move(entries_.front());
    // Taken off the list before it runs, so the callback can enter or remove others without
    // disturbing this entry.
    entries_.erase(entries_.begin());
    entry.callback->Func();
  }
  Arm();
}

LRESULT CALLBACK Scheduler::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Scheduler*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self != nullptr && (message == kRunMessage || (message == WM_TIMER && wParam == kTimerId))) {
    // Cleared before the run, or Arm could not post the message for the next due entry.
    if (message == kRunMessage) self->messagePosted_ = false;
    // A window timer repeats until killed; Arm sets a new one if an entry still waits.
    if (message == WM_TIMER) KillTimer(window, kTimerId);
    self->RunOne();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace playback
