#pragma once
// The update stand-in's query object: it never goes to the network; each
// Query answers from the settings file beside the DLL and records what it
// was asked.
#include <string>
#include <utility>

#include "core/com/AggregatableObject.h"
#include "update/UpgradeQuery.h"

class UpgradeQuery final : public MultiInterfaceObject<IUpgradeQuery> {
 public:
  // The settings file read at each Query.
  void ReadAnswersFrom(std::string file) { settingsFile_ = std::move(file); }

  HRESULT STDMETHODCALLTYPE SetServer(const char* host, const char* port, const char* path) override;
  HRESULT STDMETHODCALLTYPE SetProduct(const char* product) override;
  HRESULT STDMETHODCALLTYPE SetVersion(const char* version) override;
  HRESULT STDMETHODCALLTYPE Query(char* buffer, ULONG size, const char** offered, const char** information) override;

 private:
  std::string settingsFile_;
};
