#pragma once
// The control a capture input hands out under "captureDialogControl" of its
// "videoCaptureDialogs" and "audioCaptureDialogs" bags: it shows one of the
// device's own dialogs, by its index in "captureDialogNames" (a bag whose
// walk gives the names in order and ends in kPropertyEnumEnd). The argument
// is the caller's window value.
#include "jobmodel/TypedPropertyBag.h"

struct IKVCaptureDialogControl : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowDialog(LONG index, LONG_PTR argument) = 0;  // 3
};

OSTREL_GUID(IID_IKVCaptureDialogControl, 0x791D2D69, 0x2695, 0x4A7A, 0x98, 0xE7, 0x3A, 0x0A, 0x91, 0x87, 0xCC, 0x46);
OSTREL_INTERFACE_ID(IKVCaptureDialogControl, IID_IKVCaptureDialogControl);
