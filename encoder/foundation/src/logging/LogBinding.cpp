#include "foundation/LogBinding.h"

#include <atomic>
#include <cstdarg>

#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"
#include "encoder/LogSystemFaces.h"
#include "foundation/HandleOwner.h"

namespace {

template <class Interface>
void Drop(std::atomic<Interface*>& face) {
  if (Interface* old = face.exchange(nullptr)) old->Release();
}

struct LogBindingState {
  DllLoader loader;
  std::atomic<ILogWriter*> writer{nullptr};
  std::atomic<ILogSystem*> system{nullptr};
  std::atomic<ILogContext*> context{nullptr};
  HandleOwner mutex{CreateMutexA(nullptr, FALSE, nullptr)};
  std::atomic<bool> attempted{false};
};

// Never destroyed: a DLL that links this library runs its static destructors
// at process detach under the loader lock, where FreeLibrary must not be
// called and the log system's DLL may already be gone. What the process still
// holds at exit goes with it; an owner that unloads earlier calls
// ShutdownLogSystem first. Made on first use, so that a log call from
// another file's static initialiser finds it.
LogBindingState& State() {
  static LogBindingState* const state = new LogBindingState;
  return *state;
}

using GetLogSystemProc = HRESULT(__cdecl*)(ILogSystem** system);

void Bind(LogBindingState& state) {
  ILogSystem* system = nullptr;
  if (state.loader.Open("eqlo3290.dll", DT_EncSDK) != DllLoader::kNoError) return;
  auto entry = reinterpret_cast<GetLogSystemProc>(state.loader.GetSymbol("KSOGetLogSystemInterface"));
  if (!entry) return;
  entry(&system);
  if (!system) return;
  state.system.store(system);

  ILogContext* context = nullptr;
  system->QueryInterface(IID_ILogContext, reinterpret_cast<void**>(&context));
  state.context.store(context);

  IUnknown* source = nullptr;
  if (SUCCEEDED(system->GetWriterSource(&source)) && source) {
    ILogWriter* writer = nullptr;
    source->QueryInterface(IID_ILogWriter, reinterpret_cast<void**>(&writer));
    state.writer.store(writer);
    source->Release();
  }
}

ILogContext* BoundContext() {
  ILogContext* context = State().context.load();
  if (!context) {
    BindLogSystem();
    context = State().context.load();
  }
  return context;
}

}  // namespace

void BindLogSystem() {
  LogBindingState& state = State();
  WaitForSingleObject(state.mutex.Get(), INFINITE);
  if (!state.system.load()) Bind(state);
  // Marked only once the attempt is over: a message logged meanwhile on
  // another thread waits here for the binding instead of being dropped.
  state.attempted = true;
  ReleaseMutex(state.mutex.Get());
}

void ShutdownLogSystem() {
  LogBindingState& state = State();
  WaitForSingleObject(state.mutex.Get(), INFINITE);
  Drop(state.context);
  Drop(state.system);
  Drop(state.writer);
  state.loader.Close();
  state.attempted = false;
  ReleaseMutex(state.mutex.Get());
}

void SetLogLocation(const char* file, int line) {
  if (ILogContext* context = BoundContext()) context->SetLocation(file, line);
}

void LogMessage(unsigned long logClass, int area, const char* format, ...) {
  LogBindingState& state = State();
  if (!state.attempted) BindLogSystem();
  ILogWriter* writer = state.writer.load();
  if (!writer) return;
  va_list arguments;
  va_start(arguments, format);
  writer->WriteMessage("Morvane", logClass, area, -1, format, arguments);
  va_end(arguments);
}

void RegisterLogThread(DWORD parentThreadId, DWORD threadId) {
  if (ILogContext* context = BoundContext()) context->RegisterThread(parentThreadId, threadId);
}

void NameLogThread(const char* name, DWORD threadId) {
  if (ILogContext* context = BoundContext()) context->NameThread(threadId, name);
}

HRESULT UnregisterLogThread(DWORD threadId) {
  ILogContext* context = BoundContext();
  return context ? context->UnregisterThread(threadId) : S_FALSE;
}
