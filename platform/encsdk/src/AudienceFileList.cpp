/*
 * Lists the .ctad files of one folder and loads one of them on request into a new Audience.
 * SetDirectory takes the names once, and GetItem indexes into that list, so later changes to the
 * folder show only after another SetDirectory.
 */
#include "AudienceFileList.h"

#include <algorithm>

#include "Audience.h"
#include "core/Result.h"

HRESULT AudienceFileList::Create(IUnknown** out) {
  if (!out) return E_POINTER;
  return HandOut(MakeRef<IAudienceFileList, AudienceFileList>(), out);
}

HRESULT AudienceFileList::SetDirectory(const char* directory) {
  if (!directory) return E_INVALIDARG;
  std::string folder = directory;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  std::vector<std::string> files;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*.ctad").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A folder with no match gives an empty list. Other errors return before the members are
    // assigned, so the previous folder and list stay in force.
    if (error != ERROR_FILE_NOT_FOUND) return ResultFromWin32(error);
  } else {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  // The search promises no order; sorting makes an index depend on the names alone.
  std::sort(files.begin(), files.end());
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
  HRESULT hr = Audience::Create(loaded.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IKestrinSettingsFile> file;
  file.QueryFrom(loaded.Get());
  hr = file->Load((directory_ + files_[index]).c_str(), 0);
  if (FAILED(hr)) return hr;
  loaded.AddRefTo(audience);
  return S_OK;
}
