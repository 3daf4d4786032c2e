#pragma once
// The property list that describes one component of a registration table:
// "ComponentCLSID" (the 16 class-id bytes) and the class's property rows.
#include <windows.h>

#include "interfaces/ObjectFactory.h"
#include "interfaces/PropertyList.h"
#include "startup/RegistrationRow.h"

// A new list holding only "ComponentCLSID"; E_FAIL when no list can be made.
HRESULT BeginComponentDescription(IKSOObjectFactory* factory, const CLSID& classId, IKSOPropertyList** out);

// Adds one property row to a description. Rows of other kinds are skipped, and
// a property whose buffer cannot be made is left out.
void AddPropertyRow(IKSOObjectFactory* factory, IKSOPropertyList* description, RowKind kind,
                    const char* name, const void* value, ULONG length);

// The description of the class row and the property rows that follow it.
template <class Creator>
HRESULT DescribeClassRow(IKSOObjectFactory* factory, const RegistrationRow<Creator>& classRow,
                         IKSOPropertyList** out) {
  const HRESULT hr = BeginComponentDescription(factory, classRow.ClassId(), out);
  if (FAILED(hr)) return hr;
  for (const auto* row = &classRow + 1; row->kind != RowKind::Class && row->kind != RowKind::End; ++row) {
    AddPropertyRow(factory, *out, row->kind, row->name, row->value, row->length);
  }
  return S_OK;
}
