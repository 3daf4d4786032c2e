#include "startup/MessageBoxService.h"

#include "core/util/MessageBoxSeam.h"

HRESULT MessageBoxService::Setup(const char* caption, const char* text, UINT flags) {
  caption_ = caption ? caption : "";
  text_ = text ? text : "";
  flags_ = flags;
  return S_OK;
}

HRESULT MessageBoxService::Run(long* outcome) {
  result_ = ShowMessageBox(nullptr, text_.c_str(), caption_.c_str(), flags_);
  if (outcome) *outcome = result_;
  return S_OK;
}
