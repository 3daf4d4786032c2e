#include "product/PluginRegistry.h"

HRESULT PluginRegistry::Load(const PluginSpec& spec, IUnknown* site, std::string& error) {
  auto library = std::make_unique<PluginLibrary>();
  const HRESULT hr = library->Load(spec, site, error);
  if (hr != S_OK) return hr;
  PluginLibrary* loaded = library.get();
  libraries_.push_back(std::move(library));
  for (const PluginLibrary::Component& component : loaded->Components()) {
    classes_.emplace(component.classId, loaded);
    if (!component.name.empty()) names_.emplace_back(component.name, Resolved{loaded, component.classId});
  }
  return S_OK;
}

void PluginRegistry::Shutdown() {
  names_.clear();
  classes_.clear();
  while (!libraries_.empty()) libraries_.pop_back();
}

PluginRegistry::Resolved PluginRegistry::FindName(const std::string& name, const std::string* uri) const {
  const auto matches = [&](const std::pair<std::string, Resolved>& entry, bool ignoreCase) {
    if (uri != nullptr && entry.second.library->Namespace() != *uri) return false;
    return ignoreCase ? lstrcmpiA(entry.first.c_str(), name.c_str()) == 0 : entry.first == name;
  };
  for (const bool ignoreCase : {false, true}) {
    for (const auto& entry : names_) {
      if (matches(entry, ignoreCase)) return entry.second;
    }
  }
  return Resolved{};
}

PluginRegistry::Resolved PluginRegistry::ResolveElement(const std::string& tag) const {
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
  const auto found = classes_.find(classId);
  return found != classes_.end() ? found->second : nullptr;
}
