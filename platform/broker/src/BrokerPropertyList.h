/*
 * Declares a COM object with two interfaces over three stores: one interface sets, reads and walks
 * the properties, the other removes them. The methods for numbers, buffers and texts run in
 * parallel, each group on its own store.
 */
#pragma once
// The broker's property list: 32-bit numbers, buffers and texts by name.
#include "NamedEntries.h"
#include "core/com/AggregatableObject.h"
#include "interfaces/PropertyList.h"

class BrokerPropertyList final
    : public MultiInterfaceObject<IKSOPropertyList, IKSOPropertyListRemoval> {
 public:
  HRESULT STDMETHODCALLTYPE SetPropertyULONG32(const char* name, ULONG32 value) override;
  HRESULT STDMETHODCALLTYPE GetPropertyULONG32(const char* name, ULONG32* value) override;
  HRESULT STDMETHODCALLTYPE GetFirstPropertyULONG32(const char** name, ULONG32* value) override;
  HRESULT STDMETHODCALLTYPE GetNextPropertyULONG32(const char** name, ULONG32* value) override;
  HRESULT STDMETHODCALLTYPE SetPropertyBuffer(const char* name, IKSOBuffer* value) override;
  HRESULT STDMETHODCALLTYPE GetPropertyBuffer(const char* name, IKSOBuffer** value) override;
  HRESULT STDMETHODCALLTYPE GetFirstPropertyBuffer(const char** name, IKSOBuffer** value) override;
  HRESULT STDMETHODCALLTYPE GetNextPropertyBuffer(const char** name, IKSOBuffer** value) override;
  HRESULT STDMETHODCALLTYPE SetPropertyCString(const char* name, IKSOBuffer* value) override;
  HRESULT STDMETHODCALLTYPE GetPropertyCString(const char* name, IKSOBuffer** value) override;
  HRESULT STDMETHODCALLTYPE GetFirstPropertyCString(const char** name, IKSOBuffer** value) override;
  HRESULT STDMETHODCALLTYPE GetNextPropertyCString(const char** name, IKSOBuffer** value) override;

  // Clears the name from all three stores, while the removals below touch one store each.
  HRESULT STDMETHODCALLTYPE RemoveProperty(const char* name) override;
  HRESULT STDMETHODCALLTYPE RemovePropertyULONG32(const char* name) override;
  HRESULT STDMETHODCALLTYPE RemovePropertyBuffer(const char* name) override;
  HRESULT STDMETHODCALLTYPE RemovePropertyCString(const char* name) override;

 private:
  using BufferEntries = NamedEntries<InterfacePtr<IKSOBuffer>>;

  // Each store has one cursor. Walking the numbers does not disturb a walk over the buffers, but
  // two walks over the numbers at once would move each other.
  NamedEntries<ULONG32> numbers_;
  BufferEntries buffers_;
  // Same type as buffers_ but kept apart: a name set as a text is not found by GetPropertyBuffer.
  BufferEntries texts_;
};
