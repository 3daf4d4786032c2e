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
OSTREL_GUID(IID_IKSOLogObserver, 0xEA6ABCF4, 0x66EB, 0x11D4, 0x93, 0x1A, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKSOLogObserverRegistry, 0x3C2A61D5, 0x8E47, 0x4F0B, 0xA1, 0x5D, 0x62, 0x9E, 0x0C, 0x44, 0x7B, 0x18);
OSTREL_GUID(IID_IKSOFunctionalAreas, 0x7D45E2A9, 0x0B3C, 0x4E61, 0x9F, 0x27, 0xC8, 0x13, 0x5A, 0x6E, 0x90, 0x4B);

struct IKSOLogObserverRegistry;
struct IKSOFunctionalAreas;

struct ILogSystem : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ReservedSystem3() = 0;  // 3, not called by this system
  virtual HRESULT STDMETHODCALLTYPE ReservedSystem4() = 0;  // 4, not called by this system
  // The object that answers ILogWriter, with a reference for the caller.
  virtual HRESULT STDMETHODCALLTYPE GetWriterSource(IUnknown** source) = 0;  // 5
  // 6: where observers register to hear every message.
  virtual HRESULT STDMETHODCALLTYPE GetObserverRegistry(IKSOLogObserverRegistry** registry) = 0;
  // 7: the functional areas the system logs under, named in `language`.
  virtual HRESULT STDMETHODCALLTYPE GetFunctionalAreas(IKSOFunctionalAreas** areas, const char* language) = 0;
};

// Called for each message from a delivery thread of the log system, in the
// order each submitting thread wrote them. Texts are never null; `time` is
// 32-bit seconds since 1970 (UTC).
struct IKSOLogObserver : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;  // 3: answers 0
  virtual HRESULT STDMETHODCALLTYPE OnLogMessage(const char* source, unsigned long level, long areaCode,
                                                 const char* areaName, long time, long reserved,
                                                 const char* text, const char* job) = 0;  // 4
};

struct IKSOLogObserverRegistry : IUnknown {
  // 3: the observer is queried for IKSOLogObserver and held until unregistered.
  virtual HRESULT STDMETHODCALLTYPE Register(IUnknown* observer, long reserved1, long reserved2, long enable) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReservedRegistry4() = 0;                          // 4
  virtual HRESULT STDMETHODCALLTYPE Unregister(IUnknown* observer, long reserved) = 0;  // 5
};

// The areas one by one: First restarts, Next fails after the last. The texts
// live as long as the enumerator.
struct IKSOFunctionalAreas : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE First(const char** source, unsigned long* code, const char** name) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Next(const char** source, unsigned long* code, const char** name) = 0;   // 4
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
OSTREL_INTERFACE_ID(IKSOLogObserver, IID_IKSOLogObserver);
OSTREL_INTERFACE_ID(IKSOLogObserverRegistry, IID_IKSOLogObserverRegistry);
OSTREL_INTERFACE_ID(IKSOFunctionalAreas, IID_IKSOFunctionalAreas);
