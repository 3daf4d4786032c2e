#pragma once
// The message-box service of the utility library: set up with caption, text
// and flags, then run as a modal dialog over its owner window.
#include <windows.h>

#include <string>

#include "core/com/AggregatableObject.h"
#include "interfaces/ModalDialog.h"

class MessageBoxService final : public MultiInterfaceObject<IModalDialog, IMessageBoxSetup> {
 public:
  HRESULT STDMETHODCALLTYPE Setup(const char* caption, const char* text, UINT flags) override;
  // Shows the box and gives the Win32 code of the button pressed. Its owner
  // is the window set, else this thread's active window: the box stays above
  // it and the owner takes no input until the box is answered.
  HRESULT STDMETHODCALLTYPE Run(long* outcome) override;
  // The native window that hosts the component; E_FAIL for a component
  // without one.
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) override;
  long STDMETHODCALLTYPE GetResult() override { return 2; }

 private:
  std::string caption_;
  std::string text_;
  UINT flags_ = 0;
  long result_ = 0;
  HWND owner_ = nullptr;
};
