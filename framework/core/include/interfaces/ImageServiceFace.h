#pragma once
// The host's image service: images of the layout by name.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_ImageService, 0x6F57A00E, 0xC571, 0x4FAE, 0x83, 0xD8, 0x90, 0xEA, 0xCE, 0x0B, 0xF7, 0xFD);
OSTREL_GUID(IID_IImageService, 0x71B9FF1A, 0xC3CF, 0x42F3, 0xB8, 0x5B, 0x69, 0xC1, 0xF9, 0xE2, 0xF3, 0x15);

// Why a lookup found no image, beside E_FAIL for a name no layout declares:
// the name's file cannot be opened, or it is corrupt or too large.
inline constexpr HRESULT kImageFileMissing = static_cast<HRESULT>(0x80070002L);  // ERROR_FILE_NOT_FOUND
inline constexpr HRESULT kImageFileBad = static_cast<HRESULT>(0x8007000BL);      // ERROR_BAD_FORMAT

struct IImageService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }                              // 3: no operation
  // 4: the image id of the name, stable for the process; fails when unknown
  // (E_FAIL) or when its file cannot be used (the codes above).
  virtual HRESULT STDMETHODCALLTYPE Lookup(const char* name, long* imageId) = 0;
};

OSTREL_INTERFACE_ID(IImageService, IID_IImageService);
