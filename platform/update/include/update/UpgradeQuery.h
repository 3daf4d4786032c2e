#pragma once
// The update DLL equp3280's query object, made by its entry QMCreateInstance:
// told the server, product and version, it answers whether a newer version
// is offered. Shared by the DLL and the encoder's upgrade window manager.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IUpgradeQuery, 0x28C33609, 0x3080, 0x4BA6, 0x8F, 0x39, 0xFD, 0xCA, 0xB3, 0x80, 0x5A, 0xB6);

// Query's answer when the update server cannot be reached.
inline constexpr HRESULT kUpgradeServerUnreachable = static_cast<HRESULT>(0x8004004F);

struct IUpgradeQuery : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetServer(const char* host, const char* port, const char* path) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SetProduct(const char* product) = 0;                                 // 4
  virtual HRESULT STDMETHODCALLTYPE SetVersion(const char* version) = 0;                                 // 5
  // 6: 0 or more when a newer version is offered: `offered` (its version
  // text) and `information` (the address that describes it) then point into
  // `buffer`; kUpgradeServerUnreachable, or another failure for "no newer
  // version".
  virtual HRESULT STDMETHODCALLTYPE Query(char* buffer, ULONG size, const char** offered,
                                          const char** information) = 0;
};

OSTREL_INTERFACE_ID(IUpgradeQuery, IID_IUpgradeQuery);

// The entry: a new query object (IUnknown) with one reference.
using QMCreateInstanceProc = HRESULT(__cdecl*)(IUnknown** query);
