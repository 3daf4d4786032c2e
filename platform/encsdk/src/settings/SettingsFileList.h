#pragma once
// The stored server settings (".ctsd" files) of a folder, each read into a
// destination settings object.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "foundation/RefObject.h"
#include "jobmodel/SettingsFileList.h"

class SettingsFileList final : public RefObject<ISettingsFileList> {
 public:
  HRESULT STDMETHODCALLTYPE ReadFolder(const char* folder) override;
  ULONG STDMETHODCALLTYPE GetCount() override { return static_cast<ULONG>(entries_.size()); }
  HRESULT STDMETHODCALLTYPE GetEntry(ULONG index, IUnknown** object, const char** fileName) override;

 private:
  struct Entry {
    InterfacePtr<IUnknown> object;
    std::string fileName;
  };
  std::vector<Entry> entries_;
};
