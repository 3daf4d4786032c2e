#pragma once
// String values of a typed property bag, copied out.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "jobmodel/TypedPropertyBag.h"

// The value under `key`; empty when the bag, the key or its value is missing.
inline std::string BagString(ITypedPropertyBag* bag, const char* key) {
  const char* value = nullptr;
  return bag && SUCCEEDED(bag->GetString(key, &value)) && value ? value : "";
}

// The bag's string values in the order its walk gives them (a list bag such
// as a capture device's dialog names); empty without a bag.
inline std::vector<std::string> BagStrings(ITypedPropertyBag* bag) {
  std::vector<std::string> values;
  InterfacePtr<ITypedPropertyEnumerator> walk;
  if (!bag || FAILED(bag->Enumerate(walk.Receive())) || !walk.IsSet()) return values;
  InterfacePtr<ITypedProperty> property;
  for (HRESULT hr = walk->First(property.Receive()); SUCCEEDED(hr) && hr != kPropertyEnumEnd;
       hr = walk->Next(property.Receive())) {
    const char* value = nullptr;
    if (SUCCEEDED(property->GetString(&value)) && value) values.push_back(value);
  }
  return values;
}
