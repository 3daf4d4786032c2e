#pragma once
// "spinneredittext": a numeric field made of two children, an edit text and a
// spinner (any control answering IValueControl). The spinner sits at the
// right edge in its natural width (the whole width when the component is
// narrower), the edit fills the rest and always shows the spinner's value
// ("%g"); typing sets the value, leaving the field shows it back as the
// spinner clamped it, and Up and Down step it by one.
//
// Attributes: the common component attributes, "minsize", "maxsize". The
// children's own "minsize" and "maxsize" are replaced by 0,0 and
// 65000,65000, so that the component alone sizes them.
#include "excomponents/areas/AreaBase.h"
#include "interfaces/ControlState.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Events.h"
#include "interfaces/KeyHandler.h"

class SpinnerEditText final : public AddFaces<AreaBase, ISpinListener, ITextListener, IFocusListener, IKeyHandler> {
 public:
  void STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT LayOut() override;
  HRESULT ChildSizeRequested(IUnknown* child, SIZE size) override;

  // ISpinListener: the spinner stepped.
  HRESULT STDMETHODCALLTYPE SpunUp(IUnknown*) override { return ShowValue(); }
  HRESULT STDMETHODCALLTYPE SpunDown(IUnknown*) override { return ShowValue(); }
  // ITextListener: the edit's text was changed by typing.
  HRESULT STDMETHODCALLTYPE TextChanged(IUnknown*) override;
  // IFocusListener: leaving the edit shows the value the spinner kept.
  HRESULT STDMETHODCALLTYPE FocusGained(IFocusable*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FocusLost(IFocusable*) override;
  // IKeyboardInput: Up and Down step the value; E_FAIL for other keys.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent* key) override { return AcceptStepKey(key); }
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent* key) override { return AcceptStepKey(key); }
  // IKeyHandler: the window's keys come to the focused edit, not to this
  // component; Up and Down pressed in the edit are taken here.
  HRESULT STDMETHODCALLTYPE HandleKey(const KeyEvent* key) override;

 private:
  static HRESULT AcceptStepKey(const KeyEvent* key);
  // The spinner's value into the edit.
  HRESULT ShowValue();
  // The edit's number into the spinner.
  void TakeText();
  void StopListening();

  InterfacePtr<IValueControl> spinner_;
  InterfacePtr<IEditText> edit_;
  InterfacePtr<IUnknown> listener_;
  SIZE spinnerSize_{};
  // Set while the component writes the edit's text itself.
  bool showing_ = false;
};
