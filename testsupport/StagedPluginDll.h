#pragma once
#include <windows.h>
#include <unknwn.h>

#include "core/dll/DllLoader.h"

// A plug-in DLL loaded from the staged Plugins folder by its built name, as
// the host loads it, with its two library entry points at hand.
namespace testsupport {

class StagedPluginDll {
 public:
  // "ostc", 0, 1 loads ostc3201.dll.
  StagedPluginDll(const char* prefix, int major, int minor);
  StagedPluginDll(const StagedPluginDll&) = delete;
  StagedPluginDll& operator=(const StagedPluginDll&) = delete;

  bool IsLoaded() const { return loaded_; }
  HRESULT CreateInstance(IUnknown** out);
  HRESULT Shutdown();

 private:
  DllLoader loader_;
  bool loaded_ = false;
};

}  // namespace testsupport
