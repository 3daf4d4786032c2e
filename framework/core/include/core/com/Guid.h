#pragma once
// Interface and class ids. Each id is defined once, as an inline constant in
// the shared headers, so every DLL and program agrees on it without a .cpp.
#include <windows.h>
#include <unknwn.h>

#define OSTREL_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
  inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

// The maker's own ids share the tail -0901-11D1-8B06-00A024406D59.
#define OSTREL_MAKER_GUID(name, l) \
  OSTREL_GUID(name, l, 0x0901, 0x11D1, 0x8B, 0x06, 0x00, 0xA0, 0x24, 0x40, 0x6D, 0x59)

// Binds an interface type to its id, so templates can answer QueryInterface
// for a list of interface types: OSTREL_INTERFACE_ID(IFoo, IID_IFoo);
template <class Interface>
inline constexpr const GUID* kInterfaceId = nullptr;

#define OSTREL_INTERFACE_ID(Interface, iid) \
  template <>                               \
  inline constexpr const GUID* kInterfaceId<Interface> = &(iid)

template <class Interface>
constexpr const GUID& IidOf() {
  static_assert(kInterfaceId<Interface> != nullptr, "no OSTREL_INTERFACE_ID for this interface");
  return *kInterfaceId<Interface>;
}

OSTREL_INTERFACE_ID(IUnknown, IID_IUnknown);
