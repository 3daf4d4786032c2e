#pragma once
// An object's face `Interface`, held, or an empty holder when it does not
// answer it (or is null).
#include "core/com/InterfacePtr.h"

template <class Interface>
InterfacePtr<Interface> FaceOf(IUnknown* object) {
  InterfacePtr<Interface> face;
  if (object) face.QueryFrom(object);
  return face;
}

// The identity of an object, its IUnknown, not held: two faces of one object
// give the same pointer. Null for null.
inline IUnknown* IdentityOf(IUnknown* object) { return FaceOf<IUnknown>(object).Get(); }
