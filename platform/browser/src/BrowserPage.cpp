/*
 * Shows a child window that paints the current address as text; nothing is loaded here.
 * SetParentWindow must come first, then ShowWithSize, which creates the window on first use.
 * Navigate asks the event sink before it stores the address and informs it afterwards. The window
 * finds its object through its user data, which Shutdown clears.
 */
#include "BrowserPage.h"

#include "core/com/Result.h"
#include "core/dll/OwnModule.h"

HRESULT BrowserPage::SetParentWindow(HWND parent) {
  if (!parent || !IsWindow(parent)) return E_INVALIDARG;
  // Once the window exists, its parent is fixed.
  if (page_) return E_FAIL;
  parent_ = parent;
  return S_OK;
}

HRESULT BrowserPage::SetEventSink(IBrowserEventSink* sink) {
  sink_ = InterfacePtr<IBrowserEventSink>(sink);
  return S_OK;
}

HRESULT BrowserPage::MakeWindow() {
  if (page_) return S_OK;
  if (!parent_) return E_FAIL;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &BrowserPage::PageProc;
  windowClass.hInstance = OwnModule();
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<const char*>(IDC_ARROW));
  windowClass.lpszClassName = kWindowClass;
  // The class stays registered after the first page, so for a later page this error just means
  // that it is ready for use.
  if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return LastErrorResult();
  }
  // Created hidden and with zero size; ShowWithSize gives it its size and shows it.
  page_ = CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent_, nullptr,
                          OwnModule(), nullptr);
  if (!page_) return LastErrorResult();
  // Pointer-sized on 64-bit Windows, as the LongPtr calls keep it.
  SetWindowLongPtrA(page_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return S_OK;
}

HRESULT BrowserPage::ShowWithSize(long width, long height) {
  const HRESULT hr = MakeWindow();
  if (FAILED(hr)) return hr;
  SetWindowPos(page_, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  return S_OK;
}

HRESULT BrowserPage::Resize(long width, long height) {
  if (!page_) return S_OK;
  // Without the show flag, a hidden page stays hidden while it is resized.
  SetWindowPos(page_, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  return S_OK;
}

HRESULT BrowserPage::Hide() {
  if (page_) ShowWindow(page_, SW_HIDE);
  return S_OK;
}

HRESULT BrowserPage::Navigate(const char* url) {
  if (!url) return E_INVALIDARG;
  // The sink may release this instance while it is asked.
  const InterfacePtr<IBrowserInstance> self(static_cast<IBrowserInstance*>(this));
  // This copy keeps the sink alive through both calls, even if sink_ is replaced or released in
  // the first.
  const InterfacePtr<IBrowserEventSink> sink = sink_;
  // Just E_ABORT stops the navigation, before address_ changes; other results, failures included,
  // let it go on.
  if (sink.IsSet() && sink->BeforeNavigate(url) == E_ABORT) return E_ABORT;
  address_ = url;
  if (page_) InvalidateRect(page_, nullptr, TRUE);
  if (sink.IsSet()) sink->NavigateComplete();
  return S_OK;
}

HRESULT BrowserPage::Refresh(long) {
  if (page_) InvalidateRect(page_, nullptr, TRUE);
  return S_OK;
}

void BrowserPage::Shutdown() {
  if (page_) {
    // Cleared first, because DestroyWindow sends messages to PageProc while it runs, and they must
    // no longer find this object.
    SetWindowLongPtrA(page_, GWLP_USERDATA, 0);
    DestroyWindow(page_);
    page_ = nullptr;
  }
  sink_.Release();
  MultiInterfaceObject::Shutdown();
}

void BrowserPage::Paint(HWND window) {
  PAINTSTRUCT paint;
  // BeginPaint also marks the area as painted; without it Windows would keep sending WM_PAINT.
  const HDC dc = BeginPaint(window, &paint);
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  const HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  // Leaves a margin of 8 pixels: a 200 by 100 client area gives a text box from (8, 8) to (192,
  // 92).
  RECT text{client.left + 8, client.top + 8, client.right - 8, client.bottom - 8};
  // DT_NOPREFIX draws an "&" in the address as it is instead of underlining the next character.
  DrawTextA(dc, address_.c_str(), -1, &text, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, previous);
  EndPaint(window, &paint);
}

LRESULT CALLBACK BrowserPage::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* page = reinterpret_cast<BrowserPage*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // The user data is still null while CreateWindowExA runs, so messages of that time pass to the
  // default handling.
  if (message == WM_PAINT && page) {
    page->Paint(window);
    return 0;
  }
  // Reports the background as erased, since Paint fills the whole client area itself; this avoids
  // flicker.
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcA(window, message, wParam, lParam);
}
