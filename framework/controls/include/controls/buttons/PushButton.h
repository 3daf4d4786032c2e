#pragma once
// "pushbutton": a self-drawn button that is pressed and released, and may be
// its window's default (Enter) or cancel (Escape) button. Sends button
// pressed / released as the press comes and goes, and activated on a release
// over the button or an accepted key.
#include <memory>

#include "controls/buttons/ButtonStateImages.h"
#include "controls/buttons/ImageButtonBase.h"
#include "core/components/ScopedCursor.h"
#include "interfaces/Activatable.h"
#include "interfaces/FullControlFaces.h"
#include "interfaces/ControlClasses.h"

class PushButton : public AddFaces<ImageButtonBase, IActivatable, IMnemonicTargetFull, IPushButton> {
 public:
  // The accessibility role of a push button.
  static constexpr long kRolePushButton = 43;

  PushButton();


  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // IAccessibleInfo: the "label" attribute's text and the push-button role.
  HRESULT STDMETHODCALLTYPE GetName(ITextObject** name) override { return NameFromAttribute("label", name); }
  HRESULT STDMETHODCALLTYPE GetRole(long* role) override { return AnswerRole(kRolePushButton, role); }

  // IActivatable: E_FAIL while hidden or disabled; else tells the listeners.
  HRESULT STDMETHODCALLTYPE Activate() override;

  // IMnemonicTarget
  HRESULT STDMETHODCALLTYPE SetMnemonic(long index) override;
  long STDMETHODCALLTYPE GetMnemonic() override { return mnemonic_; }

  // IPushButton
  long STDMETHODCALLTYPE GetStyle() override { return style_; }
  HRESULT STDMETHODCALLTYPE SetStyle(long style) override;

  BOOL STDMETHODCALLTYPE IsDefaultButton() override { return style_ == kPushButtonDefault; }
  BOOL STDMETHODCALLTYPE IsCancelButton() override { return style_ == kPushButtonCancel; }

  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override { return HitTestImage(point, CurrentImage()); }
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent* event) override;
  // Enter when default or focused, Escape when cancel, Space when focused.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent* key) override;


 protected:
  HRESULT DrawButton(IDrawingSurface* surface, const RECT& rect) override;
  bool HoldsImage(long imageId) const override;

 private:
  // "enabledimg", "depressedimg", "mouseoverimg", "disabledimg".
  long* ImageField(const char* name) override;
  long* CurrentImageField() override;
  void SendPressed();
  void SendReleased();

  long style_ = kPushButtonPlain;
  ButtonStateImages states_;
  long mnemonic_ = -1;
  std::unique_ptr<ScopedCursor> activeCursor_;
  long cursor_ = -1;
  POINT depressedTextOffset_{0, 0};
};
