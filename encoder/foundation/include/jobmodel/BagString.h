#pragma once
// A string value of a typed property bag, copied out.
#include <string>

#include "jobmodel/TypedPropertyBag.h"

// The value under `key`; empty when the bag, the key or its value is missing.
inline std::string BagString(ITypedPropertyBag* bag, const char* key) {
  const char* value = nullptr;
  return bag && SUCCEEDED(bag->GetString(key, &value)) && value ? value : "";
}
