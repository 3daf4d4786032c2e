/*
 * Loads the Winsock library at run time and binds its functions to member pointers, all of them or
 * none. The constructor loads, Startup must succeed before sockets are used, and the destructor
 * undoes the counted starts before it frees the library. Unload puts the handle, the pointers and
 * the loaded flag back to empty together.
 */
#include "foundation/SocketLibrary.h"

#include <cstdint>

#include "core/dll/ModuleFunction.h"

namespace {

template <class Function>
bool BindFunction(HMODULE library, const char* name, Function& slot) {
  slot = ModuleFunction<Function>(library, name);
  return slot != nullptr;
}

// A module handle of 32 or less is a failure code of the old loaders.
bool IsLoadFailure(HMODULE library) {
  return reinterpret_cast<uintptr_t>(library) <= 32;
}

}  // namespace

SocketLibrary::SocketLibrary() {
  Load();
}

SocketLibrary::~SocketLibrary() {
  // Cleanup has to come first, because Unload clears the pointer it is called through.
  for (; starts_ > 0 && _taWSACleanup; --starts_) _taWSACleanup();
  Unload();
}

void SocketLibrary::ClearFunctions() {
#define KSO_SOCKET_CLEAR(name) _ta##name = nullptr;
  KSO_SOCKET_FUNCTIONS(KSO_SOCKET_CLEAR)
#undef KSO_SOCKET_CLEAR
}

bool SocketLibrary::BindAll() {
  bool all = true;
// The binding stands left of && so that it runs for each name even after one has failed.
#define KSO_SOCKET_BIND(name) all = BindFunction(library_, #name, _ta##name) && all;
  KSO_SOCKET_FUNCTIONS(KSO_SOCKET_BIND)
#undef KSO_SOCKET_BIND
  return all;
}

int SocketLibrary::Load() {
  if (library_ && loaded_) return 1;
  Unload();
  library_ = LoadLibraryA("WS2_32.DLL");
  if (IsLoadFailure(library_)) library_ = LoadLibraryA("WSOCK32.DLL");
  // A failure code must not reach FreeLibrary, so the handle is set to null here and not through
  // Unload.
  if (IsLoadFailure(library_)) {
    library_ = nullptr;
    ClearFunctions();
    loaded_ = 0;
    return 0;
  }
  if (BindAll()) {
    loaded_ = 1;
  } else {
    Unload();
  }
  return loaded_;
}

int SocketLibrary::Startup() {
  if (!library_ || !_taWSAStartup) {
    OutputDebugStringA("sock(251): assertion failed: m_hLib && _taWSAStartup\n");
    return 0;
  }
  WSADATA data{};
  // 0x0101 asks for Winsock 1.1. A library that settles on another version is released again, and
  // only accepted starts are counted.
  if (_taWSAStartup(0x0101, &data) == 0 && LOBYTE(data.wVersion) == 1 && HIBYTE(data.wVersion) == 1) {
    version_ = data.wHighVersion;
    ++starts_;
    return 1;
  }
  if (_taWSACleanup) _taWSACleanup();
  return 0;
}

void SocketLibrary::Unload() {
  if (library_) FreeLibrary(library_);
  library_ = nullptr;
  ClearFunctions();
  loaded_ = 0;
}
