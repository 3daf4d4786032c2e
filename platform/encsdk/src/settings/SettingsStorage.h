#pragma once
// Settings of the SDK's objects as an XML document, in files (job files,
// audience and server templates) and in byte buffers (snapshots). The
// document holds content only (names in order, values, nested bags,
// streams), never pointers, so equal settings give equal bytes.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "interfaces/Buffer.h"
#include "jobmodel/TypedPropertyBag.h"

// Objects an SDK object holds beside its bag (a job's input, a profile's
// destinations), one list per kind in a fixed order; a single reference is a
// list of at most one. The entries of a filter chain are shown to a save's
// visitor, which may leave them out.
struct HeldList {
  std::vector<InterfacePtr<IUnknown>> items;
  bool filters = false;
};

// A single reference (or none) as a held list.
inline HeldList HeldOne(IUnknown* item) {
  HeldList list;
  if (item) list.items.emplace_back(item);
  return list;
}

// The reference a held list of at most one stores, asked for `Face`; false
// when the list holds more or another kind.
template <class Face>
bool TakeOne(const HeldList& list, InterfacePtr<Face>& target) {
  if (list.items.size() > 1) return false;
  InterfacePtr<Face> taken;
  if (!list.items.empty() && (FAILED(taken.QueryFrom(list.items[0].Get())) || !taken.IsSet())) return false;
  target = std::move(taken);
  return true;
}

// What the storage needs of an SDK object besides its public interfaces.
struct ISdkObject : IUnknown {
  virtual const GUID& STDMETHODCALLTYPE ClassId() = 0;  // 3
  // Takes every setting of an object of the same class, which is left with
  // the settings this object had.
  virtual HRESULT STDMETHODCALLTYPE SwapSettings(ISdkObject* other) = 0;  // 4
  // 5: the held lists, as many as the class always has (none for most).
  virtual HRESULT STDMETHODCALLTYPE GetHeld(std::vector<HeldList>* lists) = 0;
  // 6: a blank object of the class takes the lists read back; E_FAIL when
  // one holds an object of the wrong kind.
  virtual HRESULT STDMETHODCALLTYPE PutHeld(std::vector<HeldList>* lists) = 0;
  // 7: its stored settings were read back: what it derives from the world
  // (whether its file exists) is derived again.
  virtual HRESULT STDMETHODCALLTYPE Loaded() = 0;
  // 8: the bag whose settings are stored: the object's own, or what it was
  // made from when it derives the rest.
  virtual HRESULT STDMETHODCALLTYPE GetStoredBag(ITypedPropertyBag** bag) = 0;
};
OSTREL_GUID(IID_ISdkObject, 0x6D1A3B40, 0x2C57, 0x4E0B, 0x9A, 0x61, 0x3F, 0x52, 0x08, 0xB4, 0x71, 0x40);
OSTREL_INTERFACE_ID(ISdkObject, IID_ISdkObject);

// The bytes of an object; E_FAIL when it holds a value that cannot be stored
// (an object that is neither an SDK object nor a bag). `visitor` (or null)
// is asked about each filter of the held chains.
HRESULT EncodeSettings(ISdkObject* object, std::string& bytes, IUnknown* visitor = nullptr);
// Replaces the object's settings by those in the bytes, which must be of the
// object's class. Nothing changes when they do not read.
HRESULT DecodeSettingsInto(ISdkObject* object, const BYTE* data, size_t size);

HRESULT SaveSettingsFile(ISdkObject* object, const char* path, IUnknown* visitor);
HRESULT LoadSettingsFile(ISdkObject* object, const char* path);
HRESULT WriteSettingsBuffer(ISdkObject* object, IKSOBuffer* buffer);
HRESULT ReadSettingsBuffer(ISdkObject* object, IKSOBuffer* buffer);
