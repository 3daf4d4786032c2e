/*
 * Routes property calls to three separate stores, for numbers, buffers and texts, through shared
 * helpers that check the pointers before a store is touched. One name can hold a value in each
 * store at once, and each store keeps its own walk position. A walk begins with the GetFirst call
 * of a kind and goes on with GetNext of the same kind until E_FAIL.
 */
#include "BrokerPropertyList.h"

#include "Guarded.h"

namespace {

// The name is checked first because the store builds a std::string from it. Adding an entry
// allocates a node and a name, so the call runs under Guarded.
template <class Entries, class Value>
HRESULT SetEntry(Entries& entries, const char* name, const Value& value) {
  if (!name) return E_INVALIDARG;
  return Guarded([&] {
    entries.Set(name, value);
    return S_OK;
  });
}

// Refusing null here keeps null buffers out of the store. The smart pointer holds a reference of
// its own, so the caller keeps and releases its own.
HRESULT SetBufferEntry(NamedEntries<InterfacePtr<IKSOBuffer>>& entries, const char* name,
                       IKSOBuffer* value) {
  if (!value) return E_INVALIDARG;
  return SetEntry(entries, name, InterfacePtr<IKSOBuffer>(value));
}

// An absent name gives E_FAIL and leaves *out as it was.
template <class Entries, class Out>
HRESULT GetEntry(Entries& entries, const char* name, Out* out) {
  if (!name) return E_INVALIDARG;
  if (!out) return E_POINTER;
  return entries.Get(name, out);
}

template <class Entries, class Out>
HRESULT GetFirstEntry(Entries& entries, const char** name, Out* out) {
  if (!name || !out) return E_POINTER;
  return entries.GetFirst(name, out);
}

template <class Entries, class Out>
HRESULT GetNextEntry(Entries& entries, const char** name, Out* out) {
  // Checked before the cursor moves, so a call with a null pointer does not skip an entry.
  if (!name || !out) return E_POINTER;
  return entries.GetNext(name, out);
}

// Removal is idempotent: a null or absent name also counts as success.
template <class Entries>
HRESULT RemoveEntry(Entries& entries, const char* name) {
  if (name) entries.Remove(name);
  return S_OK;
}

}  // namespace

HRESULT BrokerPropertyList::SetPropertyULONG32(const char* name, ULONG32 value) {
  return SetEntry(numbers_, name, value);
}
HRESULT BrokerPropertyList::GetPropertyULONG32(const char* name, ULONG32* value) {
  return GetEntry(numbers_, name, value);
}
HRESULT BrokerPropertyList::GetFirstPropertyULONG32(const char** name, ULONG32* value) {
  return GetFirstEntry(numbers_, name, value);
}
HRESULT BrokerPropertyList::GetNextPropertyULONG32(const char** name, ULONG32* value) {
  return GetNextEntry(numbers_, name, value);
}

HRESULT BrokerPropertyList::SetPropertyBuffer(const char* name, IKSOBuffer* value) {
  return SetBufferEntry(buffers_, name, value);
}
HRESULT BrokerPropertyList::GetPropertyBuffer(const char* name, IKSOBuffer** value) {
  return GetEntry(buffers_, name, value);
}
HRESULT BrokerPropertyList::GetFirstPropertyBuffer(const char** name, IKSOBuffer** value) {
  return GetFirstEntry(buffers_, name, value);
}
HRESULT BrokerPropertyList::GetNextPropertyBuffer(const char** name, IKSOBuffer** value) {
  return GetNextEntry(buffers_, name, value);
}

HRESULT BrokerPropertyList::SetPropertyCString(const char* name, IKSOBuffer* value) {
  return SetBufferEntry(texts_, name, value);
}
HRESULT BrokerPropertyList::GetPropertyCString(const char* name, IKSOBuffer** value) {
  return GetEntry(texts_, name, value);
}
HRESULT BrokerPropertyList::GetFirstPropertyCString(const char** name, IKSOBuffer** value) {
  return GetFirstEntry(texts_, name, value);
}
HRESULT BrokerPropertyList::GetNextPropertyCString(const char** name, IKSOBuffer** value) {
  return GetNextEntry(texts_, name, value);
}

// RemoveEntry returns S_OK on every path, so dropping the first two results loses no error.
HRESULT BrokerPropertyList::RemoveProperty(const char* name) {
  RemoveEntry(numbers_, name);
  RemoveEntry(buffers_, name);
  return RemoveEntry(texts_, name);
}
HRESULT BrokerPropertyList::RemovePropertyULONG32(const char* name) {
  return RemoveEntry(numbers_, name);
}
HRESULT BrokerPropertyList::RemovePropertyBuffer(const char* name) {
  return RemoveEntry(buffers_, name);
}
HRESULT BrokerPropertyList::RemovePropertyCString(const char* name) {
  return RemoveEntry(texts_, name);
}
