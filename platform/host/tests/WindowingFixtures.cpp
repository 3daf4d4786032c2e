/*
 * Supplies the windowing tests with a component and a native window that log what reaches them,
 * and with a way to read painted pixels. A widget is handed to its parent, which then keeps it
 * alive, while a window is handed to the caller. Tests steer the outcome through the result fields
 * and the watched and answers tables, then compare the log. Coordinates are logged in decimal, but
 * flags and key codes in hex.
 */
#include "WindowingFixtures.h"

#include "windows/WindowService.h"

namespace hosttest {

namespace {

// Lower case without a prefix, so key code 75 reads "4b". A 32-bit value needs at most eight
// digits and a terminator, which fits the buffer.
std::string Hex(ULONG value) {
  char text[16];
  wsprintfA(text, "%lx", value);
  return text;
}

}  // namespace

Widget* Widget::Add(IComponentContainer* parent, std::string name, RECT bounds, Log* log) {
  IUnknown* unknown = nullptr;
  CreateAggregatable<Widget>(nullptr, &unknown);
  auto* widget = static_cast<Widget*>(static_cast<AggregatableObject*>(unknown));
  widget->name_ = std::move(name);
  widget->log_ = log;
  widget->SetParent(parent);
  widget->SetVisible(TRUE);
  // Turns edges into position and size: {10, 10, 50, 50} becomes a 40 by 40 widget at 10,10.
  widget->SetBounds({bounds.left, bounds.top}, {bounds.right - bounds.left, bounds.bottom - bounds.top});
  unknown->Release();  // the parent holds it
  return widget;
}

HRESULT Widget::Draw(IDrawingSurface* surface, const RECT* rect) {
  // Recorded before filling, so a draw counts even if the surface fails.
  drawn.push_back(*rect);
  return surface->FillRectangle(rect, colour);
}

HRESULT Widget::Mouse(const char* event, const MouseEvent* record) {
  if (log_) {
    log_->push_back(name_ + "." + event + " " + std::to_string(record->x) + "," + std::to_string(record->y) + " " +
                    Hex(record->flags));
  }
  return mouseResult;
}

HRESULT Widget::OnMouseWheel(const MouseWheelEvent* event) {
  if (log_) {
    log_->push_back(name_ + ".wheel " + std::to_string(event->x) + "," + std::to_string(event->y) + " " +
                    std::to_string(event->delta));
  }
  return mouseResult;
}

HRESULT Widget::Key(const char* event, const KeyEvent* key) {
  if (log_) log_->push_back(name_ + "." + event + " " + Hex(key->code));
  return keyResult;
}

HRESULT Widget::TakeFocus() {
  if (log_) log_->push_back(name_ + ".takefocus");
  // The call is logged first and then left to the base, so the line appears whatever the base
  // returns.
  return ComponentBase::TakeFocus();
}

HRESULT Widget::ReleaseFocus() {
  if (log_) log_->push_back(name_ + ".releasefocus");
  return ComponentBase::ReleaseFocus();
}

TestWindow* TestWindow::Create(Log* log) {
  IUnknown* unknown = nullptr;
  CreateAggregatable<TestWindow>(nullptr, &unknown);
  auto* window = static_cast<TestWindow*>(static_cast<AggregatableObject*>(unknown));
  window->log_ = log;
  const DWORD style = WS_OVERLAPPEDWINDOW;
  WindowService::Create(0, nullptr, style, 0, 0, window->Unknown(), &window->window_);
  // The wanted client area. AdjustWindowRectEx grows it outwards, making left and top negative or
  // zero, so the differences below give the full outer size for a 200 by 100 client.
  RECT frame{0, 0, 200, 100};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  // Left hidden: mapping a window on the virtual display is slow, and
  // nothing here needs it on screen.
  SetWindowPos(window->window_, nullptr, 10, 10, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Unlike Widget::Add, the creation reference is not released here: it passes to the caller, who
  // must adopt it.
  return window;
}

TestWindow::~TestWindow() {
  // The children go while the native window still exists.
  children.clear();
  if (window_) WindowService::Destroy(window_);
}

// A message not in watched fails unlogged, even if it has an answer. A watched one is logged, and
// fails too unless answers holds its return code and message result.
HRESULT TestWindow::HandleMessage(NativeMessage* message) {
  const auto name = watched.find(message->message);
  if (name == watched.end()) return E_FAIL;
  if (log_) log_->push_back("window " + name->second);
  const auto answer = answers.find(message->message);
  if (answer == answers.end()) return E_FAIL;
  message->result = answer->second.second;
  return answer->second.first;
}

HRESULT TestWindow::Activated(BOOL active) {
  if (log_) log_->push_back("window.activated " + std::to_string(active));
  return S_OK;
}

HRESULT TestWindow::OnSized(SIZE size) {
  if (log_) log_->push_back("window.sized " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
  return S_OK;
}

HRESULT TestWindow::QueryClose(BOOL* allow) {
  // Logs the incoming value and leaves it unchanged, so this window never alters the decision to
  // close.
  if (log_) log_->push_back("window.queryclose " + std::to_string(*allow));
  return S_OK;
}

HRESULT TestWindow::Key(const char* event, const KeyEvent* key) {
  if (log_) log_->push_back(std::string("window.") + event + " " + Hex(key->code));
  return E_FAIL;
}


std::vector<COLORREF> PaintedPixels(HWND window, const std::vector<POINT>& points) {
  RECT client{};
  GetClientRect(window, &client);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Made from the screen's context because a new memory context holds a monochrome bitmap, and one
  // compatible with that would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  // Has the window paint into the bitmap directly, so it need not be visible.
  SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  std::vector<COLORREF> pixels;
  for (const POINT& point : points) pixels.push_back(GetPixel(memory, point.x, point.y));
  // The bitmap has to be deselected before it can be deleted.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return pixels;
}

}  // namespace hosttest
