#pragma once
// The references an object has now, read by taking one and giving it back.
#include <unknwn.h>

namespace testsupport {

inline ULONG ReferencesTo(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

}  // namespace testsupport
