/*
 * Lists the audience files of one folder and loads them on demand. Setting the directory collects
 * names only; each request for an item then creates a new audience and reads its file from disk,
 * so two requests for one index give separate objects.
 */
#include "settings/AudienceFileList.h"

#include "core/com/Result.h"
#include "jobs/SdkCreation.h"
#include "outputs/Audience.h"
#include "settings/FolderFiles.h"

HRESULT AudienceFileList::SetDirectory(const char* directory) {
  if (!directory) return E_INVALIDARG;
  std::string folder = directory;
  std::vector<std::string> files;
  const HRESULT hr = ListFolderFiles(folder, "*.ctad", &files);
  if (FAILED(hr)) return hr;
  // Both members change only after the listing succeeded, so a failed call keeps the former folder
  // and its files together.
  directory_ = std::move(folder);
  files_ = std::move(files);
  return S_OK;
}

HRESULT AudienceFileList::GetItem(ULONG index, IUnknown** audience, ULONG* second) {
  if (!audience) return E_POINTER;
  *audience = nullptr;
  if (second) *second = 0;
  if (index >= files_.size()) return E_INVALIDARG;
  InterfacePtr<IUnknown> loaded;
  HRESULT hr = CreateSdkObject<Audience, IKVAudience>(loaded.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IKestrinSettingsFile> file;
  file.QueryFrom(loaded.Get());
  // directory_ already ends in a separator, added by ListFolderFiles, so the name can follow
  // directly.
  hr = file->Load((directory_ + files_[index]).c_str(), 0);
  if (FAILED(hr)) return hr;
  loaded.AddRefTo(audience);
  return S_OK;
}
