#include "foundation/Thread.h"

#include "foundation/LogBinding.h"

Thread::~Thread() {
  if (handle_ && GetCurrentThreadId() != id_) Thread::Wait();
}

bool Thread::Start(LPTHREAD_START_ROUTINE routine, void* argument, bool detached) {
  return Create(routine, argument, detached, nullptr);
}

bool Thread::Create(LPTHREAD_START_ROUTINE routine, void* argument, bool detached,
                    const std::function<void(DWORD)>& beforeRun) {
  // A second start would lose the only handle of the running thread.
  if (handle_) return false;
  handle_ = CreateThread(nullptr, 0, routine, argument, beforeRun ? CREATE_SUSPENDED : 0, &id_);
  if (!handle_) return false;
  if (beforeRun) {
    beforeRun(id_);
    ResumeThread(handle_);
  }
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
  // The new thread may log at once: it is registered before it runs, else its
  // first lines would reach the log without their parent thread.
  const DWORD starter = GetCurrentThreadId();
  bool registered = false;
  Create(routine, argument, detached, [&](DWORD id) {
    RegisterLogThread(starter, id);
    registered = true;
  });
  // A start that made no thread is registered all the same, as callers expect.
  if (!registered) RegisterLogThread(starter, GetThreadId());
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
