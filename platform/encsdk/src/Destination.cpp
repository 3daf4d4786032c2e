#include "Destination.h"

#include <algorithm>
#include <string>

#include "SdkCreation.h"

HRESULT Destination::CreateFrom(ITypedPropertyBag* settings, IUnknown** out) {
  const HRESULT hr = CreateSdkObjectFrom<Destination, IKVFilterChain>(settings, out);
  if (FAILED(hr)) return hr;
  auto* bag = static_cast<IKVFilterChain*>(*out);
  const char* given = nullptr;
  if (SUCCEEDED(bag->GetString("filename", &given)) && given) {
    std::string filename(given);
    std::replace(filename.begin(), filename.end(), '/', '\\');
    bag->SetString("filename", filename.c_str());
    const char* actual = nullptr;
    if (FAILED(bag->GetString("actualOutputFilename", &actual))) {
      bag->SetString("actualOutputFilename", filename.c_str());
    }
  }
  bag->SetString("Status", "Okay");
  return S_OK;
}
