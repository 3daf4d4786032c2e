#include "product/PluginLibrary.h"

#include "BrokerObjects.h"
#include "core/dll/DllAccessPath.h"
#include "interfaces/PropertyList.h"

namespace {

std::string Hex(HRESULT hr) {
  char text[16];
  snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
  return text;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

HRESULT PluginLibrary::Load(const PluginSpec& spec, IUnknown* site, std::string& error) {
  char name[64];
  size_t length = sizeof name;
  DllLoader::CreateName(spec.stem.c_str(), name, length, spec.major, spec.minor);
  if (length == 0) {
    error = "Invalid plug-in name - " + spec.stem;
    return E_INVALIDARG;
  }
  fileName_ = name;

  std::string path = spec.folder;
  unsigned type = DT_NotDef;
  if (path.empty()) {
    type = spec.dllType;
    if (const char* folder = GetDllAccessPath().GetPathForType(type)) path = folder;
  }
  if (spec.optional && !FileExists(path + name)) return S_FALSE;

  const DWORD loadError = spec.folder.empty() ? loader_.Open(name, type) : loader_.Open((path + name).c_str(), DT_NotDef);
  if (loadError != DllLoader::kNoError) {
    error = std::string(loader_.GetErrorText()) + " - " + path + name;
    return E_FAIL;
  }
  loaded_ = true;

  HRESULT hr = E_FAIL;
  auto create = reinterpret_cast<KSOCreateInstanceProc>(loader_.GetSymbol(kKSOCreateInstance));
  InterfacePtr<IUnknown> object;
  if (create == nullptr) {
    error = "No KSOCreateInstance in " + fileName_;
  } else if (FAILED(hr = create(object.Receive())) || !object.IsSet()) {
    error = "KSOCreateInstance failed (" + Hex(hr) + ") in " + fileName_;
    hr = FAILED(hr) ? hr : E_FAIL;
  } else {
    InterfacePtr<IKSOPlugin> plugin;
    InterfacePtr<IComponentLibraryInfo> info;
    InterfacePtr<IKSOBuffer> uri;
    BOOL loadMultiple = FALSE;
    const char* description = nullptr;
    const char* notice = nullptr;
    const char* moreInfo = nullptr;
    ULONG version = 0;
    if (FAILED(hr = plugin.QueryFrom(object.Get())) || FAILED(hr = library_.QueryFrom(object.Get())) ||
        FAILED(hr = info.QueryFrom(object.Get()))) {
      error = "The library object of " + fileName_ + " lacks a plug-in interface";
    } else if (FAILED(hr = plugin->InitPlugin(site))) {
      error = "InitPlugin failed (" + Hex(hr) + ") in " + fileName_;
    } else if (FAILED(hr = plugin->GetPluginInfo(&loadMultiple, &description, &notice, &moreInfo, &version))) {
      error = "GetPluginInfo failed (" + Hex(hr) + ") in " + fileName_;
    } else if (FAILED(hr = info->GetNamespace(uri.Receive()))) {
      error = "GetNamespace failed (" + Hex(hr) + ") in " + fileName_;
    } else {
      namespace_ = BufferText(uri.Get());
      hr = ReadComponents(error);
    }
  }
  if (FAILED(hr)) {
    object.Release();
    Unload();
  }
  return hr;
}

HRESULT PluginLibrary::ReadComponents(std::string& error) {
  components_.clear();
  if (!library_.IsSet()) return S_OK;
  const int count = library_->GetComponentCount();
  for (int ordinal = 0; ordinal < count; ++ordinal) {
    InterfacePtr<IKSOPropertyList> description;
    InterfacePtr<IKSOBuffer> classId;
    InterfacePtr<IKSOBuffer> name;
    HRESULT hr = library_->DescribeComponent(ordinal, description.Receive());
    if (SUCCEEDED(hr)) hr = description->GetPropertyBuffer("ComponentCLSID", classId.Receive());
    BYTE* data = nullptr;
    ULONG length = 0;
    if (SUCCEEDED(hr)) hr = classId->Get(&data, &length);
    if (SUCCEEDED(hr) && (data == nullptr || length != sizeof(CLSID))) hr = E_FAIL;
    if (FAILED(hr)) {
      error = "Component " + std::to_string(ordinal) + " of " + fileName_ + " has no class id";
      return hr;
    }
    Component component{};
    memcpy(&component.classId, data, sizeof(CLSID));
    if (SUCCEEDED(description->GetPropertyCString("ComponentName", name.Receive()))) {
      component.name = BufferText(name.Get());
    }
    components_.push_back(component);
  }
  return S_OK;
}

void PluginLibrary::Unload() {
  if (!loaded_) return;
  components_.clear();
  library_.Release();
  if (auto shutdown = reinterpret_cast<KSOShutdownProc>(loader_.GetSymbol(kKSOShutdown))) shutdown();
  loader_.Close();
  loaded_ = false;
}

HRESULT PluginLibrary::CreateComponent(REFCLSID classId, IUnknown* outer, IUnknown** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (!library_.IsSet()) return E_FAIL;
  return library_->CreateComponent(&classId, out, outer);
}
