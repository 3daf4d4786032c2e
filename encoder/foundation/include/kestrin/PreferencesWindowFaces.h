#pragma once
// The preferences window's faces: the manager as the product holds it, the
// preference page actors and the page client a manager may answer.
#include <windows.h>

#include "core/com/Guid.h"
#include "kestrin/ManagerCallbackIds.h"

OSTREL_GUID(CLSID_PreferencesWindowManager, 0x955C2150, 0xB289, 0x463D, 0x8B, 0x08, 0xF9, 0xE5, 0xA7, 0x2D, 0x48,
            0xA5);
OSTREL_GUID(CLSID_FilePrefActor, 0xA420624C, 0xCDBB, 0x42C4, 0xAE, 0x6E, 0xCB, 0x71, 0x0F, 0x7C, 0xF3, 0x6A);
OSTREL_GUID(CLSID_GenPrefActor, 0x005D6AFA, 0xED22, 0x4EBB, 0x8E, 0xFF, 0x21, 0x46, 0x2A, 0xC5, 0xAC, 0x69);
OSTREL_GUID(CLSID_LogPrefActor, 0xCA3EA352, 0x176B, 0x4E9D, 0x9A, 0x86, 0x9E, 0xCC, 0xF3, 0x5A, 0xE0, 0x22);
OSTREL_GUID(IID_IKestrinFilePrefActor, 0xC7FBF071, 0x711E, 0x4144, 0xBF, 0x97, 0x18, 0x0D, 0x2A, 0x63, 0x71, 0x52);
OSTREL_GUID(IID_IKestrinGenPrefActor, 0x9F822091, 0x4718, 0x4EEA, 0x9F, 0x37, 0x57, 0x9D, 0x8F, 0xE1, 0x6D, 0x08);
OSTREL_GUID(IID_IKestrinLogPrefActor, 0xA259151F, 0x8E02, 0x4795, 0x9E, 0xF3, 0x7B, 0xFB, 0xA8, 0x30, 0x11, 0x7E);
OSTREL_GUID(IID_IKestrinPrefPageClient, 0x5B1D3FA3, 0x2DFD, 0x4762, 0x8B, 0x3B, 0x06, 0x36, 0x53, 0x2E, 0x66, 0x3E);

struct IKestrinPreferencesWindowManager : IUnknown {
  // 3: E_FAIL when the window's actor is not registered.
  virtual HRESULT STDMETHODCALLTYPE ShowPreferencesWindow() = 0;
};

// Each page actor's own face: the flag goes to its manager's show operation.
struct IKestrinPrefPageActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowPage(LONG show) = 0;  // 3
};

struct IKestrinFilePrefActor : IKestrinPrefPageActor {};
struct IKestrinGenPrefActor : IKestrinPrefPageActor {};
struct IKestrinLogPrefActor : IKestrinPrefPageActor {};

struct IKestrinPrefPageClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;  // 3
  // 4: the index chosen in the page's job-count list.
  virtual HRESULT STDMETHODCALLTYPE MaxJobsChosen(LONG index) = 0;
};

OSTREL_INTERFACE_ID(IKestrinPreferencesWindowManager, IID_IKestrinPreferencesWindowManager);
OSTREL_INTERFACE_ID(IKestrinFilePrefActor, IID_IKestrinFilePrefActor);
OSTREL_INTERFACE_ID(IKestrinGenPrefActor, IID_IKestrinGenPrefActor);
OSTREL_INTERFACE_ID(IKestrinLogPrefActor, IID_IKestrinLogPrefActor);
OSTREL_INTERFACE_ID(IKestrinPrefPageClient, IID_IKestrinPrefPageClient);
