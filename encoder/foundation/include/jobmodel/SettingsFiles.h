#pragma once
// How the encoder SDK's objects store their settings: in a file of their own
// (audience templates, job files) and as a snapshot in a byte buffer. Equal
// settings give equal bytes, and what is written reads back equal.
#include "interfaces/Buffer.h"

struct IKestrinSettingsFile : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Save(const char* path, ULONG flags) = 0;  // 3: flags 0
  // A failed load leaves the object as it was.
  virtual HRESULT STDMETHODCALLTYPE Load(const char* path, ULONG flags) = 0;  // 4: flags 0
};

struct ISettingsSerialize : IUnknown {
  // Slot 3: replaces the object's settings by the snapshot in the buffer;
  // a snapshot that does not read leaves the object as it was.
  virtual HRESULT STDMETHODCALLTYPE Read(IKSOBuffer* buffer, ULONG flags, ULONG reserved) = 0;
  // Slot 4: writes the object's settings into the buffer.
  virtual HRESULT STDMETHODCALLTYPE Write(IKSOBuffer* buffer, ULONG flags) = 0;
};

OSTREL_GUID(IID_IKestrinSettingsFile, 0x7ACD9979, 0x3B6A, 0x11D6, 0x8A, 0x1E, 0x00, 0xD0, 0xB7, 0x10, 0x02, 0x50);
OSTREL_GUID(IID_ISettingsSerialize, 0xEF39F51D, 0x8DF1, 0x4621, 0xA5, 0xDB, 0x66, 0xFC, 0x2D, 0x64, 0xA7, 0x1E);
OSTREL_INTERFACE_ID(IKestrinSettingsFile, IID_IKestrinSettingsFile);
OSTREL_INTERFACE_ID(ISettingsSerialize, IID_ISettingsSerialize);
