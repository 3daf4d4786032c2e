#pragma once
// The test plug-in tstl3201 (staged beside the tests): its class ids and the
// face through which a test tells which row's creator made a component.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_TestAlpha, 0x5E1A0001, 0x2C3D, 0x4E5F, 0x80, 0x91, 0xA2, 0xB3, 0xC4, 0xD5, 0xE6, 0xF7);
OSTREL_GUID(CLSID_TestBeta, 0x5E1A0002, 0x2C3D, 0x4E5F, 0x80, 0x91, 0xA2, 0xB3, 0xC4, 0xD5, 0xE6, 0xF7);
OSTREL_GUID(IID_ITestVariant, 0x5E1A0100, 0x2C3D, 0x4E5F, 0x80, 0x91, 0xA2, 0xB3, 0xC4, 0xD5, 0xE6, 0xF7);

struct ITestVariant : IUnknown {
  virtual int STDMETHODCALLTYPE Variant() = 0;  // 3
};
OSTREL_INTERFACE_ID(ITestVariant, IID_ITestVariant);

// The table, in row order:
//   ordinal 0: CLSID_TestAlpha, variant 1, "ComponentName" "alpha", "Answer" 42, "Blob" {1, 2, 3}
//   ordinal 1: CLSID_TestBeta, variant 2, no properties
//   ordinal 2: CLSID_TestAlpha again, variant 3, "ComponentName" "alphaagain"
inline constexpr char kTestPluginStem[] = "tstl";
inline constexpr char kTestPluginDescription[] = "Ostrel Test Components";
inline constexpr char kTestPluginLibraryName[] = "osttest";
inline constexpr ULONG kTestPluginVersion = 7;
inline constexpr ULONG32 kTestAnswer = 42;
inline constexpr BYTE kTestBlob[] = {1, 2, 3};
