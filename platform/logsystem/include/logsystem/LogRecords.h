#pragma once
// The log-system stand-in's store, read back by tests through its export
// GetLogRecords (which, unlike KSOGetLogSystemInterface, binds nothing).
#include <unknwn.h>

#include <cstddef>

#include "core/com/Guid.h"

// The stand-in's bounds. A writer that finds the observers' queue holding
// kLogQueueByteBound bytes of texts waits at most kLogFullWaitMilliseconds
// for room, then its message is dropped (and counted, and a line saying how
// many were dropped reaches the observers once there is room). Each process
// writes at most kLogFileByteBound bytes to its log file, and a process
// that starts keeps its own and the kLogFilesKept - 1 newest other files.
inline constexpr size_t kLogQueueByteBound = 16 << 20;
inline constexpr DWORD kLogFullWaitMilliseconds = 2000;
inline constexpr ULONGLONG kLogFileByteBound = 4 << 20;
inline constexpr int kLogFilesKept = 8;

OSTREL_GUID(IID_ILogRecords, 0xa92868bf, 0x5174, 0x493c, 0xba, 0xd5, 0x35, 0xaa, 0xaa, 0x40, 0x40, 0x1f);

// One stored message; texts longer than their field are cut (a message's
// text ends with " [cut]" then), in the log file as in the store.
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
  // The file every message is written to, one line each, until the file
  // holds kLogFileByteBound bytes.
  virtual HRESULT STDMETHODCALLTYPE GetLogFilePath(char* path, ULONG size) = 0;
};

OSTREL_INTERFACE_ID(ILogRecords, IID_ILogRecords);

using GetLogRecordsProc = HRESULT(__cdecl*)(ILogRecords** records);
// Hands a message to the observers as the log system would, every field given.
using InjectLogMessageProc = HRESULT(__cdecl*)(const char* source, unsigned long level, long area,
                                               const char* areaName, long time, const char* text, const char* job);
// S_OK once every message submitted so far reached the observers, and the
// line that counts those dropped, when some were; E_FAIL
// when the milliseconds ran out first.
using DrainLogMessagesProc = HRESULT(__cdecl*)(DWORD milliseconds);
// S_OK once at least `count` writers wait in line for room in the
// observers' queue; E_FAIL when the milliseconds ran out first.
using WaitForWaitingLogWritersProc = HRESULT(__cdecl*)(ULONG count, DWORD milliseconds);
// How long a writer that joins that line from now on waits for room
// (INFINITE: until it has room); returns the wait it replaces. For the
// tests whose steps take longer than kLogFullWaitMilliseconds on a loaded
// machine.
using SetLogFullWaitProc = DWORD(__cdecl*)(DWORD milliseconds);
// What the writers that waited in that line met, since the process started.
struct LogWriterWaits {
  ULONG waited;            // writers that joined the line
  ULONG ranOut;            // of them, whose wait ran out (their message dropped)
  ULONG wokenWithoutRoom;  // wakes of a waiting writer that found no room taken for it
};
using CountLogWriterWaitsProc = void(__cdecl*)(LogWriterWaits* waits);
