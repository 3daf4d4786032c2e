#pragma once
// A staged plug-in reached as the host reaches it: loaded by its built name
// from the Plugins folder (after staging the broker its objects come from),
// its library object made, and shut down again when the holder goes. Also
// checks a library's information and table against what a test expects.
#include <vector>

#include "core/com/InterfacePtr.h"
#include "core/dll/DllLoader.h"
#include "interfaces/Plugin.h"

namespace testsupport {

class StagedPluginLibrary {
 public:
  // "equi", 9, 0 loads equi3290.dll; failures are test failures.
  StagedPluginLibrary(const char* prefix, int major, int minor);
  ~StagedPluginLibrary();
  StagedPluginLibrary(const StagedPluginLibrary&) = delete;
  StagedPluginLibrary& operator=(const StagedPluginLibrary&) = delete;

  IComponentLibrary* library() const { return library_.Get(); }
  IKSOPlugin* plugin() const { return plugin_.Get(); }
  // The DLL's KSOCreateInstance.
  HRESULT CreateInstance(IUnknown** out);
  // The plug-in loads more than once, has a notice, no further information
  // (an empty text) and version 1, with this description and library name.
  void ExpectPluginInfo(const char* description, const char* libraryName) const;

 private:
  DllLoader loader_;
  InterfacePtr<IComponentLibrary> library_;
  InterfacePtr<IKSOPlugin> plugin_;
};

struct ExpectedRow {
  GUID classId;
  const char* element;  // null: created by class id only
};

// The library (given the broker as its factory) describes exactly these rows
// in this order, with their element names or none, and creates each class.
void ExpectRows(IComponentLibrary* library, IKSOPlugin* plugin, const std::vector<ExpectedRow>& rows);

}  // namespace testsupport
