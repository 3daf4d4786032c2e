/*
 * Lists the devices of one media type from a fixed table and then hands them out by index.
 * ListDevices has to succeed first, since GetDevice reads the list it stored.
 */
#include "inputs/CaptureDeviceService.h"

#include <cstring>

#include "foundation/PropertyBag.h"

namespace {

struct DeviceRow {
  const char* mediaType;
  const char* idName;
  const char* id;
};

// The ids have to match the device names Input.cpp accepts, or an input made from a listed device
// ends in "Error".
const DeviceRow kDevices[] = {
    {"audioCapture", "audioDeviceID", "Stand-in Microphone"},
    {"audioCapture", "audioDeviceID", "Stand-in Mixer Line"},
    {"videoCapture", "videoDeviceID", "Stand-in Camera"},
    {"videoCapture", "videoDeviceID", "Stand-in Capture Box"},
};

}  // namespace

HRESULT CaptureDeviceService::ListDevices(ITypedPropertyBag* filter, ULONG* count) {
  if (!filter || !count) return E_POINTER;
  const char* mediaType = nullptr;
  if (FAILED(filter->GetString("captureMediaType", &mediaType))) return E_INVALIDARG;
  std::vector<InterfacePtr<ITypedPropertyBag>> listed;
  for (const DeviceRow& row : kDevices) {
    if (std::strcmp(row.mediaType, mediaType) != 0) continue;
    InterfacePtr<ITypedPropertyBag> device;
    HRESULT hr = PropertyBag::Create(device.Receive());
    if (FAILED(hr)) return hr;
    device->SetString(row.idName, row.id);
    device->SetString("captureMediaType", row.mediaType);
    listed.push_back(std::move(device));
  }
  if (listed.empty()) return E_INVALIDARG;
  // Replaced only once complete, so a failed call leaves the earlier list and its indexes valid.
  listed_ = std::move(listed);
  *count = static_cast<ULONG>(listed_.size());
  return S_OK;
}

HRESULT CaptureDeviceService::GetDevice(ULONG index, ITypedPropertyBag** device) {
  if (!device) return E_POINTER;
  *device = nullptr;
  // Indexes count within the last listing, not within the table.
  if (index >= listed_.size()) return E_INVALIDARG;
  return listed_[index].CopyTo(device);
}
