#pragma once
// Inputs, prefilters and destinations of the encoder SDK. An input is a bag
// (its settings and media description) that is also its job's prefilter
// chain; a destination is a bag that is also its postfilter chain. Both keep
// the chain in the collection slots every SDK list shares.
//
// A capture input also answers IKVCaptureInput, and the objects it hands
// out under "captureDialogControl" answer IKVCaptureDialogControl.
#include "jobmodel/TypedPropertyBag.h"

struct IKVFilterChain : ITypedPropertyBag {
  virtual HRESULT STDMETHODCALLTYPE AppendFilter(ITypedPropertyBag* filter) = 0;            // 42
  virtual HRESULT STDMETHODCALLTYPE GetFilter(ULONG index, ITypedPropertyBag** filter) = 0;  // 43
  virtual HRESULT STDMETHODCALLTYPE RemoveFilter(ULONG index) = 0;                           // 44
  virtual HRESULT STDMETHODCALLTYPE MoveFilter(ULONG from, ULONG to) = 0;                    // 45
  virtual ULONG STDMETHODCALLTYPE GetFilterCount() = 0;                                      // 46
};

// A capture input's hold on its devices.
struct IKVCaptureInput : IUnknown {
  // 3: gives the devices back; the input sleeps ("Hibernating").
  virtual HRESULT STDMETHODCALLTYPE GiveBackDevices() = 0;
  // 4: takes the devices again; "Okay", or "initializationFailed" while
  // another live capture input holds one of them.
  virtual HRESULT STDMETHODCALLTYPE Restart() = 0;
};

// Shows one of a capture device's own dialogs (an index into the names of
// "captureDialogNames"); the argument is the caller's window value.
struct IKVCaptureDialogControl : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowDialog(LONG index, LONG_PTR argument) = 0;  // 3
};

OSTREL_GUID(CLSID_KVInput, 0x8EF8B674, 0x85AA, 0x428A, 0xBD, 0xAD, 0x12, 0x55, 0x29, 0xE7, 0x47, 0x02);
OSTREL_GUID(CLSID_KVPrefilter, 0x2717FED5, 0xB783, 0x41F9, 0xBC, 0x57, 0x79, 0xD6, 0x3E, 0xEA, 0xA1, 0xF1);
OSTREL_GUID(IID_IKVCaptureInput, 0xB14D05B7, 0x7776, 0x450F, 0x99, 0x8E, 0x6A, 0x02, 0x8A, 0xC3, 0x46, 0xFE);
OSTREL_GUID(IID_IKVCaptureDialogControl, 0x791D2D69, 0x2695, 0x4A7A, 0x98, 0xE7, 0x3A, 0x0A, 0x91, 0x87, 0xCC, 0x46);
// The chain's own id (the project's).
OSTREL_GUID(IID_IKVFilterChain, 0x6D1A3B40, 0x2C57, 0x4E0B, 0x9A, 0x61, 0x3F, 0x52, 0x08, 0xB4, 0x71, 0x50);

OSTREL_INTERFACE_ID(IKVFilterChain, IID_IKVFilterChain);
OSTREL_INTERFACE_ID(IKVCaptureInput, IID_IKVCaptureInput);
OSTREL_INTERFACE_ID(IKVCaptureDialogControl, IID_IKVCaptureDialogControl);
