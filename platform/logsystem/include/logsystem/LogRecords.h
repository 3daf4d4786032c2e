#pragma once
// The log-system stand-in's store, read back by tests through its export
// GetLogRecords (which, unlike KSOGetLogSystemInterface, binds nothing).
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_ILogRecords, 0xa92868bf, 0x5174, 0x493c, 0xba, 0xd5, 0x35, 0xaa, 0xaa, 0x40, 0x40, 0x1f);

// One stored message; texts longer than their field are cut (a message's
// text ends with " [cut]" then).
struct LogRecordView {
  DWORD thread;
  DWORD parentThread;  // as registered, 0 when the thread was not
  unsigned long logClass;
  int area;
  int messageNumber;
  int line;
  char file[260];
  char source[64];
  char text[1024];
  char threadName[64];  // the thread's name when the message came, empty when unnamed
};

struct ILogRecords : IUnknown {
  virtual ULONG STDMETHODCALLTYPE GetCapacity() = 0;
  // Messages kept now, and every message received since the last Clear.
  virtual ULONG STDMETHODCALLTYPE GetCount() = 0;
  virtual ULONG STDMETHODCALLTYPE GetReceived() = 0;
  // Index 0 is the oldest kept message.
  virtual HRESULT STDMETHODCALLTYPE GetRecord(ULONG index, LogRecordView* record) = 0;
  virtual void STDMETHODCALLTYPE Clear() = 0;
  // How often KSOGetLogSystemInterface handed out the log system.
  virtual ULONG STDMETHODCALLTYPE GetEntryCalls() = 0;
  // The file every message is written to, one line each.
  virtual HRESULT STDMETHODCALLTYPE GetLogFilePath(char* path, ULONG size) = 0;
};

OSTREL_INTERFACE_ID(ILogRecords, IID_ILogRecords);

using GetLogRecordsProc = HRESULT(__cdecl*)(ILogRecords** records);
// Hands a message to the observers as the log system would, every field given.
using InjectLogMessageProc = HRESULT(__cdecl*)(const char* source, unsigned long level, long area,
                                               const char* areaName, long time, const char* text, const char* job);
// S_OK once every message submitted so far reached the observers; E_FAIL
// when the milliseconds ran out first.
using DrainLogMessagesProc = HRESULT(__cdecl*)(DWORD milliseconds);
