#include "startup/MessageBoxService.h"

#include "core/util/MessageBoxSeam.h"
#include "core/windows/HostWindow.h"

HRESULT MessageBoxService::Setup(const char* caption, const char* text, UINT flags) {
  caption_ = caption ? caption : "";
  text_ = text ? text : "";
  flags_ = flags;
  return S_OK;
}

HRESULT MessageBoxService::SetOwner(IUnknown* owner) {
  const HWND window = TopWindowOf(owner);
  if (!window) return E_FAIL;
  owner_ = window;
  return S_OK;
}

HRESULT MessageBoxService::Run(long* outcome) {
  // Without an owner the box could fall behind the window it asks about,
  // which would go on taking clicks while the question waits unseen.
  const HWND owner = owner_ && IsWindow(owner_) ? owner_ : GetActiveWindow();
  result_ = ShowMessageBox(owner, text_.c_str(), caption_.c_str(), flags_);
  if (outcome) *outcome = result_;
  return S_OK;
}
