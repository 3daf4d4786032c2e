#pragma once
// The process-wide binding to the outside log system (eqlo3290.dll in the
// DT_EncSDK folder), loaded on first use. Without it every call does nothing.
// A log site calls SetLogLocation and then LogMessage on the same thread.
#include <windows.h>

#include <cstdio>

// Message classes: the group of set bits names the class, bits 0-3 a sub-level.
enum LogClass : unsigned long {
  kLogDiagnostic = 0xF0,
  kLogDiagnostic1 = 0xF1,
  kLogDiagnostic2 = 0xF2,
  kLogInformational = 0x7F000000,
  kLogWarning = 0xFF0000,
  kLogWarning1 = 0xFF0001,
  kLogError = 0xFF00,
  kLogError1 = 0xFF01,
};

// The functional area of every message of the encoder UI.
inline constexpr int kLogAreaEncoderUI = 9;

// Binds once; later calls return at once while a binding is held.
void BindLogSystem();

// Releases the log system and frees its DLL; the next log call binds again.
// For an owner that unloads before the process ends (a DLL at its own
// shutdown, not at process detach), once no thread of it logs any more.
// Without it the binding is kept until the process ends.
void ShutdownLogSystem();

// The source file (without folder) and line of the message this thread logs next.
void SetLogLocation(const char* file, int line);

// Formats and hands one message to the log system; dropped when none is bound.
void LogMessage(unsigned long logClass, int area, const char* format, ...)
    __attribute__((format(__MINGW_PRINTF_FORMAT, 3, 4)));

void RegisterLogThread(DWORD parentThreadId, DWORD threadId);
// The name the log system shows for the thread's lines from now on.
void NameLogThread(const char* name, DWORD threadId);
HRESULT UnregisterLogThread(DWORD threadId);

// Both calls of one log site, with the given source name and this line.
#define KSO_LOG_FROM(source, logClass, ...)               \
  do {                                                    \
    SetLogLocation(source, __LINE__);                     \
    LogMessage(logClass, kLogAreaEncoderUI, __VA_ARGS__); \
  } while (0)

// A log site named after its own file.
#define KSO_LOG(logClass, ...) KSO_LOG_FROM(__FILE_NAME__, logClass, __VA_ARGS__)
