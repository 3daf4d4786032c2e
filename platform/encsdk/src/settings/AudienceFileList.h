#pragma once
// The reader of a folder of audience definition files (".ctad").
#include <string>
#include <vector>

#include "foundation/RefObject.h"
#include "jobmodel/AudienceFiles.h"

class AudienceFileList final : public RefObject<IAudienceFileList> {
 public:
  HRESULT STDMETHODCALLTYPE SetDirectory(const char* directory) override;
  const char* STDMETHODCALLTYPE GetDirectory() override { return directory_.c_str(); }
  HRESULT STDMETHODCALLTYPE GetItem(ULONG index, IUnknown** audience, ULONG* second) override;
  ULONG STDMETHODCALLTYPE GetCount() override { return static_cast<ULONG>(files_.size()); }

 private:
  std::string directory_;
  std::vector<std::string> files_;  // names in the folder, sorted
};
