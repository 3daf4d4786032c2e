/*
 * Owns a message-only window that turns posted messages into handler calls on the thread that
 * created it. Post may come from other threads, so the mutex guards the handle; the handlers are
 * set before the window exists and are read without the lock.
 */
#include "services/MessageWindow.h"

#include "core/com/Result.h"

namespace {

constexpr char kClassName[] = "OstrelHostMessageWindow";

HINSTANCE ModuleInstance() {
  HMODULE module = nullptr;
  // Finds the module that holds this very function, which need not be the executable, and leaves
  // its reference count alone, so nothing has to be freed.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ModuleInstance), &module);
  return module;
}

}  // namespace

HRESULT MessageWindow::Create(std::map<UINT, Handler> handlers) {
  if (window_ != nullptr) return KSO_E_WRONGSTATE;
  handlers_ = std::move(handlers);
  const HINSTANCE instance = ModuleInstance();
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &MessageWindow::WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  // Destroy leaves the class registered, so a later Create may find it there and goes on.
  if (!RegisterClassExA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return ResultFromWin32(GetLastError());
  }
  HWND window = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
  if (window == nullptr) return ResultFromWin32(GetLastError());
  std::lock_guard<std::mutex> lock(mutex_);
  window_ = window;
  return S_OK;
}

void MessageWindow::Destroy() {
  HWND window = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    window = window_;
    window_ = nullptr;
  }
  // DestroyWindow works only on the thread that created the window, so Destroy must be called
  // there.
  if (window != nullptr) DestroyWindow(window);
}

HRESULT MessageWindow::Post(UINT message) {
  // Held through PostMessageA, so Destroy cannot take the handle away in between.
  std::lock_guard<std::mutex> lock(mutex_);
  if (window_ == nullptr) return KSO_E_WRONGSTATE;
  return PostMessageA(window_, message, 0, 0) ? S_OK : ResultFromWin32(GetLastError());
}

LRESULT CALLBACK MessageWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE find no object yet and get the default handling.
  if (self != nullptr && message >= WM_APP) {
    const auto handler = self->handlers_.find(message);
    if (handler != self->handlers_.end()) {
      handler->second();
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
