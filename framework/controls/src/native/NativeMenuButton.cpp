#include "controls/native/NativeMenuButton.h"

#include "controls/native/NativeChildren.h"
#include "core/menus/DynamicLayoutManager.h"
#include "interfaces/ChildCollectionFace.h"

HRESULT NativeMenuButton::InnerQueryInterface(REFIID iid, void** out) {
  if (out && (IsEqualIID(iid, IID_IComponentContainer) || IsEqualIID(iid, IID_IChildCollectionFace))) {
    return Answer(static_cast<IComponentContainer*>(&children_), out);
  }
  return NativeControl::InnerQueryInterface(iid, out);
}

void NativeMenuButton::Shutdown() {
  children_.RemoveAll();
  NativeControl::Shutdown();
}

HRESULT NativeMenuButton::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ReportUnimplementedAttribute(element, "icon");
  HRESULT hr = CreateControlWindow(0, "BUTTON", WS_CHILD | WS_TABSTOP | BS_NOTIFY | BS_PUSHLIKE | BS_CHECKBOX);
  if (FAILED(hr)) return hr;
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  hr = NativeControl::Configure(element);
  if (FAILED(hr)) return hr;
  // A menu that cannot be built is the builder's to report and leave out.
  CreateChildren(element, 0);
  return S_OK;
}

HRESULT NativeMenuButton::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  const bool opens = message->message == WM_LBUTTONDOWN || (message->message == WM_CHAR && message->wParam == ' ');
  const HRESULT hr = NativeControl::HandleMessage(message);
  if (!opens) return hr;
  // Taken: the system's button would capture the mouse for a release that
  // the menu's own loop has already eaten.
  OpenMenu();
  message->result = 0;
  return S_OK;
}

HRESULT NativeMenuButton::ReleaseResources() {
  ReleaseChildResources(&children_);
  return NativeControl::ReleaseResources();
}

void NativeMenuButton::OpenMenu() {
  const InterfacePtr<IUnknown> keepAlive(Identity());
  // A button only hit-tests its menus, so its manager lives for one press
  // and holds the button's children no longer than that.
  DynamicLayoutManager menus;
  if (FAILED(menus.Attach(Identity()))) return;
  Send(BM_SETSTATE, TRUE);
  menus.OpenMenuAt(POINT{0, 0}, FALSE, FALSE);
  Send(BM_SETSTATE, FALSE);
}
