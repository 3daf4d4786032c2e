#pragma once
// The product's check of an output file against the selected job's file
// destinations; the output file dialog asks it before it accepts a name.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IKestrinDestinationLookup, 0x0F78FF56, 0x13BB, 0x4F34, 0x84, 0x5A, 0x70, 0xAF, 0x7A, 0xDC, 0x86, 0x2D);

struct IKestrinDestinationLookup : IUnknown {
  // 3: a failure when the selected job already has a file destination with
  // this folder and file name, S_OK otherwise.
  virtual HRESULT STDMETHODCALLTYPE CheckFileName(const char* path) = 0;
};

OSTREL_INTERFACE_ID(IKestrinDestinationLookup, IID_IKestrinDestinationLookup);
