#pragma once
// The encoder SDK's services behind the audience windows: the reader of a
// folder of audience definition files, and the capture devices.
#include "jobmodel/TypedPropertyBag.h"

struct IAudienceFileList : IUnknown {
  // Slot 3: reads the list of ".ctad" files of the folder (ending with "\").
  virtual HRESULT STDMETHODCALLTYPE SetDirectory(const char* directory) = 0;
  virtual const char* STDMETHODCALLTYPE GetDirectory() = 0;  // 4
  // Slot 5: a new audience loaded from file `index`; `second`, when given,
  // receives 0.
  virtual HRESULT STDMETHODCALLTYPE GetItem(ULONG index, IUnknown** audience, ULONG* second) = 0;
  virtual ULONG STDMETHODCALLTYPE GetCount() = 0;  // 6
};

// Devices are bags with "audioDeviceID" or "videoDeviceID".
struct ICaptureDeviceService : IUnknown {
  // Slot 3: lists the devices matching the filter's string "captureMediaType"
  // ("audioCapture" or "videoCapture") and gives their count.
  virtual HRESULT STDMETHODCALLTYPE ListDevices(ITypedPropertyBag* filter, ULONG* count) = 0;
  // Slot 4: a device of the last list.
  virtual HRESULT STDMETHODCALLTYPE GetDevice(ULONG index, ITypedPropertyBag** device) = 0;
};

OSTREL_GUID(IID_IAudienceFileList, 0x45D2135C, 0x6B46, 0x4D02, 0xB7, 0xEC, 0xE2, 0x78, 0x91, 0xBC, 0x75, 0x1A);
OSTREL_GUID(IID_ICaptureDeviceService, 0x733901C8, 0xD59E, 0x4437, 0xB9, 0x38, 0x34, 0xC2, 0x5A, 0x94, 0xC9, 0xE0);
OSTREL_INTERFACE_ID(IAudienceFileList, IID_IAudienceFileList);
OSTREL_INTERFACE_ID(ICaptureDeviceService, IID_ICaptureDeviceService);
