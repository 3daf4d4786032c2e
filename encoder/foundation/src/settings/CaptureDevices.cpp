/*
 * Turns a capture device setting into device IDs. A single digit picks the device at that index, a
 * trailing asterisk picks the devices whose ID contains the text before it, and other text is
 * passed on as it stands. The devices are listed first in each case, so a failed listing is
 * returned even for a plain name.
 */
#include <ctype.h>

#include <optional>

#include "foundation/EncodingSettings.h"
#include "jobmodel/AudienceFiles.h"
#include "settings/BagReads.h"

namespace {

// A new object of the context's class, asked for `Interface`.
template <class Interface>
HRESULT CreateFrom(IKVJobFactory* context, REFCLSID clsid, InterfacePtr<Interface>& out) {
  InterfacePtr<IUnknown> object;
  HRESULT hr = context->CreateInstance(clsid, object.Receive());
  if (FAILED(hr)) return hr;
  return out.QueryFrom(object.Get());
}

}  // namespace

// Results are appended to what devices already holds. Media 1 means audio, other values mean
// video.
HRESULT GetCaptureDevices(const char* setting, int media, IKVJobFactory* context,
                          std::vector<std::string>& devices) {
  if (!setting || !context) return E_POINTER;
  InterfacePtr<ICaptureDeviceService> service;
  InterfacePtr<ITypedPropertyBag> filter;
  HRESULT hr = CreateFrom(context, CLSID_CaptureDeviceService, service);
  if (SUCCEEDED(hr)) hr = CreateFrom(context, IID_ITypedPropertyBag, filter);
  if (FAILED(hr)) return hr;
  const bool audio = media == 1;
  filter->SetString("captureMediaType", audio ? "audioCapture" : "videoCapture");
  ULONG count = 0;
  const HRESULT listed = service->ListDevices(filter.Get(), &count);
  if (FAILED(listed)) return listed;

  const char* idName = audio ? "audioDeviceID" : "videoDeviceID";
  auto deviceId = [&](ULONG index) -> std::optional<std::string> {
    InterfacePtr<ITypedPropertyBag> device;
    if (FAILED(service->GetDevice(index, device.Receive()))) return std::nullopt;
    const char* id = TextOf(device.Get(), idName);
    return id ? std::optional<std::string>(id) : std::nullopt;
  };
  const size_t length = strlen(setting);
  // Only a lone digit is an index: 3 asks for device 3, but 12 is taken as a name. An index
  // without a readable ID adds nothing and still succeeds.
  if (length == 1 && isdigit(static_cast<unsigned char>(setting[0]))) {
    if (auto id = deviceId(static_cast<ULONG>(setting[0] - '0'))) devices.push_back(*id);
  } else if (length > 0 && setting[length - 1] == '*') {
    // Cam* matches USB Cam 2, with case respected, and a lone * matches each device with a
    // readable ID.
    const std::string part(setting, length - 1);
    for (ULONG i = 0; i < count; ++i) {
      auto id = deviceId(i);
      if (id && id->find(part) != std::string::npos) devices.push_back(*id);
    }
  } else {
    devices.emplace_back(setting);
  }
  return listed;
}
