#include "foundation/Thread.h"

#include "foundation/LogBinding.h"

Thread::~Thread() {
  if (handle_ && GetCurrentThreadId() != id_) Thread::Wait();
}

bool Thread::Start(LPTHREAD_START_ROUTINE routine, void* argument, bool detached) {
  // A second start would lose the only handle of the running thread.
  if (handle_) return false;
  handle_ = CreateThread(nullptr, 0, routine, argument, 0, &id_);
  if (!handle_) return false;
  if (detached) {
    CloseHandle(handle_);
    handle_ = nullptr;
  }
  return true;
}

int Thread::Wait() {
  if (!handle_) return -1;
  WaitForSingleObject(handle_, INFINITE);
  DWORD code = 0;
  const bool read = GetExitCodeThread(handle_, &code) != FALSE;
  CloseHandle(handle_);
  handle_ = nullptr;
  return read ? static_cast<int>(code) : -1;
}

bool Thread::Terminate() {
  if (!handle_) return false;
  TerminateThread(handle_, 0);
  CloseHandle(handle_);
  handle_ = nullptr;
  return true;
}

bool LoggedThread::Start(LPTHREAD_START_ROUTINE routine, void* argument, bool detached) {
  Thread::Start(routine, argument, detached);
  RegisterLogThread(GetCurrentThreadId(), GetThreadId());
  return HasHandle();
}

int LoggedThread::Wait() {
  const int code = Thread::Wait();
  UnregisterLogThread(GetThreadId());
  return code;
}

bool LoggedThread::Terminate() {
  const bool ended = Thread::Terminate();
  UnregisterLogThread(GetThreadId());
  return ended;
}
