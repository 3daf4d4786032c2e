#pragma once
// The Add Capture window's faces: the product's capture source (a source of
// chosen devices given to the selected jobs), the window manager's own face,
// the two device lists' faces, and the class ids of the manager and lists.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"

OSTREL_GUID(CLSID_AddCaptureInputWindowManager, 0xA2EC5EF7, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);
OSTREL_GUID(CLSID_AudioCaptureDeviceDropListActor, 0xA2EC5EF8, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49,
            0xDE, 0x42);
OSTREL_GUID(CLSID_VideoCaptureDeviceDropListActor, 0xA2EC5EFB, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49,
            0xDE, 0x42);
OSTREL_GUID(IID_IKestrinCaptureSource, 0xA2EC5EFA, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinAddCaptureWindow, 0xA2EC5EF2, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinAudioCaptureDeviceList, 0xA2EC5EF3, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);
OSTREL_GUID(IID_IKestrinVideoCaptureDeviceList, 0xA2EC5EF4, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);

// Answered by the product.
struct IKestrinCaptureSource : IUnknown {
  // 3: the selected jobs (a new job when none is selected) get a capture
  // input of the devices' ids; a null or empty device is not used.
  virtual HRESULT STDMETHODCALLTYPE AddCaptureSource(ITextObject* sourceName, ITextObject* videoDevice,
                                                     ITextObject* audioDevice, ITextObject* liveDuration) = 0;
};

struct IKestrinAddCaptureWindow : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowWindow() = 0;  // 3
};

// Both device lists answer this table, each under its own id.
struct IKestrinCaptureDeviceList : IUnknown {
  // 3: "None", then the SDK's devices of the list's kind; "None" selected.
  virtual HRESULT STDMETHODCALLTYPE FillDevices() = 0;
  virtual long STDMETHODCALLTYPE GetItemCount() = 0;          // 4
  virtual HRESULT STDMETHODCALLTYPE Enable(ULONG flag) = 0;   // 5
  // 6: E_FAIL while "None" is selected.
  virtual HRESULT STDMETHODCALLTYPE GetSelectedDevice(ITextObject** device) = 0;
  // 7: the item of that text, or "None" for a null or unknown text.
  virtual HRESULT STDMETHODCALLTYPE SelectDevice(ITextObject* device) = 0;
};

OSTREL_INTERFACE_ID(IKestrinCaptureSource, IID_IKestrinCaptureSource);
OSTREL_INTERFACE_ID(IKestrinAddCaptureWindow, IID_IKestrinAddCaptureWindow);
OSTREL_INTERFACE_ID(IKestrinCaptureDeviceList, IID_IKestrinAudioCaptureDeviceList);
