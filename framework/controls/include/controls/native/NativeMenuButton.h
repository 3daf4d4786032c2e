#pragma once
// "nativemenubutton": a push-like BUTTON that opens its popup menu (its
// "popupmenu" children) when it is pressed with the mouse or the Space key,
// and shows itself pressed while the menu is open.
#include "controls/native/NativeControl.h"
#include "core/containers/ChildArray.h"
#include "interfaces/ControlClasses.h"

class NativeMenuButton : public NativeControl {
 public:
  NativeMenuButton() : children_(Identity()) {}

  // Its children answer IComponentContainer and the child-collection face.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  // "label", the common native attributes and the menus from the child
  // elements; "icon" is reported as not implemented.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;
  // The menus' resources go first.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;
  BOOL STDMETHODCALLTYPE UsesMnemonicMarkup() override { return TRUE; }

 private:
  void OpenMenu();

  ChildArray children_;
};
