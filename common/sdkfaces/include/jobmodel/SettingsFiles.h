#pragma once
// How the encoder SDK's objects store their settings: in a file of their own
// (audience templates, job files) and as a snapshot in a byte buffer. Equal
// settings give equal bytes, and what is written reads back equal.
#include "interfaces/Buffer.h"
#include "jobmodel/TypedPropertyBag.h"

// Shown each prefilter and postfilter a job file is about to hold, while it
// is saved: *keep = 0 leaves the filter out of the file.
struct IFilterSaveVisitor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Visit(ITypedPropertyBag* filter, LONG* keep) = 0;  // 3
};

struct IKestrinSettingsFile : IUnknown {
  // 3: `visitor` (an IFilterSaveVisitor, or null for every filter) is asked
  // about each filter of a job's chains.
  virtual HRESULT STDMETHODCALLTYPE Save(const char* path, IUnknown* visitor) = 0;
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
OSTREL_GUID(IID_IFilterSaveVisitor, 0x3C61A8E2, 0x5B0D, 0x4F7A, 0x8E, 0x24, 0x91, 0x6D, 0x0B, 0x37, 0xC5, 0x18);
OSTREL_INTERFACE_ID(IKestrinSettingsFile, IID_IKestrinSettingsFile);
OSTREL_INTERFACE_ID(IFilterSaveVisitor, IID_IFilterSaveVisitor);
OSTREL_INTERFACE_ID(ISettingsSerialize, IID_ISettingsSerialize);
