#pragma once
// Faces the main window manager answers for the actors of other windows
// and menus, and the class ids of the main window's own components.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "jobmodel/JobFactoryFace.h"
#include "kestrin/AudioMeterFaces.h"
#include "kestrin/EqLockableLayout.h"
#include "kestrin/LogWindowFaces.h"
#include "kestrin/SpinnerActorFaces.h"

OSTREL_GUID(CLSID_MainWindowManager, 0xE5E7C246, 0x5A9B, 0x11D5, 0x93, 0x5E, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_ProductActor, 0xE5E7C244, 0x5A9B, 0x11D5, 0x93, 0x5E, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_KestFileMenuActor, 0xB7EBFFA1, 0x9E3D, 0x11D5, 0x93, 0x74, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_SpinnerActor, 0xD289E8AD, 0x49F5, 0x4F62, 0x83, 0x3E, 0x70, 0x5F, 0xD2, 0xFA, 0xCE, 0x58);

OSTREL_GUID(IID_IKestrinFileMenuActor, 0xCB7C6093, 0x9CCE, 0x11D5, 0x93, 0x74, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinFileMenuClient, 0xCB7C6096, 0x9CCE, 0x11D5, 0x93, 0x74, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinCaptureDeviceClient, 0x51F68050, 0xB8D3, 0x4242, 0xB4, 0xEA, 0x63, 0xDF, 0xC5, 0xE6, 0x2A,
            0xE0);

// The File menu's six commands, in the menu's order.
struct IKestrinFileMenuClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE NewJob() = 0;                                  // 3
  virtual HRESULT STDMETHODCALLTYPE OpenJob() = 0;                                 // 4
  virtual HRESULT STDMETHODCALLTYPE CloseJob() = 0;                                // 5
  virtual HRESULT STDMETHODCALLTYPE SaveJob() = 0;                                 // 6
  virtual HRESULT STDMETHODCALLTYPE SetJobSaveFileName(const char* path) = 0;      // 7
  virtual HRESULT STDMETHODCALLTYPE CloseMainWindow() = 0;                         // 8
};

// The capture device lists reach the product's job factory through "Main".
struct IKestrinCaptureDeviceClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) = 0;  // 3
};

OSTREL_INTERFACE_ID(IKestrinFileMenuClient, IID_IKestrinFileMenuClient);
OSTREL_INTERFACE_ID(IKestrinCaptureDeviceClient, IID_IKestrinCaptureDeviceClient);

// The main window's lockable layout moved its panes.
struct IKestrinLockableLayoutClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE LayoutChanged() = 0;  // 3
};
OSTREL_INTERFACE_ID(IKestrinLockableLayoutClient, IID_IKestrinLockableLayoutClient);
