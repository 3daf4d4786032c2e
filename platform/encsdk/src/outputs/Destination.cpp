/*
 * Makes destinations from a bag and keeps two file names in step. CreateFrom copies the settings
 * in, adds a separate copy of them, rewrites the filename with backslashes and sets the status.
 * The rewrite passes through the SetString override, which may carry the new name over to
 * actualOutputFilename.
 */
#include "outputs/Destination.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/PropertyBag.h"
#include "jobs/SdkCreation.h"

HRESULT Destination::CreateFrom(ITypedPropertyBag* settings, IUnknown** out) {
  const HRESULT hr = CreateSdkObjectFrom<Destination, IKVFilterChain>(settings, out);
  if (FAILED(hr)) return hr;
  auto* bag = static_cast<IKVFilterChain*>(*out);
  // The settings it was made from stay apart from what it adds to them.
  InterfacePtr<ITypedPropertyBag> kept;
  if (settings && SUCCEEDED(PropertyBag::Create(kept.Receive())) &&
      SUCCEEDED(CopySettingsInto(kept.Get(), settings))) {
    bag->SetBag("userSpecifiedPropBag", kept.Get());
  }
  const char* given = nullptr;
  if (SUCCEEDED(bag->GetString("filename", &given)) && given) {
    std::string filename(given);
    std::replace(filename.begin(), filename.end(), '/', '\\');
    bag->SetString("filename", filename.c_str());
  }
  bag->SetString("Status", "Okay");
  return S_OK;
}

HRESULT Destination::SetString(const char* name, const char* value) {
  if (!name || std::strcmp(name, "filename") != 0) return FilterChainObject::SetString(name, value);
  const char* actual = nullptr;
  const char* old = nullptr;
  // Decided before the new value is stored, as the old filename is needed. With both names at
  // a.kv, a new b.kv changes both; with the actual name at c.kv, only filename changes.
  const bool follows = FAILED(GetString("actualOutputFilename", &actual)) ||
                       (SUCCEEDED(GetString("filename", &old)) && old && actual && std::strcmp(old, actual) == 0);
  const HRESULT hr = FilterChainObject::SetString(name, value);
  if (SUCCEEDED(hr) && follows) FilterChainObject::SetString("actualOutputFilename", value);
  return hr;
}
