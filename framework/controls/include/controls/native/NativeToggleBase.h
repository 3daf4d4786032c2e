#pragma once
// What the native check box, toggle button and radio button share: a BUTTON
// window whose check mark shows the control's on/off state (IToggleState).
#include "controls/native/NativeControl.h"
#include "interfaces/FullControlFaces.h"

class NativeToggleBase : public AddFaces<NativeControl, IToggleStateFull> {
 public:
  BOOL STDMETHODCALLTYPE UsesMnemonicMarkup() override { return TRUE; }
  // On the window's face, not in a field: the face colour behind it.
  HBRUSH STDMETHODCALLTYPE CtlColor(HDC deviceContext) override;

  // IToggleState. Setting the state tells no listener; changing it is the
  // user's change: nothing when it is the state already, E_FAIL while the
  // control is disabled or hidden, else set and told to the listeners.
  long STDMETHODCALLTYPE GetState() override { return state_ ? 1 : 0; }
  HRESULT STDMETHODCALLTYPE SetState(long state) override;
  HRESULT STDMETHODCALLTYPE ChangeState(long state) override;

 protected:
  // Makes the window and takes "initialstate".
  HRESULT CreateToggleWindow(IKSOXmlElement* element, DWORD style);
 private:
  bool state_ = false;
};
