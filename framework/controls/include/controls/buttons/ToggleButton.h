#pragma once
// "togglebutton" and "checkbox": a self-drawn button with an on/off state
// that a click or Space flips. A "togglebutton" image fills the button with
// the label over it; a "checkbox" image sits at the left, the label beside it.
// Sends state changed for the user's changes only.
#include <memory>

#include "controls/buttons/ImageButtonBase.h"
#include "core/components/ScopedCursor.h"
#include "interfaces/FullControlFaces.h"
#include "interfaces/ControlClasses.h"

class ToggleButton : public AddFaces<ImageButtonBase, IMnemonicTargetFull, IToggleStateFull> {
 public:
  ToggleButton();


  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // The on/off images, resolved with the primary "enabledoffimg".
  HRESULT STDMETHODCALLTYPE LoadPrimaryImage() override;
  // The enabled-off image's size, widened by the label beside a left image.
  HRESULT STDMETHODCALLTYPE GetPreferredSize(SIZE* size) override;

  // IMnemonicTarget
  HRESULT STDMETHODCALLTYPE SetMnemonic(long index) override;
  long STDMETHODCALLTYPE GetMnemonic() override { return mnemonic_; }

  // IToggleState. SetState is quiet; ChangeState is the user's change: a
  // no-op for the current state, E_FAIL while hidden or disabled, else the
  // state changed event.
  long STDMETHODCALLTYPE GetState() override { return state_; }
  HRESULT STDMETHODCALLTYPE SetState(long state) override;
  HRESULT STDMETHODCALLTYPE ChangeState(long state) override;

  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override { return HitTestImage(point, CurrentImage()); }
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent* event) override;
  // Only Space; its release flips the state.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent* key) override;

  bool FillsButton() const { return fillsButton_; }

 protected:
  HRESULT DrawButton(IDrawingSurface* surface, const RECT& rect) override;
  void UpdateTooltip() override;
  bool HoldsImage(long imageId) const override;

 private:
  // The on/off image names ("depressedimg" is the depressed-on image).
  long* ImageField(const char* name) override;
  long* CurrentImageField() override;
  bool IsOn() const { return state_ != 0; }

  long enabledOffImage_ = -1;
  long disabledOffImage_ = -1;
  long mouseOverOffImage_ = -1;
  long enabledOnImage_ = -1;
  long disabledOnImage_ = -1;
  long mouseOverOnImage_ = -1;
  long depressedOnImage_ = -1;
  long depressedOffImage_ = -1;
  bool fillsButton_ = true;
  long state_ = 0;
  long mnemonic_ = -1;
  std::unique_ptr<ScopedCursor> activeCursor_;
  long cursor_ = -1;
  POINT depressedTextOffset_{0, 0};
  POINT onTextOffset_{0, 0};
};
