#pragma once
// The log viewer's faces: the log window manager as the product holds it,
// the message sink it forwards to the message grid actor, the grid actors'
// own faces and the view menu's actor and host. Texts are NUL-terminated;
// a log time is 32-bit seconds since 1970 on every platform.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"
#include "kestrin/ManagerCallbackIds.h"

OSTREL_GUID(CLSID_LogWindowManager, 0xA81CFC62, 0x73EA, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_ViewMenuActor, 0xC08CA831, 0x7281, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_LogMessageGridActor, 0xA81CFC64, 0x73EA, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_LogFuncAreaFilterGridActor, 0x7E9220EF, 0x9062, 0x48AC, 0xB6, 0xC6, 0x1F, 0x34, 0xE9, 0xBD, 0x72,
            0x78);

OSTREL_GUID(IID_IKestrinLogMessageSink, 0x7E8163B1, 0x7337, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinLogMessageGrid, 0xA81CFC61, 0x73EA, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinFuncAreaFilter, 0xAAE09B7B, 0x79BE, 0x4A4D, 0xBE, 0x7A, 0x91, 0x54, 0xF7, 0x7B, 0x0E, 0x09);
OSTREL_GUID(IID_IKestrinViewMenuActor, 0x7050DE81, 0x727A, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinViewMenuHost, 0xC0F42C71, 0x727E, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);

struct IKestrinLogWindowManager : IUnknown {
  // 3: opens the viewer (window type 6) first when it is not there.
  virtual HRESULT STDMETHODCALLTYPE ShowLogViewer(BOOL show) = 0;
  virtual BOOL STDMETHODCALLTYPE IsLogViewerVisible() = 0;  // 4
  // 5: whether the viewer is the thread's topmost visible window.
  virtual BOOL STDMETHODCALLTYPE IsLogViewerTopmost() = 0;
};

struct IKestrinLogMessageSink : IUnknown {
  // 3: a message for the message grid (the last two in the grid's order
  // swapped); E_FAIL without one.
  virtual HRESULT STDMETHODCALLTYPE AddMessage(ULONG level, const char* area, LONG time, const char* text,
                                               const char* job) = 0;
};

struct IKestrinLogMessageGrid : IUnknown {
  // 3: a row of the level's icon, the job, area, text and time.
  virtual HRESULT STDMETHODCALLTYPE AddMessage(ULONG level, const char* area, LONG time, const char* job,
                                               const char* text) = 0;
  // 4: the rows with a level icon, one line each; E_FAIL when the file
  // cannot be written.
  virtual HRESULT STDMETHODCALLTYPE SaveToFile(const char* path) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;  // 5: E_NOTIMPL
};

// The functional-area filter grid: a row with a check box per area the log
// system lists. The selection text is "source:code" pairs joined by ",".
struct IKestrinFuncAreaFilter : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSelectionText(ITextObject** text) = 0;  // 3
  // 4: E_FAIL when no row has that source and code.
  virtual HRESULT STDMETHODCALLTYPE SetChecked(BOOL checked, const char* source, ULONG code) = 0;
  virtual HRESULT STDMETHODCALLTYPE Enable(BOOL enable) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE UncheckAll() = 0;         // 6
};

struct IKestrinViewMenuActor : IUnknown {
  // 3: E_FAIL when no "Log Option" item is attached.
  virtual HRESULT STDMETHODCALLTYPE EnableLogOption(ULONG flag) = 0;
};

// Answered under the "Main" manager: told before the view menu opens the
// log viewer.
struct IKestrinViewMenuHost : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE LogOptionChosen() = 0;  // 3
};

OSTREL_INTERFACE_ID(IKestrinLogWindowManager, IID_IKestrinLogWindowManager);
OSTREL_INTERFACE_ID(IKestrinLogMessageSink, IID_IKestrinLogMessageSink);
OSTREL_INTERFACE_ID(IKestrinLogMessageGrid, IID_IKestrinLogMessageGrid);
OSTREL_INTERFACE_ID(IKestrinFuncAreaFilter, IID_IKestrinFuncAreaFilter);
OSTREL_INTERFACE_ID(IKestrinViewMenuActor, IID_IKestrinViewMenuActor);
OSTREL_INTERFACE_ID(IKestrinViewMenuHost, IID_IKestrinViewMenuHost);
