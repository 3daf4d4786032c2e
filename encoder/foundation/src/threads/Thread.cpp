#include "foundation/Thread.h"

#include "foundation/LogBinding.h"

namespace {

// What the new thread runs, and the module reference it gives back at its end.
struct ThreadStart {
  LPTHREAD_START_ROUTINE routine;
  void* argument;
  HMODULE module;
};

// Every thread's first and last code. A DLL may do the last release of its
// objects on one of its own threads, and its host may free it as soon as
// that count is 0, while the thread still has DLL code to run (the rest of
// the release, its return). The reference taken at creation keeps the DLL
// mapped until the thread has left it: FreeLibraryAndExitThread gives it
// back from the system's code, so no code of the module runs after it.
DWORD WINAPI RunHoldingModule(void* argument) {
  const ThreadStart start = *static_cast<ThreadStart*>(argument);
  delete static_cast<ThreadStart*>(argument);
  FreeLibraryAndExitThread(start.module, start.routine(start.argument));
}

// A reference on the module this code is linked into, which, as this is a
// static library, is the module of every routine started through it.
HMODULE HoldThisModule() {
  HMODULE module = nullptr;
  return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(&RunHoldingModule), &module)
             ? module
             : nullptr;
}

}  // namespace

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
  const HMODULE module = HoldThisModule();
  if (!module) return false;
  auto* start = new ThreadStart{routine, argument, module};
  handle_ = CreateThread(nullptr, 0, &RunHoldingModule, start, beforeRun ? CREATE_SUSPENDED : 0, &id_);
  if (!handle_) {
    delete start;
    FreeLibrary(module);
    return false;
  }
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
