/*
 * Gives an element a plain child window of a class registered here, and fills it with a colour if
 * one is set. Configure registers the class first, because the window cannot be created without
 * it.
 */
#include "controls/native/NativeUIPlaceholder.h"

#include "core/com/Result.h"

namespace {

// This module's instance handle: the DLL's own, wherever the controls are linked.
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  // This function's own address lies inside the wanted module, so the lookup finds that module.
  // The reference count is left alone, so no FreeLibrary is owed.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<const char*>(&ThisModule), &module);
  return module;
}

}  // namespace

HRESULT RegisterPlaceholderClass() {
  // The static runs the registration once; later calls get the stored result, a failure included.
  static const HRESULT registered = [] {
    WNDCLASSA windowClass{};
    windowClass.style = CS_GLOBALCLASS;
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.hInstance = ThisModule();
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<const char*>(IDC_ARROW));
    windowClass.lpszClassName = NativeUIPlaceholder::kWindowClass;
    if (RegisterClassA(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) return S_OK;
    return LastErrorResult();
  }();
  return registered;
}

HRESULT NativeUIPlaceholder::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  GetAttributeReader(element).ReadColor("bgcolor", &background_, false);
  HRESULT hr = RegisterPlaceholderClass();
  if (SUCCEEDED(hr)) hr = CreateNativeWindow(WS_EX_CONTROLPARENT, kWindowClass, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  if (FAILED(hr)) return hr;
  if (!GetWindow()) return E_FAIL;
  return NativeControlBase::Configure(element);
}

HRESULT NativeUIPlaceholder::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  if (message->message == WM_PAINT && HasBackground()) {
    PAINTSTRUCT paint{};
    // BeginPaint also validates the update region; otherwise Windows would go on sending WM_PAINT.
    // It must be paired with EndPaint.
    HDC deviceContext = BeginPaint(GetWindow(), &paint);
    const HBRUSH brush = CreateSolidBrush(background_);
    FillRect(deviceContext, &paint.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(GetWindow(), &paint);
    message->result = 0;
    return S_OK;
  }
  return NativeControlBase::HandleMessage(message);
}
