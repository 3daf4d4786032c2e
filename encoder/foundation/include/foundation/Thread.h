#pragma once
// One Win32 thread: started, waited for or terminated by its single owner.
// Destroying the object from another thread waits for the thread to end.
// The thread keeps the module that started it loaded until it has ended, also
// when the module's host frees it meanwhile; a thread ended by force never
// gives that reference back, and its module stays loaded.
#include <windows.h>

#include <functional>

class Thread {
 public:
  Thread() = default;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  // Waits for the thread unless called on the thread itself, which leaves
  // the handle open. A logged thread is not withdrawn here.
  virtual ~Thread();

  // Creates the thread at once. A detached thread's handle is closed at once.
  // False when the thread cannot be created or a handle is still held.
  virtual bool Start(LPTHREAD_START_ROUTINE routine, void* argument, bool detached);
  // Waits without limit and lets go of the handle: the exit code, or -1 when
  // no handle is held or the code cannot be read.
  virtual int Wait();
  // Ends the thread by force and lets go of the handle; false when none is held.
  virtual bool Terminate();

  bool HasHandle() const { return handle_ != nullptr; }
  // The id creation reported; kept after the handle is let go.
  DWORD GetThreadId() const { return id_; }

 protected:
  // Start's work; `beforeRun`, when given, is called with the new thread's
  // id before the thread runs (it is created suspended until then).
  bool Create(LPTHREAD_START_ROUTINE routine, void* argument, bool detached,
              const std::function<void(DWORD)>& beforeRun);

 private:
  HANDLE handle_ = nullptr;
  DWORD id_ = 0;
};

// A thread announced to the log system (as a child of the starting thread)
// and withdrawn again when waited for or terminated.
class LoggedThread : public Thread {
 public:
  // True when a handle is now held (false for a detached start).
  bool Start(LPTHREAD_START_ROUTINE routine, void* argument, bool detached) override;
  int Wait() override;
  bool Terminate() override;
};
