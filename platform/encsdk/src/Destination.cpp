/*
 * Creates a destination from settings, then adds a copy of those settings, a filename with
 * backslashes, an output name and a status. Only the creation itself can fail the call.
 */
#include "Destination.h"

#include <algorithm>
#include <string>

#include "SdkCreation.h"
#include "foundation/PropertyBag.h"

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
    const char* actual = nullptr;
    // An output name already present is kept as given; otherwise the converted filename serves,
    // "out/a" becoming "out\a". EncodeRun::Deliver opens the file under this key.
    if (FAILED(bag->GetString("actualOutputFilename", &actual))) {
      bag->SetString("actualOutputFilename", filename.c_str());
    }
  }
  bag->SetString("Status", "Okay");
  return S_OK;
}
