#pragma once
// Every plug-in of the host, and the maps from XML element names and class
// ids to the library that creates them. The maps are filled once at start-up
// on the GUI thread, from each plug-in's index or from the loaded plug-in,
// and read-only afterwards. A plug-in known by its index is loaded when a
// lookup first lands on one of its rows (from any thread: loads take turns);
// when that fails it is reported then, once, and its rows resolve to nothing
// from then on, as if it had never been loaded.
//
// Element names: a tag "URI:local" is looked up among the names of the
// libraries whose namespace is URI (libraries may share one); a tag without a
// namespace among all names. An exact match is preferred over one that ignores case; when two
// rows share a name, the first plug-in configured wins. A class id belongs to the first
// library that describes it.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "building/ClassResolver.h"
#include "core/util/RecursiveMutex.h"
#include "product/PluginLibrary.h"

class PluginRegistry final : public ClassResolver {
 public:
  struct Resolved {
    PluginLibrary* library = nullptr;
    CLSID classId{};
  };

  PluginRegistry() = default;
  PluginRegistry(const PluginRegistry&) = delete;
  PluginRegistry& operator=(const PluginRegistry&) = delete;
  ~PluginRegistry() override { Shutdown(); }

  // Opens one plug-in (see PluginLibrary::Open) and adds its rows to the maps.
  HRESULT Add(const PluginSpec& spec, IUnknown* site, std::string& error);
  // Shuts the libraries down and unloads them, the last loaded first.
  void Shutdown();

  // The library and class of an element tag, the library loaded; null
  // library when unknown.
  Resolved ResolveElement(const std::string& tag) const;
  // The library that creates the class, loaded; or null.
  PluginLibrary* FindClass(REFCLSID classId) const;

  bool Resolves(const std::string& tag) const override { return ResolveElement(tag).library != nullptr; }
  HRESULT CreateFor(const std::string& tag, IUnknown* outer, IUnknown** out) const override;

  // In the order configured; loaded or not.
  const std::vector<std::unique_ptr<PluginLibrary>>& Libraries() const { return libraries_; }

 private:
  // The first row named `name` (of libraries in namespace `uri` only, when given).
  Resolved FindName(const std::string& name, const std::string* uri) const;
  // The library, loaded first when it is not yet; null when it cannot be.
  PluginLibrary* Loaded(PluginLibrary* library) const;

  std::vector<std::unique_ptr<PluginLibrary>> libraries_;
  std::vector<std::pair<std::string, Resolved>> names_;
  std::multimap<CLSID, PluginLibrary*, ClassIdLess> classes_;  // equal ids in the order configured
  mutable RecursiveMutex loading_;
  mutable std::vector<PluginLibrary*> loadOrder_;
};
