/*
 * Owns the Win32 menu behind a menu bar. Configure creates the handle before it builds the
 * children, then offers the bar to an owner that is an IMenuBarHolder. ReleaseParts empties the
 * collection before it destroys the handle.
 */
#include "controls/menus/MenuBar.h"

#include "core/com/FaceOf.h"

HRESULT MenuBar::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IComponentContainer)) {
    return Answer(static_cast<IComponentContainer*>(&children_), out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

void MenuBar::ReleaseParts() {
  children_.RemoveAll();
  // A window destroys the menu bar it shows along with itself.
  if (bar_ && IsMenu(bar_)) DestroyMenu(bar_);
  bar_ = nullptr;
}

HRESULT MenuBar::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  if (!bar_) bar_ = CreateMenu();
  if (!bar_) return E_FAIL;
  HRESULT hr = MenuElement::Configure(element);
  if (FAILED(hr)) return hr;
  hr = BuildChildren(element);
  if (FAILED(hr)) return hr;
  // SetOwner has to come before Configure, or there is no holder to attach to.
  auto holder = FaceOf<IMenuBarHolder>(owner_);
  return holder.IsSet() ? holder->AttachMenuBar(this) : S_OK;
}

HRESULT MenuBar::GetOwner(IUnknown** owner) {
  if (!owner || !owner_) return E_FAIL;
  *owner = owner_;
  owner_->AddRef();
  return S_OK;
}

HRESULT MenuBar::SetOwner(IUnknown* owner) {
  // No reference is taken here, so the owner must outlive the bar or be cleared first.
  owner_ = owner;
  return S_OK;
}

UINT MenuBar::AllocateCommandId() { return ++lastCommandId_; }
