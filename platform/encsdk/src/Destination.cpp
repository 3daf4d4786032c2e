#include "Destination.h"

#include <algorithm>
#include <string>

#include "SdkCreation.h"

HRESULT Destination::CreateFrom(ITypedPropertyBag* settings, IUnknown** out) {
  const HRESULT hr = CreateSdkObjectFrom<Destination, ITypedPropertyBag>(settings, out);
  if (FAILED(hr)) return hr;
  auto* bag = static_cast<ITypedPropertyBag*>(*out);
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
  bag->SetString("Status", "Ready");
  return S_OK;
}
