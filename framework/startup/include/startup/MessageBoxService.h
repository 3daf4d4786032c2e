#pragma once
// The message-box service of the utility library: set up with caption, text
// and flags, then run as a modal dialog without owner window.
#include <string>

#include "core/com/AggregatableObject.h"
#include "interfaces/ModalDialog.h"

class MessageBoxService final : public MultiInterfaceObject<IModalDialog, IMessageBoxSetup> {
 public:
  HRESULT STDMETHODCALLTYPE Setup(const char* caption, const char* text, UINT flags) override;
  // Shows the box and gives the Win32 code of the button pressed.
  HRESULT STDMETHODCALLTYPE Run(long* outcome) override;
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return E_FAIL; }
  long STDMETHODCALLTYPE GetResult() override { return 2; }

 private:
  std::string caption_;
  std::string text_;
  UINT flags_ = 0;
  long result_ = 0;
};
