#pragma once
// Every loaded plug-in, and the maps from XML element names and class ids to
// the library that creates them. Filled once at start-up on the GUI thread,
// read-only afterwards (so lookups need no lock).
//
// Element names: a tag "URI:local" is looked up among the names of the
// libraries whose namespace is URI (libraries may share one); a tag without a
// namespace among all names. An exact match is preferred over one that ignores case; when two
// rows share a name, the first loaded wins. A class id belongs to the first
// library that describes it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "building/ClassResolver.h"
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

  // Loads one plug-in (see PluginLibrary::Load) and adds its rows to the maps.
  HRESULT Load(const PluginSpec& spec, IUnknown* site, std::string& error);
  // Shuts the libraries down and unloads them, the last loaded first.
  void Shutdown();

  // The library and class of an element tag; null library when unknown.
  Resolved ResolveElement(const std::string& tag) const;
  // The library that creates the class, or null.
  PluginLibrary* FindClass(REFCLSID classId) const;

  bool Resolves(const std::string& tag) const override { return ResolveElement(tag).library != nullptr; }
  HRESULT CreateFor(const std::string& tag, IUnknown* outer, IUnknown** out) const override;

  const std::vector<std::unique_ptr<PluginLibrary>>& Libraries() const { return libraries_; }

 private:
  // The first row named `name` (of libraries in namespace `uri` only, when given).
  Resolved FindName(const std::string& name, const std::string* uri) const;

  std::vector<std::unique_ptr<PluginLibrary>> libraries_;
  std::vector<std::pair<std::string, Resolved>> names_;
  std::map<CLSID, PluginLibrary*, ClassIdLess> classes_;
};
