/*
 * Opens a menu made from the button's children on a mouse press or an activation key, and keeps
 * the press that closes the menu from opening it again. OpenMenu returns once the menu has closed;
 * if the pointer is then on the button, OnButtonDown arms suppressPress_ and StartWatching
 * registers a press watcher and a relay listener. The next press reaches ButtonDown, which records
 * whether it hit the button, and a following OnButtonDown uses up that record instead of opening a
 * menu. Hiding, disabling or shutting down the button ends the watch.
 */
#include "controls/buttons/MenuButton.h"

#include "controls/native/NativeChildren.h"
#include "core/menus/DynamicLayoutManager.h"
#include "core/windows/HostWindow.h"
#include "core/components/SiteLookups.h"
#include "controls/common/NotificationRelay.h"
#include "controls/common/WeakListener.h"
#include "interfaces/ChildCollectionFace.h"
#include "interfaces/Cursor.h"
#include "interfaces/HostServices.h"

MenuButton::MenuButton() : children_(Identity()) {
  SetPrimaryImageAttribute("enabledoffimg", kRegisterImage, true);
}

HRESULT MenuButton::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IComponentContainer) || IsEqualIID(iid, IID_IChildCollectionFace)) {
    return Answer(static_cast<IComponentContainer*>(&children_), out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

void MenuButton::Shutdown() {
  StopWatching();
  children_.RemoveAll();
  ImageButtonBase::Shutdown();
}

HRESULT MenuButton::LoadPrimaryImage() {
  // Reported by the base's reading; the button goes on without a size.
  ImageButtonBase::LoadPrimaryImage();
  return S_OK;
}

HRESULT MenuButton::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ReadFocusable(element);
  ReadFocusRole(element);
  ReadEnabledTooltips(element);
  HRESULT hr = ImageButtonBase::Configure(element);
  if (FAILED(hr)) return hr;

  states_.Read(*this, element, "enabledonimg");
  // Equal minimum and maximum sizes pin the button to its image: a 24 by 16 image gives 24 by 16
  // for both. With no image (-1) the limits are left alone.
  if (states_.enabled != -1) {
    const SIZE size = GetImageSize(states_.enabled);
    StoreSize(size);
    SetMinSize(size);
    SetMaxSize(size);
  }
  if (FAILED(hr = CreateChildren(element, 0))) return hr;
  onTextOffset_ = ReadOffset(element, "ontextoffset");
  return S_OK;
}

HRESULT MenuButton::ReleaseResources() {
  // Must come before relay_ is released, because StopWatching calls through relay_ without a
  // check.
  StopWatching();
  relay_.Release();
  ReleaseChildResources(&children_);
  return ImageButtonBase::ReleaseResources();
}

void MenuButton::OnShownChanged(BOOL shown) {
  ImageButtonBase::OnShownChanged(shown);
  if (!shown) StopWatching();
}

void MenuButton::OnEffectiveEnabledChanged(BOOL enabled) {
  ImageButtonBase::OnEffectiveEnabledChanged(enabled);
  if (!enabled) StopWatching();
}

HRESULT MenuButton::Activate() {
  if (!IsEffectivelyEnabled() || !IsShown()) return E_FAIL;
  const HRESULT hr = OpenMenu(POINT{0, 0});
  if (SUCCEEDED(hr)) {
    StartWatching();
    suppressPress_ = kAfterMenu;
  }
  return hr;
}

HRESULT MenuButton::SetMnemonic(long index) {
  mnemonic_ = index;
  return S_OK;
}

HRESULT MenuButton::ButtonDown(IUnknown*, const MouseEvent* event) {
  // The event's position is taken as a screen point. A press on the button moves kAfterMenu to
  // kPressOnButton, which OnButtonDown will swallow; a press elsewhere, or a null event, drops to
  // kNone so that the next press on the button opens the menu.
  if (suppressPress_ == kAfterMenu) {
    suppressPress_ = event && IsOnButton(POINT{event->x, event->y}) ? kPressOnButton : kNone;
  }
  StopWatching();
  return S_OK;
}

HRESULT MenuButton::OnButtonDown(const MouseEvent* event) {
  if (!event) return E_INVALIDARG;
  StopWatching();
  // Tested before the right-button check, so a right press also uses up the suppression.
  if (suppressPress_ != kNone) {
    // The press that dismissed the menu.
    suppressPress_ = kNone;
    return S_OK;
  }
  if (event->flags & kMouseRight) return S_OK;
  const HRESULT hr = OpenMenu(POINT{event->x, event->y});
  if (FAILED(hr)) return S_OK;
  // A menu was tracked: when it closed with the pointer on the button, the
  // press that closed it may still come to the button.
  POINT pointer{};
  InterfacePtr<ICursorService> cursors;
  const bool known = SUCCEEDED(CreateSiteObject(site(), IID_IHostServices, cursors.Receive())) && cursors.IsSet() &&
                     SUCCEEDED(cursors->GetCursorPos(&pointer));
  // A pointer position that can't be read counts as off the button, so a later press isn't
  // swallowed by mistake.
  if (known && IsOnButton(pointer)) {
    suppressPress_ = kAfterMenu;
    StartWatching();
  } else {
    suppressPress_ = kNone;
  }
  return S_OK;
}

HRESULT MenuButton::OnKeyDown(const KeyEvent* key) {
  if (!key) return E_INVALIDARG;
  if (!IsActivationKey(*key)) return E_FAIL;
  ImageButtonBase::OnKeyDown(key);
  // The result is dropped: an activation key counts as handled even when no menu opens.
  Activate();
  return S_OK;
}

HRESULT MenuButton::OpenMenu(POINT point) {
  // The button could be released while OpenMenuAt is running, and menuOpen_ is written after it,
  // so a reference is held until return.
  const InterfacePtr<IUnknown> keepAlive(Identity());
  // The manager only hit-tests the menus; made per press, it holds the
  // button's children no longer than the menu is open.
  DynamicLayoutManager menus;
  HRESULT hr = menus.Attach(Identity());
  if (FAILED(hr)) return hr;
  menuOpen_ = true;
  Invalidate(0);
  hr = menus.OpenMenuAt(point, FALSE, FALSE);
  menuOpen_ = false;
  Invalidate(0);
  return hr;
}

bool MenuButton::IsOnButton(POINT screen) {
  POINT origin{};
  if (FAILED(GetComponentScreenOrigin(Identity(), &origin))) return false;
  // With the origin at (100, 50), the screen point (110, 60) becomes the local point (10, 10).
  // HitTest must give exactly S_OK; S_FALSE, though a success code, counts as a miss.
  const POINT local{screen.x - origin.x, screen.y - origin.y};
  return ContainsPoint(local) && HitTest(local) == S_OK;
}

HRESULT MenuButton::EndSuppression() {
  suppressPress_ = kNone;
  StopWatching();
  return S_OK;
}

void MenuButton::StartWatching() {
  if (watching_) return;
  if (!relay_.IsSet()) CreateSiteObject(site(), CLSID_NotificationRelay, relay_.Receive());
  if (!relay_.IsSet()) return;
  relayListener_ = WeakListener::For(Identity());
  pressWatcher_ = WeakContextMenuHandler::For(static_cast<IContextMenuHandler*>(this));
  if (!relayListener_.IsSet() || !pressWatcher_.IsSet()) return;
  relay_->AddListener(relayListener_.Get());
  InterfacePtr<IFocusManagerClient> client;
  if (SUCCEEDED(CreateSiteObject(site(), IID_IHostServices, focusManager_.Receive())) && focusManager_.IsSet() &&
      SUCCEEDED(client.QueryFrom(relay_.Get()))) {
    focusManager_->AddClient(client.Get());
  }
  if (SUCCEEDED(CreateSiteObject(site(), IID_IHostServices, contextMenus_.Receive())) && contextMenus_.IsSet()) {
    contextMenus_->Register(pressWatcher_.Get());
  }
  // Set last, so StopWatching can rely on relay_, relayListener_ and pressWatcher_ being set. The
  // focus manager and the context menu service are optional and are tested there.
  watching_ = true;
}

void MenuButton::StopWatching() {
  if (!watching_) return;
  // Cleared first, so a nested call returns at once. suppressPress_ is left alone because
  // ButtonDown has just stored its answer there for OnButtonDown.
  watching_ = false;
  const InterfacePtr<IUnknown> keepAlive(Identity());
  if (contextMenus_.IsSet()) contextMenus_->Unregister(pressWatcher_.Get());
  InterfacePtr<IFocusManagerClient> client;
  if (focusManager_.IsSet() && SUCCEEDED(client.QueryFrom(relay_.Get()))) focusManager_->RemoveClient(client.Get());
  relay_->RemoveListener(relayListener_.Get());
  WeakListener::Detach(relayListener_.Get());
  pressWatcher_->Detach();
  relayListener_.Release();
  pressWatcher_.Release();
  contextMenus_.Release();
  focusManager_.Release();
}

long* MenuButton::ImageField(const char* name) { return states_.Field(name); }

bool MenuButton::HoldsImage(long imageId) const {
  return states_.Holds(imageId) || ImageButtonBase::HoldsImage(imageId);
}

long* MenuButton::CurrentImageField() {
  if (!IsEffectivelyEnabled()) return &states_.disabled;
  if (menuOpen_) return &states_.depressed;
  if (IsMouseOver()) return &states_.mouseOver;
  return &states_.enabled;
}

HRESULT MenuButton::DrawButton(IDrawingSurface* surface, const RECT& rect) {
  DrawImageAndLabel(surface, rect, CurrentImage(), menuOpen_ ? onTextOffset_ : POINT{0, 0}, kImageFills, mnemonic_);
  return S_OK;
}
