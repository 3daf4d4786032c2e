/*
 * Takes one plug-in DLL through its states. Open works out name and folder, then either settles
 * for a matching index or loads at once; EnsureLoaded later loads an indexed plug-in on demand.
 * Load opens the DLL, creates and initialises its library object, reads the component rows and
 * refreshes the index if they differ. CreateComponent needs the library object that Load sets, and
 * Unload drops that object before closing the DLL.
 */
#include "product/PluginLibrary.h"

#include "BrokerObjects.h"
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

bool SameRows(const std::vector<PluginComponent>& a, const std::vector<PluginComponent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!IsEqualCLSID(a[i].classId, b[i].classId) || a[i].name != b[i].name) return false;
  }
  return true;
}

}  // namespace

HRESULT PluginLibrary::Open(const PluginSpec& spec, IUnknown* site, std::string& error) {
  char name[64];
  // Passed in as the buffer's size; a zero afterwards means that no name could be made.
  size_t length = sizeof name;
  DllLoader::CreateName(spec.stem.c_str(), name, length, spec.major, spec.minor);
  if (length == 0) {
    error = "Invalid plug-in name - " + spec.stem;
    return E_INVALIDARG;
  }
  stem_ = spec.stem;
  fileName_ = name;
  site_ = InterfacePtr<IUnknown>(site);

  // A folder given in the spec leaves the type at DT_NotDef, which makes Load open by full path.
  // Otherwise the type decides, and its folder is kept for the file check, the index and error
  // texts.
  folder_ = spec.folder;
  dllType_ = DT_NotDef;
  if (folder_.empty()) {
    dllType_ = spec.dllType;
    if (const char* folder = GetDllAccessPath().GetPathForType(dllType_)) folder_ = folder;
  }
  // S_FALSE counts as success for callers testing FAILED, and the state is left as it was.
  if (spec.optional && !FileExists(folder_ + name)) return S_FALSE;

  // Read even for a plug-in loaded now, which then needs no new index.
  const bool indexed = !folder_.empty() && ReadPluginIndex(folder_ + fileName_, index_);
  if (indexed && !spec.atStart) {
    state_ = State::kIndexed;
    return S_OK;
  }
  state_ = State::kLoading;
  const HRESULT hr = Load(error);
  state_ = SUCCEEDED(hr) ? State::kLoaded : State::kFailed;
  return hr;
}

HRESULT PluginLibrary::EnsureLoaded(std::string& error) {
  if (state_ == State::kLoaded) return S_OK;
  // A failed plug-in is not tried again, and a call that arrives while Load is still running is
  // refused instead of loading a second time.
  if (state_ != State::kIndexed) return E_FAIL;
  state_ = State::kLoading;
  const HRESULT hr = Load(error);
  state_ = SUCCEEDED(hr) ? State::kLoaded : State::kFailed;
  return SUCCEEDED(hr) ? S_OK : hr;
}

HRESULT PluginLibrary::Load(std::string& error) {
  const bool searched = dllType_ != DT_NotDef;
  const DWORD loadError = searched ? loader_.Open(fileName_.c_str(), dllType_)
                                   : loader_.Open((folder_ + fileName_).c_str(), DT_NotDef);
  if (loadError != DllLoader::kNoError) {
    error = std::string(loader_.GetErrorText()) + " - " + folder_ + fileName_;
    return E_FAIL;
  }
  // Set before the first step that can fail, because Unload does nothing without it and the DLL
  // would stay open.
  dllOpen_ = true;

  // Stays E_FAIL when the entry point is missing, as no call then replaces it.
  HRESULT hr = E_FAIL;
  auto create = reinterpret_cast<KSOCreateInstanceProc>(loader_.GetSymbol(kKSOCreateInstance));
  InterfacePtr<IUnknown> object;
  PluginIndex loaded;
  if (create == nullptr) {
    error = "No KSOCreateInstance in " + fileName_;
  } else if (FAILED(hr = create(object.Receive())) || !object.IsSet()) {
    error = "KSOCreateInstance failed (" + Hex(hr) + ") in " + fileName_;
    // A success code with no object still has to end as a failure.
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
    // library_ is set before InitPlugin runs, so CreateComponent can already reach the library
    // during that call.
    if (FAILED(hr = plugin.QueryFrom(object.Get())) || FAILED(hr = library_.QueryFrom(object.Get())) ||
        FAILED(hr = info.QueryFrom(object.Get()))) {
      error = "The library object of " + fileName_ + " lacks a plug-in interface";
    } else if (FAILED(hr = plugin->InitPlugin(site_.Get()))) {
      error = "InitPlugin failed (" + Hex(hr) + ") in " + fileName_;
    } else if (FAILED(hr = plugin->GetPluginInfo(&loadMultiple, &description, &notice, &moreInfo, &version))) {
      error = "GetPluginInfo failed (" + Hex(hr) + ") in " + fileName_;
    } else if (FAILED(hr = info->GetNamespace(uri.Receive()))) {
      error = "GetNamespace failed (" + Hex(hr) + ") in " + fileName_;
    } else {
      loaded.nameSpace = BufferText(uri.Get());
      hr = ReadComponents(loaded.components, error);
    }
  }
  if (FAILED(hr)) {
    // The object's code lives in the DLL, so this reference must go before Unload closes it.
    object.Release();
    Unload();
    return hr;
  }
  // After a load from a matching index the rows are normally equal and the file is left alone; a
  // rebuilt DLL starts from an empty index_ and gets a new file.
  if (loaded.nameSpace != index_.nameSpace || !SameRows(loaded.components, index_.components)) {
    index_ = std::move(loaded);
    if (!folder_.empty()) WritePluginIndex(folder_ + fileName_, index_);
  }
  return hr;
}

HRESULT PluginLibrary::ReadComponents(std::vector<Component>& components, std::string& error) {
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
    // The length must be exactly that of a CLSID, 16 bytes, before memcpy reads from the buffer.
    if (SUCCEEDED(hr) && (data == nullptr || length != sizeof(CLSID))) hr = E_FAIL;
    if (FAILED(hr)) {
      error = "Component " + std::to_string(ordinal) + " of " + fileName_ + " has no class id";
      return hr;
    }
    Component component{};
    memcpy(&component.classId, data, sizeof(CLSID));
    // A missing name is no error: the component keeps an empty one and can still be created by
    // class id.
    if (SUCCEEDED(description->GetPropertyCString("ComponentName", name.Receive()))) {
      component.name = BufferText(name.Get());
    }
    components.push_back(component);
  }
  return S_OK;
}

void PluginLibrary::Unload() {
  if (!dllOpen_) return;
  // Released while the DLL is still mapped, and before its shutdown function runs; that function
  // is optional.
  library_.Release();
  if (auto shutdown = reinterpret_cast<KSOShutdownProc>(loader_.GetSymbol(kKSOShutdown))) shutdown();
  loader_.Close();
  dllOpen_ = false;
  // The rows remain in index_, so EnsureLoaded can load the plug-in again. During a failed Load
  // the state is kLoading and the caller sets kFailed.
  if (state_ == State::kLoaded) state_ = State::kIndexed;
}

HRESULT PluginLibrary::CreateComponent(REFCLSID classId, IUnknown* outer, IUnknown** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  // Loading is left to the caller: an indexed plug-in fails here until EnsureLoaded has succeeded.
  if (!library_.IsSet()) return E_FAIL;
  return library_->CreateComponent(&classId, out, outer);
}
