#include "foundation/LogBinding.h"

#include <atomic>
#include <cstdarg>

#include "core/DllAccessPath.h"
#include "core/DllLoader.h"
#include "encoder/LogSystem.h"
#include "foundation/HandleOwner.h"

namespace {

// Built in this order and torn down in the reverse one: the mutex goes first,
// then the interfaces are released, and only then is the DLL freed.
struct LogBindingState {
  DllLoader loader;
  struct Interfaces {
    std::atomic<ILogWriter*> writer{nullptr};
    std::atomic<ILogSystem*> system{nullptr};
    std::atomic<ILogContext*> context{nullptr};
    ~Interfaces() {
      Drop(context);
      Drop(system);
      Drop(writer);
    }
  } faces;
  HandleOwner mutex{CreateMutexA(nullptr, FALSE, nullptr)};
  std::atomic<bool> attempted{false};

  template <class Interface>
  static void Drop(std::atomic<Interface*>& face) {
    if (Interface* old = face.exchange(nullptr)) old->Release();
  }
} state;

using GetLogSystemProc = HRESULT(__cdecl*)(ILogSystem** system);

void Bind() {
  ILogSystem* system = nullptr;
  if (state.loader.Open("eqlo3290.dll", DT_EncSDK) != DllLoader::kNoError) return;
  auto entry = reinterpret_cast<GetLogSystemProc>(state.loader.GetSymbol("KSOGetLogSystemInterface"));
  if (!entry) return;
  entry(&system);
  if (!system) return;
  state.faces.system.store(system);

  ILogContext* context = nullptr;
  system->QueryInterface(IID_ILogContext, reinterpret_cast<void**>(&context));
  state.faces.context.store(context);

  IUnknown* source = nullptr;
  if (SUCCEEDED(system->GetWriterSource(&source)) && source) {
    ILogWriter* writer = nullptr;
    source->QueryInterface(IID_ILogWriter, reinterpret_cast<void**>(&writer));
    state.faces.writer.store(writer);
    source->Release();
  }
}

ILogContext* BoundContext() {
  ILogContext* context = state.faces.context.load();
  if (!context) {
    BindLogSystem();
    context = state.faces.context.load();
  }
  return context;
}

}  // namespace

void BindLogSystem() {
  WaitForSingleObject(state.mutex.Get(), INFINITE);
  if (!state.faces.system.load()) Bind();
  // Marked only once the attempt is over: a message logged meanwhile on
  // another thread waits here for the binding instead of being dropped.
  state.attempted = true;
  ReleaseMutex(state.mutex.Get());
}

void SetLogLocation(const char* file, int line) {
  if (ILogContext* context = BoundContext()) context->SetLocation(file, line);
}

void LogMessage(unsigned long logClass, int area, const char* format, ...) {
  if (!state.attempted) BindLogSystem();
  ILogWriter* writer = state.faces.writer.load();
  if (!writer) return;
  va_list arguments;
  va_start(arguments, format);
  writer->WriteMessage("Morvane", logClass, area, -1, format, arguments);
  va_end(arguments);
}

void RegisterLogThread(DWORD parentThreadId, DWORD threadId) {
  if (ILogContext* context = BoundContext()) context->RegisterThread(parentThreadId, threadId);
}

HRESULT UnregisterLogThread(DWORD threadId) {
  ILogContext* context = BoundContext();
  return context ? context->UnregisterThread(threadId) : S_FALSE;
}
