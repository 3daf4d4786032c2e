#include "excomponents/areas/AreaBase.h"

#include "core/com/FaceOf.h"
#include "excomponents/areas/AreaBorder.h"
#include "excomponents/elements/BackgroundAttribute.h"

AreaBase::AreaBase() : container_(static_cast<AggregatableObject*>(this), *this), background_(*this) {}

HRESULT AreaBase::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_ILayout)) return Answer(static_cast<ILayout*>(&container_), out);
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(container_.Children(), out);
  if (IsEqualIID(iid, IID_ILayoutState)) return Answer(static_cast<ILayoutState*>(&container_.State()), out);
  if (IsEqualIID(iid, IID_IImageProperty)) return Answer(static_cast<IImageProperty*>(&background_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

void AreaBase::Shutdown() {
  container_.RemoveAllChildren();
  ComponentBase::Shutdown();
}

HRESULT AreaBase::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  AttributeReader reader = GetAttributeReader(element);
  reader.ReadColor("bordercolor", &borderColour_, false);
  BOOL focusable = IsFocusable();
  if (reader.ReadBool("focusable", &focusable, false)) SetFocusable(focusable != FALSE);
  ReadBackgroundAttribute(*this, background_, element);
  const HRESULT hr = ComponentBase::Configure(element);
  if (FAILED(hr)) return hr;
  reader.ReadInt("border", &border_, false);
  reader.ReadBool("sunken", &sunken_, false);
  return hr;
}

HRESULT AreaBase::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  SIZE size{};
  GetSize(&size);
  if (background_.IsSet()) {
    background_.Draw(surface);
  } else {
    const RECT inside{border_, border_, size.cx - border_, size.cy - border_};
    FillBackground(surface, &inside);
  }
  PaintAreaBorder(surface, size, border_, borderColour_, sunken_ != FALSE);
  return S_OK;
}

HRESULT AreaBase::TakeFocus() {
  const HRESULT hr = VisualComponent::TakeFocus();
  if (SUCCEEDED(hr)) FocusChanged(true);
  return hr;
}

HRESULT AreaBase::ReleaseFocus() {
  const HRESULT hr = VisualComponent::ReleaseFocus();
  if (SUCCEEDED(hr)) FocusChanged(false);
  return hr;
}

HRESULT AreaBase::PassKey(HRESULT (STDMETHODCALLTYPE IKeyboardInput::*handler)(const KeyEvent*), const KeyEvent* key) {
  InterfacePtr<IKeyboardInput> parent = ParentAs<IKeyboardInput>();
  return parent.IsSet() ? (parent.Get()->*handler)(key) : E_FAIL;
}

HRESULT AreaBase::OnKeyDown(const KeyEvent* key) { return PassKey(&IKeyboardInput::OnKeyDown, key); }
HRESULT AreaBase::OnKeyPress(const KeyEvent* key) { return PassKey(&IKeyboardInput::OnKeyPress, key); }
HRESULT AreaBase::OnKeyUp(const KeyEvent* key) { return PassKey(&IKeyboardInput::OnKeyUp, key); }
