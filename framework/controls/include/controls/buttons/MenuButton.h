#pragma once
// "menubutton": a self-drawn button that opens the popup menu among its
// children whose region holds the press, and shows its on image while the
// menu is tracked. The press that dismisses the menu over the button must not
// open it again: after a menu closes with the pointer on the button, the
// button swallows the next press on it, and watches the window's focus
// manager and the presses of the host until then, through stand-ins that do
// not hold it: a window taken down while its button watches lets it go.
#include "controls/buttons/ButtonStateImages.h"
#include "controls/buttons/ImageButtonBase.h"
#include "controls/common/WeakContextMenuHandler.h"
#include "core/containers/ChildArray.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Activatable.h"
#include "interfaces/ContextMenuService.h"
#include "interfaces/FocusManager.h"
#include "interfaces/FullControlFaces.h"
#include "interfaces/Notifiers.h"

OSTREL_GUID(CLSID_MenuButton, 0xED527C89, 0x20B4, 0x4B1C, 0x8D, 0xAA, 0xD1, 0x8D, 0xB6, 0x1D, 0xB0, 0x94);

class MenuButton
    : public AddFaces<ImageButtonBase, IActivatable, IMnemonicTargetFull, IRelayListener, IContextMenuHandler> {
 public:
  // suppressPress: the next press opens nothing while it is not kNone.
  enum Suppression : long { kNone = 0, kAfterMenu = 1, kPressOnButton = 2 };

  MenuButton();

  // Its children's collection answers IComponentContainer under both ids.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // A missing "enabledoffimg" is reported but fails nothing.
  HRESULT STDMETHODCALLTYPE LoadPrimaryImage() override;
  // Stops watching and lets the relay go before the base's release.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;
  void STDMETHODCALLTYPE OnShownChanged(BOOL shown) override;
  void STDMETHODCALLTYPE OnEffectiveEnabledChanged(BOOL enabled) override;

  // IActivatable: opens the menu at the button's origin.
  HRESULT STDMETHODCALLTYPE Activate() override;

  // IMnemonicTarget
  HRESULT STDMETHODCALLTYPE SetMnemonic(long index) override;
  long STDMETHODCALLTYPE GetMnemonic() override { return mnemonic_; }

  // IRelayListener: any notification of the focus manager ends the
  // suppression.
  HRESULT STDMETHODCALLTYPE RelayedFocusChange(long) override { return EndSuppression(); }
  HRESULT STDMETHODCALLTYPE RelayedKey(long) override { return EndSuppression(); }
  HRESULT STDMETHODCALLTYPE RelayedActivation(long) override { return EndSuppression(); }

  // IContextMenuHandler: the first press after a menu decides whether the
  // suppression holds (a press on the button) or ends.
  HRESULT STDMETHODCALLTYPE ButtonDown(IUnknown* sender, const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE ButtonUp(IUnknown*, const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MouseMove(IUnknown*, const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MouseEnter(IUnknown*, const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MouseLeave(IUnknown*, const MouseEvent*) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override { return HitTestImage(point, CurrentImage()); }
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;

  long SuppressPress() const { return suppressPress_; }
  bool IsWatching() const { return watching_; }
  bool IsMenuOpen() const { return menuOpen_; }

 protected:
  HRESULT DrawButton(IDrawingSurface* surface, const RECT& rect) override;
  bool HoldsImage(long imageId) const override;

 private:
  long* ImageField(const char* name) override;
  long* CurrentImageField() override;

  // Tracks the menu under the point, showing the on image meanwhile; the
  // menu's result.
  HRESULT OpenMenu(POINT point);
  // Whether a screen point lies on the button.
  bool IsOnButton(POINT screen);
  HRESULT EndSuppression();
  void StartWatching();
  void StopWatching();

  ChildArray children_;
  ButtonStateImages states_;
  bool menuOpen_ = false;
  long mnemonic_ = -1;
  POINT onTextOffset_{0, 0};
  long suppressPress_ = kNone;
  InterfacePtr<IEventSource> relay_;
  InterfacePtr<IUnknown> relayListener_;                  // stands in for the button while it watches
  InterfacePtr<WeakContextMenuHandler> pressWatcher_;  // the same for the host's presses
  InterfacePtr<IFocusManager> focusManager_;
  InterfacePtr<IContextMenuService> contextMenus_;
  bool watching_ = false;
};
