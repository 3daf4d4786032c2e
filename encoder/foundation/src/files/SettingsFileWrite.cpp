/*
 * Saves settings into a new file beside the target and moves it over the target only after the
 * save succeeded, so a failed save leaves the old settings in place.
 */
#include "foundation/SettingsFileWrite.h"

#include <string>

#include "core/com/InterfacePtr.h"
#include "core/util/FileBeside.h"
#include "core/util/MoveOver.h"
#include "jobmodel/SettingsFiles.h"

HRESULT SaveSettingsFileOver(IUnknown* object, const char* path, IUnknown* visitor) {
  InterfacePtr<IKestrinSettingsFile> file;
  if (!object || !path || !*path) return E_INVALIDARG;
  HRESULT hr = file.QueryFrom(object);
  if (FAILED(hr)) return hr;
  const std::string finished = MakeFileBeside(path, "new");
  if (finished.empty()) {
    const DWORD error = GetLastError();
    // Error code 0 would turn into a success result, so a general error stands in for it.
    return HRESULT_FROM_WIN32(error != ERROR_SUCCESS ? error : ERROR_CANNOT_MAKE);
  }
  hr = file->Save(finished.c_str(), visitor);
  if (SUCCEEDED(hr)) {
    const DWORD moved = MoveOver(finished, path, MOVEFILE_WRITE_THROUGH);
    if (moved != ERROR_SUCCESS) hr = HRESULT_FROM_WIN32(moved);
  }
  if (FAILED(hr)) DeleteFileA(finished.c_str());
  return hr;
}
