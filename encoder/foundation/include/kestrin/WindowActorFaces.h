#pragma once
// The faces of the window actors and of the manager clients they call.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"
#include "interfaces/WindowFace.h"

OSTREL_GUID(CLSID_CloseWindowActor, 0x1BFD2C91, 0x7417, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_WindowActor, 0x2A50CC83, 0xCF83, 0x465B, 0xA2, 0x48, 0x5B, 0x38, 0xF2, 0xCA, 0x41, 0x39);
OSTREL_GUID(CLSID_BasicWindowActor, 0xA2EC5EF9, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinCloseWindowActor, 0xA023FED1, 0x7411, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinCloseWindowActorClient, 0xD7549671, 0x7411, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);
OSTREL_GUID(IID_IKestrinBasicWindowActor, 0xA2EC5EF6, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinBasicWindowActorClient, 0xA2EC5EF5, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);

struct IKestrinCloseWindowActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CloseWindow() = 0;  // 3
};

struct IKestrinCloseWindowActorClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE WindowClosed() = 0;  // 3
};

struct IKestrinBasicWindowActor : IUnknown {
  // 3: brought into its monitor's work area first.
  virtual HRESULT STDMETHODCALLTYPE ShowWindow(BOOL show) = 0;
  virtual HRESULT STDMETHODCALLTYPE CloseWindow() = 0;  // 4
  // 5: the window's current size as its minimum.
  virtual HRESULT STDMETHODCALLTYPE FixMinimumSize() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetWindow(IWindow** window) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE SetTitle(ITextObject* text) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE GetTitle(ITextObject** text) = 0;  // 8
  // 9: whether the window shows (FALSE before a window is attached).
  virtual BOOL STDMETHODCALLTYPE IsVisible() = 0;
  // 10: whether this is the topmost visible framework window of the thread.
  virtual BOOL STDMETHODCALLTYPE IsTopmostWindow() = 0;
  // 11: the value of the window's last activation event.
  virtual long STDMETHODCALLTYPE GetActivationValue() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHideOnClose(BOOL hide) = 0;  // 12
};

struct IKestrinBasicWindowActorClient : IUnknown {
  // 3: success makes the window's close query answer "do not close".
  virtual HRESULT STDMETHODCALLTYPE CloseQuery() = 0;
  virtual HRESULT STDMETHODCALLTYPE WindowActivated(long value) = 0;     // 4
  virtual HRESULT STDMETHODCALLTYPE WindowStateChanged(long state) = 0;  // 5: 1 maximized
};

OSTREL_INTERFACE_ID(IKestrinCloseWindowActor, IID_IKestrinCloseWindowActor);
OSTREL_INTERFACE_ID(IKestrinCloseWindowActorClient, IID_IKestrinCloseWindowActorClient);
OSTREL_INTERFACE_ID(IKestrinBasicWindowActor, IID_IKestrinBasicWindowActor);
OSTREL_INTERFACE_ID(IKestrinBasicWindowActorClient, IID_IKestrinBasicWindowActorClient);
