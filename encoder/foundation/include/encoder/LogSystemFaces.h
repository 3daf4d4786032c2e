#pragma once
// The interfaces of the outside log system (eqlo3290.dll), reached through
// its entry KSOGetLogSystemInterface. Operations this system never calls keep
// their slots so the order matches the DLL's.
#include <unknwn.h>

#include <cstdarg>

#include "core/com/Guid.h"

OSTREL_GUID(IID_ILogSystem, 0x5f0c9a7e, 0x2b41, 0x4d8a, 0x9e, 0x63, 0x1c, 0x0b, 0x7a, 0x52, 0xd4, 0x19);
OSTREL_GUID(IID_ILogContext, 0x1AFCEEBD, 0x17B1, 0x4698, 0xA4, 0xA4, 0x1C, 0x8D, 0x84, 0x56, 0x55, 0x12);
OSTREL_GUID(IID_ILogWriter, 0xE7ADC1B7, 0x7B6E, 0x4E54, 0x98, 0x78, 0xAA, 0x81, 0x0E, 0xCC, 0x6D, 0xE6);

struct ILogSystem : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ReservedSystem3() = 0;  // 3, not called by this system
  virtual HRESULT STDMETHODCALLTYPE ReservedSystem4() = 0;  // 4, not called by this system
  // The object that answers ILogWriter, with a reference for the caller.
  virtual HRESULT STDMETHODCALLTYPE GetWriterSource(IUnknown** source) = 0;  // 5
};

struct ILogContext : IUnknown {
  // 3: the name shown for a thread's lines from now on.
  virtual HRESULT STDMETHODCALLTYPE NameThread(DWORD threadId, const char* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReservedContext4() = 0;  // 4-5, not called by this system
  virtual HRESULT STDMETHODCALLTYPE ReservedContext5() = 0;
  virtual HRESULT STDMETHODCALLTYPE RegisterThread(DWORD parentThreadId, DWORD threadId) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE UnregisterThread(DWORD threadId) = 0;                      // 7
  // The location of the message the calling thread writes next.
  virtual HRESULT STDMETHODCALLTYPE SetLocation(const char* file, int line) = 0;  // 8
};

struct ILogWriter : IUnknown {
  // The `arguments` list crosses the DLL boundary: both sides are built by
  // the same compiler.
  virtual HRESULT STDMETHODCALLTYPE WriteMessage(const char* source, unsigned long logClass, int area,
                                                 int messageNumber, const char* format,
                                                 va_list arguments) = 0;  // 3
};

OSTREL_INTERFACE_ID(ILogSystem, IID_ILogSystem);
OSTREL_INTERFACE_ID(ILogContext, IID_ILogContext);
OSTREL_INTERFACE_ID(ILogWriter, IID_ILogWriter);
