/*
 * Ties a component to a native window, which it either creates and owns or merely attaches to.
 * State flows both ways: setters update the fields and then the window, while HandleMessage takes
 * changes made to the window back into the component. Flags in nativeFlags_ mark which side
 * started a change, so that it does not echo. Positions are kept relative to the parent component
 * and are translated to window coordinates only when the window is placed. Configure reads the
 * label before the size, because the preferred size is measured from the window's text.
 */
#include "core/components/NativeWindowBase.h"

#include <vector>

#include "core/attributes/FocusAttribute.h"
#include "core/com/Result.h"
#include "core/components/EventFunctors.h"
#include "core/components/SiteLookups.h"
#include "core/text/LabelText.h"
#include "core/text/NarrowText.h"
#include "core/text/TextFunctions.h"
#include "core/text/TextRef.h"
#include "interfaces/HostServices.h"
#include "interfaces/Input.h"

namespace {

// The newer messages run without a gap from 0x0132 to 0x0138, so a range test covers them.
bool IsControlColorMessage(UINT message) {
  // WM_CTLCOLOR (0x0019) is the old single message the others replaced.
  return message == 0x0019 || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

POINT Offset(POINT point, POINT by) {
  return {point.x + by.x, point.y + by.y};
}

}  // namespace

NativeWindowBase::~NativeWindowBase() {
  // Aggregated objects are not shut down: give the window back here too.
  ReleaseResources();
}

void NativeWindowBase::Shutdown() {
  // Has to run before the base Shutdown, which releases the site that the window service is
  // fetched from. The destructor's later call then finds no window and does nothing.
  ReleaseResources();
  ComponentObject::Shutdown();
}

// --- Window ---------------------------------------------------------------

HRESULT NativeWindowBase::GetWindowService(IWindowService** service) {
  return CreateSiteObject(site(), IID_IHostServices, service);
}

HRESULT NativeWindowBase::CreateNativeWindow(DWORD exStyle, const char* className, DWORD style, ULONG_PTR value1,
                                             ULONG_PTR value2) {
  // One window at a time: a second create or attach is refused until the first is given up.
  if (window_) return KSO_E_WRONGSTATE;
  InterfacePtr<IWindowService> service;
  HRESULT hr = GetWindowService(service.Receive());
  if (FAILED(hr)) return hr;
  HWND window = nullptr;
  hr = service->Create(exStyle, className, style, value1, value2, Identity(), &window);
  if (FAILED(hr)) return hr;
  if (!window) return E_FAIL;
  window_ = window;
  // Marks the window as owned, so ReleaseResources destroys it instead of detaching it.
  nativeFlags_ &= ~kAttached;
  // A control created without a font message draws in the old system font. The stock font needs no
  // deletion, and MeasureText later asks the window for it.
  SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return S_OK;
}

// The window's present client size, visibility and enabled state become the component's own, so
// attaching takes over what is there instead of imposing values.
HRESULT NativeWindowBase::AttachWindow(HWND window) {
  if (!window) return E_INVALIDARG;
  if (window_) return KSO_E_WRONGSTATE;
  InterfacePtr<IWindowService> service;
  HRESULT hr = GetWindowService(service.Receive());
  if (SUCCEEDED(hr)) hr = service->Attach(window, Identity());
  if (FAILED(hr)) return hr;
  // Set only once the service has accepted the window; a failed attach leaves the component
  // without one.
  window_ = window;
  nativeFlags_ |= kAttached;
  RECT client{};
  GetClientRect(window_, &client);
  width_ = client.right - client.left;
  height_ = client.bottom - client.top;
  const LONG_PTR style = GetWindowLongPtrA(window_, GWL_STYLE);
  SetVisible((style & WS_VISIBLE) != 0);
  SetEnabled((style & WS_DISABLED) == 0);
  return S_OK;
}

HRESULT NativeWindowBase::DetachWindow() {
  if (!window_) return KSO_E_WRONGSTATE;
  InterfacePtr<IWindowService> service;
  HRESULT hr = GetWindowService(service.Receive());
  if (SUCCEEDED(hr)) hr = service->Detach(window_);
  // A failed detach keeps the window and its flag, so the call can be repeated.
  if (FAILED(hr)) return hr;
  window_ = nullptr;
  nativeFlags_ &= ~kAttached;
  return S_OK;
}

HRESULT NativeWindowBase::ReleaseResources() {
  DeleteBrush();
  if (!window_) return S_OK;
  const HWND window = window_;
  // Cleared before the window is given back: messages sent while it goes down find no window here,
  // and a nested call returns early.
  window_ = nullptr;
  InterfacePtr<IWindowService> service;
  // Read before the flag is cleared below; it decides between detaching a foreign window and
  // destroying an owned one.
  const bool attached = (nativeFlags_ & kAttached) != 0;
  nativeFlags_ &= ~kAttached;
  if (FAILED(GetWindowService(service.Receive()))) {
    // Without the service the window must still not outlive its component.
    if (!attached) DestroyWindow(window);
    return S_OK;
  }
  return attached ? service->Detach(window) : service->Destroy(window);
}

void NativeWindowBase::DeleteBrush() {
  if (brush_) DeleteObject(brush_);
  brush_ = nullptr;
}

// --- Messages -------------------------------------------------------------

HRESULT NativeWindowBase::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  switch (message->message) {
    case WM_ENABLE:
      // Skipped while UpdateEnabled is at work. Otherwise disabling a parent would send WM_ENABLE
      // here, clear this component's own bit, and leave it disabled after the parent is enabled
      // again.
      if (!(nativeFlags_ & kEnabling)) SetEnabled(message->wParam != 0);
      return E_FAIL;
    case WM_SHOWWINDOW:
      // The same guard for showing: a window hidden because of its parent or an empty area must
      // not lose its own visible bit.
      if (!(nativeFlags_ & kShowing)) TakeWindowVisibility(message->wParam != 0);
      return E_FAIL;
    case WM_WINDOWPOSCHANGING: {
      const auto* position = reinterpret_cast<const WINDOWPOS*>(message->lParam);
      if (position && !(nativeFlags_ & kShowing)) {
        // Showing or hiding can also arrive as a flag of SetWindowPos, without WM_SHOWWINDOW.
        if (position->flags & SWP_SHOWWINDOW) TakeWindowVisibility(TRUE);
        if (position->flags & SWP_HIDEWINDOW) TakeWindowVisibility(FALSE);
      }
      return E_FAIL;
    }
    case WM_SIZING: {
      const auto* proposed = reinterpret_cast<const RECT*>(message->lParam);
      RECT frame{};
      RECT client{};
      if (proposed && window_ && GetWindowRect(window_, &frame) && GetClientRect(window_, &client)) {
        // The proposed rectangle includes the frame, but width_ and height_ hold the client size,
        // so the current border is subtracted. With a frame 116 wide and a client area of 100, the
        // border is 16, and a proposed width of 216 stores 200.
        const long borderWidth = (frame.right - frame.left) - (client.right - client.left);
        const long borderHeight = (frame.bottom - frame.top) - (client.bottom - client.top);
        width_ = (proposed->right - proposed->left) - borderWidth;
        height_ = (proposed->bottom - proposed->top) - borderHeight;
        OnSized();
      }
      return E_FAIL;
    }
    default:
      break;
  }
  if (IsControlColorMessage(message->message)) {
    // Windows goes on using the returned brush after this call, so it is kept until the next
    // colour message replaces it or the resources are released.
    DeleteBrush();
    brush_ = CtlColor(reinterpret_cast<HDC>(message->wParam));
    message->result = reinterpret_cast<LRESULT>(brush_);
    return S_OK;
  }
  return E_FAIL;
}

// HandleMessage keeps the brush and deletes it later, so a new one is created on each call instead
// of returning a shared system brush.
HBRUSH NativeWindowBase::CtlColor(HDC deviceContext) {
  SetTextColor(deviceContext, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(deviceContext, GetSysColor(COLOR_WINDOW));
  return CreateSolidBrush(GetSysColor(COLOR_WINDOW));
}

// --- Visibility and enabled state -----------------------------------------

void NativeWindowBase::OnShownChanged(BOOL shown) {
  // When the window itself started the change, it is already being shown or hidden and must not be
  // told again.
  if (!(nativeFlags_ & kVisibilityFromWindow)) UpdateVisibility();
}

void NativeWindowBase::OnEffectiveEnabledChanged(BOOL enabled) {
  UpdateEnabled(enabled);
}

void NativeWindowBase::UpdateVisibility() {
  if (!window_) return;
  nativeFlags_ |= kShowing;
  // A shown component with no area keeps its window hidden; SetSize and SetBounds call this again
  // when the area appears or vanishes.
  ShowWindow(window_, IsShown() && HasArea() ? SW_SHOW : SW_HIDE);
  nativeFlags_ &= ~kShowing;
}

void NativeWindowBase::UpdateEnabled(BOOL enabled) {
  if (!window_) return;
  const LONG_PTR style = GetWindowLongPtrA(window_, GWL_STYLE);
  const bool disabled = (style & WS_DISABLED) != 0;
  // Already in the wanted state, so no message is sent. For example, enabled FALSE with
  // WS_DISABLED set compares true with true and returns.
  if (disabled == !enabled) return;
  nativeFlags_ |= kEnabling;
  EnableWindow(window_, enabled);
  SetWindowLongPtrA(window_, GWL_STYLE, enabled ? style & ~LONG_PTR{WS_DISABLED} : style | WS_DISABLED);
  nativeFlags_ &= ~kEnabling;
}

void NativeWindowBase::TakeWindowVisibility(BOOL visible) {
  // SetVisible reaches OnShownChanged before it returns, so the flag needs to be up only for this
  // call.
  nativeFlags_ |= kVisibilityFromWindow;
  SetVisible(visible);
  nativeFlags_ &= ~kVisibilityFromWindow;
}

// --- Geometry -------------------------------------------------------------

HRESULT NativeWindowBase::GetPosition(POINT* position) {
  if (position) *position = {left_, top_};
  return S_OK;
}

HRESULT NativeWindowBase::GetSize(SIZE* size) {
  if (size) *size = {width_, height_};
  return S_OK;
}

HRESULT NativeWindowBase::GetDefaultPosition(POINT* position) {
  if (position) *position = {0, 0};
  return S_OK;
}

// Measures the window's current text; without a window or text it falls back to 20 by 20.
HRESULT NativeWindowBase::GetPreferredSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  const SIZE text = MeasureText();
  *size = text.cx != 0 || text.cy != 0 ? text : SIZE{20, 20};
  return S_OK;
}

// Adds up the positions of the windowless ancestors, stopping at the first one with a native
// window, whose client area is the origin. A window at (5, 5) inside parents at (10, 20) and (100,
// 0) gets the offset (110, 20) and is placed at (115, 25).
POINT NativeWindowBase::GetAncestorOffset() {
  POINT offset{0, 0};
  InterfacePtr<IComponentContainer> container;
  GetParent(container.Receive());
  while (container.IsSet()) {
    InterfacePtr<INativeWindow> native;
    if (SUCCEEDED(native.QueryFrom(container.Get()))) break;
    InterfacePtr<IOstrelComponent> ancestor;
    if (FAILED(ancestor.QueryFrom(container.Get()))) break;
    POINT position{};
    ancestor->GetPosition(&position);
    offset = Offset(offset, position);
    ancestor->GetParent(container.Receive());
  }
  return offset;
}

// A null position or size means unchanged, but at least one must be given: the deferred path reads
// *size whenever position is null.
HRESULT NativeWindowBase::PlaceWindow(const POINT* position, const SIZE* size) {
  if (!window_) return S_OK;
  // While geometry is deferred, the service receives the position relative to the parent; the
  // ancestor offset is added only in the direct path below.
  if (IsShown() && IsGeometryDeferred()) {
    if (position && size) return ComponentObject::SetBounds(*position, *size);
    return position ? ComponentObject::SetPosition(*position) : ComponentObject::SetSize(*size);
  }
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!position) flags |= SWP_NOMOVE;
  if (!size) flags |= SWP_NOSIZE;
  const POINT at = position ? Offset(*position, GetAncestorOffset()) : POINT{0, 0};
  const BOOL placed =
      SetWindowPos(window_, nullptr, at.x, at.y, size ? size->cx : 0, size ? size->cy : 0, flags);
  return placed ? S_OK : E_FAIL;
}

HRESULT NativeWindowBase::SetPosition(POINT position) {
  if (position.x == left_ && position.y == top_) return S_OK;
  // Marks the old place for repainting while the fields still describe it; the later call marks
  // the new place.
  Invalidate(0);
  const POINT old{left_, top_};
  // The fields change before the window does, so code that runs during the move sees the new
  // position. A failure restores them and withdraws the repaint request.
  left_ = position.x;
  top_ = position.y;
  const HRESULT hr = PlaceWindow(&position, nullptr);
  if (FAILED(hr)) {
    left_ = old.x;
    top_ = old.y;
    Validate(0);
    return hr;
  }
  Invalidate(0);
  OnMoved();
  // OnMoved goes with the position in the parent, while this hook receives the position in window
  // coordinates.
  OnWindowMoved(Offset(position, GetAncestorOffset()));
  return S_OK;
}

HRESULT NativeWindowBase::MoveBy(POINT delta) {
  if (delta.x == 0 && delta.y == 0) return S_OK;
  return SetPosition({left_ + delta.x, top_ + delta.y});
}

// An ancestor's move leaves left_ and top_ unchanged, so SetPosition would return early. The
// window is placed again with the new ancestor offset, and OnMoved is not called.
HRESULT NativeWindowBase::ParentMoved() {
  Invalidate(0);
  const POINT position{left_, top_};
  const HRESULT hr = PlaceWindow(&position, nullptr);
  if (FAILED(hr)) return hr;
  Invalidate(0);
  OnWindowMoved(Offset(position, GetAncestorOffset()));
  return S_OK;
}

HRESULT NativeWindowBase::SetSize(SIZE size) {
  if (size.cx == width_ && size.cy == height_) return S_OK;
  Invalidate(0);
  const BOOL hadArea = HasArea();
  const SIZE old{width_, height_};
  width_ = size.cx;
  height_ = size.cy;
  // Only the copy is adjusted for the window; width_ and height_ keep the size that was asked for.
  SIZE windowSize = size;
  AdjustWindowSize(&windowSize);
  const HRESULT hr = PlaceWindow(nullptr, &windowSize);
  if (FAILED(hr)) {
    width_ = old.cx;
    height_ = old.cy;
    Validate(0);
    return hr;
  }
  Invalidate(0);
  // Going from 0 by 0 to 100 by 20 makes a window visible that was hidden only for lack of area.
  if (HasArea() != hadArea) UpdateVisibility();
  OnSized();
  return S_OK;
}

HRESULT NativeWindowBase::SetBounds(POINT position, SIZE size) {
  // If only one part changes, its own setter does the work, so the hooks of the unchanged part
  // don't run. With nothing changed, SetSize returns at once.
  if (position.x == left_ && position.y == top_) return SetSize(size);
  if (size.cx == width_ && size.cy == height_) return SetPosition(position);
  Invalidate(0);
  const BOOL hadArea = HasArea();
  const POINT oldPosition{left_, top_};
  const SIZE oldSize{width_, height_};
  left_ = position.x;
  top_ = position.y;
  width_ = size.cx;
  height_ = size.cy;
  SIZE windowSize = size;
  AdjustWindowSize(&windowSize);
  const HRESULT hr = PlaceWindow(&position, &windowSize);
  if (FAILED(hr)) {
    left_ = oldPosition.x;
    top_ = oldPosition.y;
    width_ = oldSize.cx;
    height_ = oldSize.cy;
    Validate(0);
    return hr;
  }
  Invalidate(0);
  OnMoved();
  OnWindowMoved(Offset(position, GetAncestorOffset()));
  if (HasArea() != hadArea) UpdateVisibility();
  OnSized();
  return S_OK;
}

// --- Configuration --------------------------------------------------------

HRESULT NativeWindowBase::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  HRESULT hr = ComponentObject::Configure(element);
  if (FAILED(hr)) return hr;
  // A bad label does not stop the configuration; its error is kept and returned at the end, ahead
  // of the focus result.
  const HRESULT labelResult = ReadLabel(element);

  AttributeReader reader = GetAttributeReader(element);
  SIZE size{};
  GetPreferredSize(&size);
  reader.ReadInt("width", &size.cx, false);
  reader.ReadInt("height", &size.cy, false);
  POINT position{};
  GetDefaultPosition(&position);
  reader.ReadInt("left", &position.x, false);
  reader.ReadInt("top", &position.y, false);
  if (position.x != 0 || position.y != 0) {
    SetPosition(position);
  } else {
    // Places the window at the position already held plus the ancestor offset, a step SetPosition
    // would skip for an unchanged position.
    ParentMoved();
  }
  // The size is left alone only if both values are zero or less; a width of 80 with height 0 is
  // still applied.
  if (size.cx > 0 || size.cy > 0) SetSize(size);

  long controlId = 0;
  if (reader.ReadInt("controlid", &controlId, false) && controlId > 0 && window_) {
    SetWindowLongPtrA(window_, GWLP_ID, controlId);
  }

  BOOL visible = TRUE;
  BOOL enabled = TRUE;
  reader.ReadBool("visible", &visible, false);
  reader.ReadBool("enabled", &enabled, false);
  // State follows geometry, so a window first shown here already has its place and an area for
  // UpdateVisibility to test.
  SetEnabled(enabled);
  SetVisible(IsInitiallyShown() && visible);

  hr = ApplyFocusAttribute(*this, element);
  return FAILED(labelResult) ? labelResult : hr;
}

// Tries "label", then "title"; having neither is fine. The attribute that was found also names the
// text if it had to be cut.
HRESULT NativeWindowBase::ReadLabel(IKSOXmlElement* element) {
  InterfacePtr<ITextObject> raw;
  const char* attribute = "label";
  if (FAILED(element->GetAttributeText(attribute, raw.Receive())) || !raw.IsSet()) {
    attribute = "title";
    if (FAILED(element->GetAttributeText(attribute, raw.Receive())) || !raw.IsSet()) return S_OK;
  }
  InterfacePtr<ITextObject> bounded;
  // Cut before the mnemonic is parsed, so the index refers to the text that is really used.
  HRESULT hr = BoundText(raw.Get(), attribute, bounded.Receive());
  if (FAILED(hr)) return hr;
  TextRef text;
  long index = -1;
  hr = ParseMnemonic(bounded.Get(), &text, &index);
  if (SUCCEEDED(hr)) hr = SetLabel(text.Get());
  if (FAILED(hr)) return hr;
  // -1 means no mnemonic. It is set after the label, because SetMnemonicIndex rewrites the window
  // text from the stored label.
  if (index != -1) {
    InterfacePtr<IMnemonicTarget> target;
    if (SUCCEEDED(target.QueryFrom(Identity()))) target->SetMnemonic(index);
  }
  return S_OK;
}

// --- Label ----------------------------------------------------------------

HRESULT NativeWindowBase::SetLabel(ITextObject* label) {
  if (!label) return E_INVALIDARG;
  InterfacePtr<ITextObject> bounded;
  // Bounded here as well, since callers other than ReadLabel may pass text of any length.
  const HRESULT hr = BoundText(label, "label", bounded.Receive());
  if (FAILED(hr)) return hr;
  label_ = bounded;
  if (window_) SetWindowTextA(window_, WindowTextForLabel().c_str());
  return S_OK;
}

HRESULT NativeWindowBase::GetLabel(ITextObject** label) {
  if (!label) return E_INVALIDARG;
  *label = nullptr;
  if (!label_.IsSet()) return E_FAIL;
  return label_.CopyTo(label);
}

void NativeWindowBase::SetMnemonicIndex(long index) {
  mnemonic_ = index;
  if (label_.IsSet() && window_) SetWindowTextA(window_, WindowTextForLabel().c_str());
}

// With markup, the mnemonic character gets an & in front and a literal & is doubled, so that it is
// drawn and not taken as a mark. "Open" with index 0 gives "&Open", and "R&D" with index 2 gives
// "R&&&D".
std::string NativeWindowBase::WindowTextForLabel() {
  const std::wstring chars = TextChars(label_.Get());
  if (!UsesMnemonicMarkup()) return NarrowFromWide(chars.c_str(), static_cast<long>(chars.size()));
  std::wstring marked;
  for (size_t index = 0; index < chars.size(); ++index) {
    if (static_cast<long>(index) == mnemonic_) marked += L'&';
    marked += chars[index];
    if (chars[index] == L'&') marked += L'&';
  }
  return NarrowFromWide(marked.c_str(), static_cast<long>(marked.size()));
}

long NativeWindowBase::GetTextLength() {
  return window_ ? static_cast<long>(SendMessageA(window_, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

SIZE NativeWindowBase::MeasureText() {
  const long length = GetTextLength();
  if (length <= 0) return {0, 0};
  // One more than the length, for the terminating zero. The extent is measured from the count
  // actually copied, which leaves that zero out.
  std::vector<char> text(static_cast<size_t>(length) + 1);
  const int copied = static_cast<int>(SendMessageA(window_, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  SIZE extent{0, 0};
  HDC deviceContext = GetDC(window_);
  if (!deviceContext) return extent;
  // The window draws its text in its own font, not the device context's.
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(window_, WM_GETFONT, 0, 0));
  const HGDIOBJ previous = font ? SelectObject(deviceContext, font) : nullptr;
  GetTextExtentPoint32A(deviceContext, text.data(), copied, &extent);
  // The old font goes back before the device context is released, so the window's font is not left
  // selected in it.
  if (previous) SelectObject(deviceContext, previous);
  ReleaseDC(window_, deviceContext);
  return extent;
}

// Takes client coordinates but tests against the whole window frame, so a point on the border or
// caption counts as inside.
bool NativeWindowBase::ContainsScreenPoint(POINT clientPoint) {
  if (!window_) return false;
  RECT frame{};
  return ClientToScreen(window_, &clientPoint) && GetWindowRect(window_, &frame) && PtInRect(&frame, clientPoint);
}

// --- Focus ----------------------------------------------------------------

HRESULT NativeWindowBase::TakeFocus() {
  InterfacePtr<IFocusable> focusable;
  focusable.QueryFrom(Identity());
  const BOOL focused = focusable.IsSet() ? focusable->HasFocus() : HasFocus();
  if (focused) return S_OK;
  const BOOL canFocus = focusable.IsSet() ? focusable->IsFocusable() : IsFocusable();
  // Without a window there is nothing to focus (SetFocus(null) would take
  // the focus from every window).
  if (!canFocus || !window_) return E_FAIL;
  SetFocus(window_);
  FocusGainedFunctor gained(focusable.Get());
  NotifyListeners(gained);
  return S_OK;
}

HRESULT NativeWindowBase::ReleaseFocus() {
  InterfacePtr<IFocusable> focusable;
  focusable.QueryFrom(Identity());
  const BOOL focused = focusable.IsSet() ? focusable->HasFocus() : HasFocus();
  if (focused) {
    // The leading :: picks the Windows function, which returns the parent window, over the
    // component's own GetParent.
    SetFocus(::GetParent(window_));
    FocusLostFunctor lost(focusable.Get());
    NotifyListeners(lost);
  }
  // Returned whether or not the focus was held, so the result tells the caller nothing about it.
  return S_FALSE;
}

BOOL NativeWindowBase::HasFocus() {
  // Focus in a child window does not count.
  return window_ && GetFocus() == window_;
}

BOOL NativeWindowBase::IsFocusable() {
  return (nativeFlags_ & kFocusable) != 0;
}

void NativeWindowBase::SetFocusable(bool focusable) {
  nativeFlags_ = focusable ? nativeFlags_ | kFocusable : nativeFlags_ & ~kFocusable;
}
