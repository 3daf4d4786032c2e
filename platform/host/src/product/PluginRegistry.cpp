/*
 * Turns element tags and class ids into plug-in libraries. Add fills the lookup tables in call
 * order, which later settles duplicates. Both lookups pass a matching row through Loaded, which
 * may load its DLL under a recursive lock, so a lookup can block.
 */
#include "product/PluginRegistry.h"

#include "product/HostReports.h"

HRESULT PluginRegistry::Add(const PluginSpec& spec, IUnknown* site, std::string& error) {
  auto library = std::make_unique<PluginLibrary>();
  const HRESULT hr = library->Open(spec, site, error);
  // S_FALSE for an absent optional plug-in also leaves here, so the library is dropped before any
  // table points to it.
  if (hr != S_OK) return hr;
  PluginLibrary* added = library.get();
  libraries_.push_back(std::move(library));
  if (added->IsLoaded()) loadOrder_.push_back(added);
  for (const PluginLibrary::Component& component : added->Components()) {
    classes_.emplace(component.classId, added);
    if (!component.name.empty()) names_.emplace_back(component.name, Resolved{added, component.classId});
  }
  return S_OK;
}

void PluginRegistry::Shutdown() {
  std::lock_guard<RecursiveMutex> lock(loading_);
  names_.clear();
  classes_.clear();
  while (!loadOrder_.empty()) {
    loadOrder_.back()->Unload();
    loadOrder_.pop_back();
  }
  libraries_.clear();
}

PluginLibrary* PluginRegistry::Loaded(PluginLibrary* library) const {
  std::lock_guard<RecursiveMutex> lock(loading_);
  if (library->IsLoaded()) return library;
  std::string error;
  if (FAILED(library->EnsureLoaded(error))) {
    if (!error.empty()) ReportHostError("Failed to load plug-in - " + library->Stem(), error);
    return nullptr;
  }
  // Appended only once initialisation has finished, so a plug-in loaded during another's
  // initialisation stands before it and is unloaded after it.
  loadOrder_.push_back(library);
  return library;
}

PluginRegistry::Resolved PluginRegistry::FindName(const std::string& name, const std::string* uri) const {
  const auto matches = [&](const std::pair<std::string, Resolved>& entry, bool ignoreCase) {
    if (uri != nullptr && entry.second.library->Namespace() != *uri) return false;
    return ignoreCase ? lstrcmpiA(entry.first.c_str(), name.c_str()) == 0 : entry.first == name;
  };
  // A row whose library fails to load is skipped, so a later row, even one differing in case, can
  // still match.
  for (const bool ignoreCase : {false, true}) {
    for (const auto& entry : names_) {
      if (matches(entry, ignoreCase) && Loaded(entry.second.library) != nullptr) return entry.second;
    }
  }
  return Resolved{};
}

PluginRegistry::Resolved PluginRegistry::ResolveElement(const std::string& tag) const {
  // The last colon splits the tag, since a URI may hold colons itself: "urn:a:b" gives URI "urn:a"
  // and name "b".
  const size_t colon = tag.rfind(':');
  if (colon == std::string::npos) return FindName(tag, nullptr);
  const std::string uri = tag.substr(0, colon);
  return FindName(tag.substr(colon + 1), &uri);
}

HRESULT PluginRegistry::CreateFor(const std::string& tag, IUnknown* outer, IUnknown** out) const {
  const Resolved resolved = ResolveElement(tag);
  if (resolved.library == nullptr) return REGDB_E_CLASSNOTREG;
  return resolved.library->CreateComponent(resolved.classId, outer, out);
}

PluginLibrary* PluginRegistry::FindClass(REFCLSID classId) const {
  const auto [first, last] = classes_.equal_range(classId);
  // Equal ids keep insertion order, so a failed load falls through to the next plug-in added.
  for (auto entry = first; entry != last; ++entry) {
    if (PluginLibrary* library = Loaded(entry->second)) return library;
  }
  return nullptr;
}
