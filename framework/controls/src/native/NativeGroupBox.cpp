/*
 * Runs a frame window that holds child controls, lays them out and serves as a radio group.
 * Configure builds the window, then the children, then the size limits and the first layout, each
 * step using what came before. Callers reach the container, its layout and the radio group through
 * InnerQueryInterface, which answers with member objects. Shutdown takes these apart before the
 * base class goes.
 */
#include "controls/native/NativeGroupBox.h"

#include "controls/common/FaceColours.h"
#include "controls/panels/WindowAreas.h"
#include "core/attributes/AttributeValues.h"
#include "core/containers/ContainerSizing.h"

namespace {

// WS_CLIPCHILDREN keeps the background fill in HandleMessage from painting over the child windows.
constexpr DWORD kGroupBoxStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | BS_LEFT | BS_GROUPBOX;

}  // namespace

HRESULT NativeGroupBox::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(container_.Children(), out);
  if (IsEqualIID(iid, IID_ILayout)) return Answer(static_cast<ILayout*>(&container_), out);
  if (IsEqualIID(iid, IID_ILayoutState)) return Answer(static_cast<ILayoutState*>(&container_.State()), out);
  if (IsEqualIID(iid, IID_IRadioGroup)) return Answer(static_cast<IRadioGroup*>(&group_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

void NativeGroupBox::Shutdown() {
  // Children leave while the radio group and the window still exist; the base class shuts down
  // last.
  container_.RemoveAllChildren();
  group_.DestroyGroup(0);
  NativeControlBase::Shutdown();
}

HRESULT NativeGroupBox::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  // WS_EX_CONTROLPARENT lets Tab navigation in a dialog go into the children.
  HRESULT hr = CreateNativeWindow(WS_EX_CONTROLPARENT, "BUTTON", kGroupBoxStyle);
  if (FAILED(hr)) return hr;
  container_.ReadLayoutManager(element, ContainerBase::kDynamicLayout);
  hr = NativeWindowBase::Configure(element);
  if (FAILED(hr)) return hr;

  // A child that cannot be built is the builder's to report and leave out.
  CreateChildren(element, 0);
  ApplyWidthHeightAttributes(Identity(), element);
  SIZE size{};
  GetSize(&size);
  SIZE minimum{};
  SIZE maximum{};
  // The limits are worked out from the current size and the children, so this has to follow
  // CreateChildren and the width and height attributes.
  ReadScaledLimits(element, size, container_.Children(), &minimum, &maximum);
  NativeControlBase::SetMinSize(minimum);
  NativeControlBase::SetMaxSize(maximum);
  return container_.Layout();
}

HRESULT NativeGroupBox::ReleaseResources() {
  ReleaseChildResources(container_.Children());
  return NativeControlBase::ReleaseResources();
}

HRESULT NativeGroupBox::InvalidateArea(const RECT* area) {
  return InvalidateWindowArea(GetWindow(), area);
}

HRESULT NativeGroupBox::ValidateArea(const RECT* area) {
  return ValidateWindowArea(GetWindow(), area);
}

HRESULT NativeGroupBox::RedrawArea(const RECT* area) {
  return RedrawWindowArea(GetWindow(), area);
}

HRESULT NativeGroupBox::SetMinSize(SIZE size) {
  NativeControlBase::SetMinSize(size);
  return S_OK;
}

HRESULT NativeGroupBox::SetMaxSize(SIZE size) {
  NativeControlBase::SetMaxSize(size);
  return S_OK;
}

HRESULT NativeGroupBox::HandleMessage(NativeMessage* message) {
  if (!message || message->message != WM_ERASEBKGND) return NativeControlBase::HandleMessage(message);
  RECT client{};
  GetClientRect(GetWindow(), &client);
  FillRect(reinterpret_cast<HDC>(message->wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
  // A nonzero result tells Windows the background is erased.
  message->result = 1;
  return S_OK;
}

HBRUSH NativeGroupBox::CtlColor(HDC deviceContext) { return FaceColourBrush(deviceContext); }
