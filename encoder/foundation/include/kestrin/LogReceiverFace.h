#pragma once
// The log receiver service (CLSID_LogReceiver): the product hands it its
// window opener at start-up and stops it at shutdown; the log window switches
// its levels and areas, clears it, sizes its store and saves what it shows.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "kestrin/WindowOpenerFace.h"

OSTREL_GUID(CLSID_LogReceiver, 0xDA0131BB, 0x3EA6, 0x43F1, 0x8C, 0xC8, 0xB3, 0x9B, 0x91, 0x80, 0xC1, 0x52);
OSTREL_GUID(IID_IKestrinLogReceiver, 0xC5E486B1, 0x7332, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);

struct IKestrinLogReceiver : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowDiagnostic(BOOL show) = 0;     // 3
  virtual HRESULT STDMETHODCALLTYPE ShowInformational(BOOL show) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE ShowWarning(BOOL show) = 0;        // 5
  virtual HRESULT STDMETHODCALLTYPE ShowError(BOOL show) = 0;          // 6
  // 7: "all", or "source:code" pairs separated by ","; an empty text shows none.
  virtual HRESULT STDMETHODCALLTYPE SetFunctionalAreaFilter(const char* filter) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;  // 8: E_NOTIMPL
  // 9: binds the log system and reads the preferences; E_FAIL without the
  // log system (the receiver then works on an empty store).
  virtual HRESULT STDMETHODCALLTYPE Initialize(IKestrinWindowOpener* windowOpener) = 0;
  // 10: no messages arrive after it; named apart from the component's own
  // Shutdown, which ends its life.
  virtual HRESULT STDMETHODCALLTYPE StopReceiving() = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveToFile(const char* path) = 0;  // 11
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                       // 12
  // 13: clamped to 1..100,000.
  virtual HRESULT STDMETHODCALLTYPE SetCacheSize(long count) = 0;
  // 14: GUI thread: hands the rows that arrived to the grid.
  virtual HRESULT STDMETHODCALLTYPE FlushPending() = 0;
};
OSTREL_INTERFACE_ID(IKestrinLogReceiver, IID_IKestrinLogReceiver);
