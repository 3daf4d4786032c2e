/*
 * Builds the property list that describes a component class. BeginComponentDescription creates the
 * list with the class id as its first row, and AddPropertyRow puts in that row and further ones.
 */
#include "startup/ComponentDescription.h"

#include "core/com/InterfacePtr.h"
#include "startup/FactoryObjects.h"

namespace {
constexpr char kClassIdProperty[] = "ComponentCLSID";
}

HRESULT BeginComponentDescription(IKSOObjectFactory* factory, const CLSID& classId, IKSOPropertyList** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  InterfacePtr<IKSOPropertyList> description;
  if (FAILED(CreatePropertyList(factory, description.Receive()))) return E_FAIL;
  // The result of this row is not reported back: a row whose buffer cannot be made is left out and
  // the description still succeeds.
  AddPropertyRow(factory, description.Get(), RowKind::Binary, kClassIdProperty, &classId, sizeof(CLSID));
  description.AddRefTo(out);
  return S_OK;
}

// The kind decides how value is read: a ULONG32 for Integer, NUL-terminated text for String,
// length bytes for Binary. Length counts only for Binary.
void AddPropertyRow(IKSOObjectFactory* factory, IKSOPropertyList* description, RowKind kind,
                    const char* name, const void* value, ULONG length) {
  InterfacePtr<IKSOBuffer> buffer;
  switch (kind) {
    case RowKind::Integer:
      description->SetPropertyULONG32(name, *static_cast<const ULONG32*>(value));
      break;
    case RowKind::String:
      if (SUCCEEDED(CreateTextBuffer(factory, static_cast<const char*>(value), buffer.Receive()))) {
        description->SetPropertyCString(name, buffer.Get());
      }
      break;
    case RowKind::Binary:
      if (SUCCEEDED(CreateFilledBuffer(factory, value, length, buffer.Receive()))) {
        description->SetPropertyBuffer(name, buffer.Get());
      }
      break;
    default:
      break;
  }
}
