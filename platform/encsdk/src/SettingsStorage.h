#pragma once
// Settings of the SDK's objects as bytes, in files and in byte buffers. The
// bytes hold content only (names in order, values, nested bags, streams),
// never pointers, so equal settings give equal bytes.
#include <string>

#include "core/InterfacePtr.h"
#include "interfaces/Buffer.h"

// What the storage needs of an SDK object besides its public interfaces.
struct ISdkObject : IUnknown {
  virtual const GUID& STDMETHODCALLTYPE ClassId() = 0;  // 3
  // Takes every setting of an object of the same class, which is left with
  // the settings this object had.
  virtual HRESULT STDMETHODCALLTYPE SwapSettings(ISdkObject* other) = 0;  // 4
};
OSTREL_GUID(IID_ISdkObject, 0x6D1A3B40, 0x2C57, 0x4E0B, 0x9A, 0x61, 0x3F, 0x52, 0x08, 0xB4, 0x71, 0x40);
OSTREL_INTERFACE_ID(ISdkObject, IID_ISdkObject);

// The bytes of an object; E_FAIL when it holds a value that cannot be stored
// (an object that is neither an SDK object nor a bag).
HRESULT EncodeSettings(ISdkObject* object, std::string& bytes);
// Replaces the object's settings by those in the bytes, which must be of the
// object's class. Nothing changes when they do not read.
HRESULT DecodeSettingsInto(ISdkObject* object, const BYTE* data, size_t size);

HRESULT SaveSettingsFile(ISdkObject* object, const char* path);
HRESULT LoadSettingsFile(ISdkObject* object, const char* path);
HRESULT WriteSettingsBuffer(ISdkObject* object, IKSOBuffer* buffer);
HRESULT ReadSettingsBuffer(ISdkObject* object, IKSOBuffer* buffer);
