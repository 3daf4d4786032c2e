#pragma once
// One plug-in DLL: its library object, initialised with the host's
// application site, and the components it describes. A plug-in whose index
// (see PluginIndex.h) matches its DLL is known by its rows alone until it is
// first needed; the DLL is loaded then.
#include <string>
#include <vector>

#include "ComSupport.h"
#include "product/HostConfiguration.h"
#include "product/PluginIndex.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"
#include "interfaces/Plugin.h"

class PluginLibrary {
 public:
  using Component = PluginComponent;

  PluginLibrary() = default;
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;
  ~PluginLibrary() { Unload(); }

  // Finds the DLL by its built name and takes its namespace and rows from
  // its index; without a matching index, or when `spec.atStart`, loads it
  // now (see Load) and indexes it. S_FALSE when an optional plug-in's DLL
  // does not exist. On failure `error` says why and nothing stays loaded.
  HRESULT Open(const PluginSpec& spec, IUnknown* site, std::string& error);
  // Loads a plug-in opened from its index. S_OK when it is loaded (now or
  // before); a failure says why in `error` the first time only, and the
  // plug-in stays unloaded. Not re-entrant: while the plug-in initialises,
  // it fails without a word.
  HRESULT EnsureLoaded(std::string& error);
  bool IsLoaded() const { return state_ == State::kLoaded; }
  // Releases the library object, lets the DLL drop its own (KSOShutdown) and
  // unloads it. Every component of the DLL must be released before.
  void Unload();

  HRESULT CreateComponent(REFCLSID classId, IUnknown* outer, IUnknown** out);

  const std::string& Stem() const { return stem_; }
  const std::string& FileName() const { return fileName_; }
  const std::string& Namespace() const { return index_.nameSpace; }
  const std::vector<Component>& Components() const { return index_.components; }

 private:
  enum class State { kIndexed, kLoading, kLoaded, kFailed };

  // Loads the DLL, creates its library object, gives it the site (InitPlugin)
  // and reads its namespace and component rows, which it indexes when they
  // differ from the index read.
  HRESULT Load(std::string& error);
  HRESULT ReadComponents(std::vector<Component>& components, std::string& error);

  DllLoader loader_;
  bool dllOpen_ = false;
  State state_ = State::kIndexed;
  std::string stem_;
  std::string fileName_;
  std::string folder_;       // where the DLL was found; empty when the loader searched
  unsigned dllType_ = DT_NotDef;  // the loader's type when it searches
  InterfacePtr<IUnknown> site_;
  InterfacePtr<IComponentLibrary> library_;
  PluginIndex index_;
};
