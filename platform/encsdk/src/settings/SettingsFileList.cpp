/*
 * Reads every matching settings file of a folder into its own object at once and then serves the
 * results by index. A file that cannot be created or loaded is skipped without failing the call,
 * so the count can be lower than the number of files.
 */
#include "settings/SettingsFileList.h"

#include "jobs/SdkCreation.h"
#include "outputs/Destination.h"
#include "settings/FolderFiles.h"

HRESULT SettingsFileList::ReadFolder(const char* folder) {
  if (!folder) return E_INVALIDARG;
  std::string directory = folder;
  std::vector<std::string> names;
  const HRESULT hr = ListFolderFiles(directory, "*.ctsd", &names);
  if (FAILED(hr)) return hr;
  // The old entries go only once the new folder has been listed.
  entries_.clear();
  for (const std::string& name : names) {
    InterfacePtr<IUnknown> object;
    InterfacePtr<IKestrinSettingsFile> file;
    const HRESULT made = CreateSdkObject<Destination, IKVFilterChain>(object.Receive());
    if (SUCCEEDED(made) &&
        SUCCEEDED(file.QueryFrom(object.Get())) && SUCCEEDED(file->Load((directory + name).c_str(), 0))) {
      entries_.push_back({object, name});
    }
  }
  return S_OK;
}

HRESULT SettingsFileList::GetEntry(ULONG index, IUnknown** object, const char** fileName) {
  if (!object || !fileName) return E_POINTER;
  *object = nullptr;
  *fileName = nullptr;
  if (index >= entries_.size()) return E_INVALIDARG;
  // The caller gets its own reference to the object, but the name points into the entry and is
  // good only until the list is read again or destroyed.
  entries_[index].object.AddRefTo(object);
  *fileName = entries_[index].fileName.c_str();
  return S_OK;
}
