#pragma once
// What the host reaches in every plug-in DLL: the three exported entry points
// and the interfaces of the component library object they hand out.
#include <windows.h>

#include "core/com/Guid.h"

struct IKSOBuffer;
struct IKSOPropertyList;

// Two of the exported entry points, plain C functions exported undecorated by
// name; the third, SetDLLAccessPath, is SetDLLAccessPathProc of core/DllAccessPath.h.
// KSOCreateInstance hands out the DLL's library object (IKSOPlugin,
// IComponentLibrary, IComponentLibraryInfo) with a reference for the caller;
// KSOShutdown drops the DLL's own reference to it.
using KSOCreateInstanceProc = HRESULT(__cdecl*)(IUnknown** out);
using KSOShutdownProc = HRESULT(__cdecl*)();
inline constexpr char kKSOCreateInstance[] = "KSOCreateInstance";
inline constexpr char kKSOShutdown[] = "KSOShutdown";
inline constexpr char kSetDLLAccessPath[] = "SetDLLAccessPath";

// The namespace URI of the framework's libraries (IComponentLibraryInfo
// GetNamespace): layout files name an element type "<namespace>:<ComponentName>".
inline constexpr char kOstrelNamespace[] = "http://ns.zelvik.example/ui/ostrel.v1";

OSTREL_MAKER_GUID(IID_IKSOPlugin, 0x00000C00);
OSTREL_GUID(IID_IComponentLibrary, 0xF8A31571, 0x22AC, 0x11D4, 0x95, 0x03, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
OSTREL_GUID(IID_IComponentLibraryInfo, 0xF09E8891, 0x8E2D, 0x11D4, 0x82, 0xDB, 0x00, 0xD0, 0xB7, 0x4C, 0x2D, 0x25);

// The plug-in face of a DLL's library object.
struct IKSOPlugin : public IUnknown {
  // Static texts of the DLL; they live as long as the DLL is loaded.
  virtual HRESULT STDMETHODCALLTYPE GetPluginInfo(BOOL* loadMultiple, const char** description,
                                                  const char** notice, const char** moreInfo,
                                                  ULONG* version) = 0;
  // Hands the library the host context; the library keeps its object factory.
  virtual HRESULT STDMETHODCALLTYPE InitPlugin(IUnknown* context) = 0;
};

// The components a DLL offers: counted, described by ordinal, created by class id.
struct IComponentLibrary : public IUnknown {
  virtual int STDMETHODCALLTYPE GetComponentCount() = 0;
  virtual const char* STDMETHODCALLTYPE GetLibraryName() = 0;
  // A property list with "ComponentCLSID" (16 bytes) and the class's own properties,
  // usually "ComponentName" (its XML element name).
  virtual HRESULT STDMETHODCALLTYPE DescribeComponent(int ordinal, IKSOPropertyList** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateComponent(const CLSID* classId, IUnknown** out,
                                                    IUnknown* outer) = 0;
};

// The XML namespace under which layouts name the library's components.
struct IComponentLibraryInfo : public IUnknown {
  // A new buffer holding the namespace URI and its terminating NUL.
  virtual HRESULT STDMETHODCALLTYPE GetNamespace(IKSOBuffer** out) = 0;
};

OSTREL_INTERFACE_ID(IKSOPlugin, IID_IKSOPlugin);
OSTREL_INTERFACE_ID(IComponentLibrary, IID_IComponentLibrary);
OSTREL_INTERFACE_ID(IComponentLibraryInfo, IID_IComponentLibraryInfo);
