#pragma once
// The embedded browser (quillpane.dll, loaded by its plain name): its export
// CreateBrowserInstance(out) gives an object answering IBrowserInstance, and
// the browser reports to the IBrowserEventSink it is handed.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IBrowserInstance, 0x2683E051, 0x7B4B, 0x11D3, 0x88, 0x26, 0x00, 0xC0, 0xF0, 0x31, 0x93, 0x8B);
OSTREL_GUID(IID_IBrowserEventSink, 0x2683E052, 0x7B4B, 0x11D3, 0x88, 0x26, 0x00, 0xC0, 0xF0, 0x31, 0x93, 0x8B);

struct IBrowserEventSink;

// The browser's page lives in a child window of the parent it is given.
struct IBrowserInstance : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetParentWindow(HWND parent) = 0;               // 3
  virtual HRESULT STDMETHODCALLTYPE SetEventSink(IBrowserEventSink* sink) = 0;      // 4
  virtual HRESULT STDMETHODCALLTYPE ShowWithSize(long width, long height) = 0;      // 5
  virtual HRESULT STDMETHODCALLTYPE Resize(long width, long height) = 0;            // 6
  virtual HRESULT STDMETHODCALLTYPE Hide() = 0;                                     // 7
  // 8: asks the sink first; its E_ABORT cancels (and is returned).
  virtual HRESULT STDMETHODCALLTYPE Navigate(const char* url) = 0;
  virtual HRESULT STDMETHODCALLTYPE Refresh(long level) = 0;                        // 9
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;                                     // 10
};

struct IBrowserEventSink : IUnknown {
  // 3: E_ABORT cancels the navigation.
  virtual HRESULT STDMETHODCALLTYPE BeforeNavigate(const char* url) = 0;
  virtual HRESULT STDMETHODCALLTYPE NavigateComplete() = 0;                   // 4
  virtual HRESULT STDMETHODCALLTYPE TitleChanged(const char* title) = 0;      // 5
  virtual HRESULT STDMETHODCALLTYPE StatusTextChanged(const char* text) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE ProgressChanged(long percent) = 0;        // 7
};

// The export's signature (cdecl: its name is undecorated in both builds).
using CreateBrowserInstanceFunction = HRESULT(__cdecl*)(IUnknown** instance);

OSTREL_INTERFACE_ID(IBrowserInstance, IID_IBrowserInstance);
OSTREL_INTERFACE_ID(IBrowserEventSink, IID_IBrowserEventSink);
