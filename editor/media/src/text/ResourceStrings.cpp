/*
 * Loads message texts by id through a string manager created by a DLL, which is itself loaded when
 * first needed. The functions share one state; adding a module, setting the default and loading a
 * text each try InitResourceStrings first, which returns at once when there is a manager and tries
 * again when an earlier attempt failed.
 */
#include "media/ResourceStrings.h"

#include <cstring>
#include <memory>
#include <string>

#include "media/DllAccess.h"
#include "resstrings/StringManagerFace.h"

namespace editor {

namespace {

constexpr unsigned kCommonDllType = 4;

struct ResourceStringState {
  std::unique_ptr<DllLoader> loader;
  IQVStringManager* manager = nullptr;
  HMODULE firstModule = nullptr;
  unsigned short defaultModule = 0;
  bool hasDefault = false;
};

ResourceStringState& State() {
  static ResourceStringState state;
  return state;
}

// The running program's folder with its trailing '\'.
std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A length of MAX_PATH means the path was cut off, so it is treated as unknown and the folder
  // comes out empty.
  std::string folder(path, length < MAX_PATH ? length : 0);
  const auto slash = folder.find_last_of('\\');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

}  // namespace

// The high 16 bits of an id name the module and the low 16 the string. With default module 5,
// 0x00000012 becomes 0x00050012; 0xFFFF0012 asks for no module and becomes 0x12; 0x00030012 stays
// as it is.
unsigned CompleteStringId(unsigned id) {
  const unsigned module = id >> 16;
  const unsigned number = id & 0xFFFF;
  if (module == 0xFFFF) return number;
  if (module == 0) {
    const ResourceStringState& state = State();
    return (state.hasDefault ? static_cast<unsigned>(state.defaultModule) << 16 : 0u) | number;
  }
  return id;
}

void InitResourceStrings(const char* path) {
  ResourceStringState& state = State();
  if (state.manager != nullptr) return;
  char name[MAX_PATH] = {};
  if (path != nullptr) {
    // The array starts zeroed and its last byte is never copied to, so a long path is cut but
    // still terminated.
    std::strncpy(name, path, sizeof name - 1);
  } else {
    std::size_t size = sizeof name;
    DllLoader::CreateDllName("qvrs", name, size);
  }
  auto loader = std::make_unique<DllLoader>();
  if (loader->Open(name, kCommonDllType) != DllLoader::kNoError) {
    // The second attempt uses a fresh loader and looks in the program's own folder.
    loader = std::make_unique<DllLoader>();
    if (loader->Open((ProgramFolder() + name).c_str(), 0) != DllLoader::kNoError) return;
  }
  const auto create = reinterpret_cast<QVCreateInstanceProc>(loader->GetSymbol("QVCreateInstance"));
  if (create == nullptr || FAILED(create(&state.manager))) {
    state.manager = nullptr;
    return;
  }
  // Kept only on success; on the returns above the local loader is destroyed. The manager's code
  // lies in this DLL, so the loader has to stay as long as the manager.
  state.loader = std::move(loader);
}

void AddStringModule(HMODULE module, unsigned short number) {
  InitResourceStrings();
  ResourceStringState& state = State();
  if (state.manager == nullptr) return;
  state.manager->AddModule(module, number);
  if (state.firstModule == nullptr) state.firstModule = module;
}

void SetDefaultStringModule(unsigned short number) {
  InitResourceStrings();
  ResourceStringState& state = State();
  state.defaultModule = number;
  state.hasDefault = true;
}

int LoadResString(unsigned id, char* buffer, int size) {
  InitResourceStrings();
  ResourceStringState& state = State();
  if (state.manager == nullptr) return 0;
  return state.manager->LoadText(CompleteStringId(id), buffer, size);
}

void ShutdownResourceStrings() {
  ResourceStringState& state = State();
  if (state.manager != nullptr) {
    if (state.firstModule != nullptr) state.manager->RemoveModule(state.firstModule);
    // Someone else still holds a manager: its code must stay mapped after the
    // loader goes, so the DLL keeps one load of its own.
    if (state.manager->Release() != 0) LoadLibraryA(state.loader->GetFileName());
    state.manager = nullptr;
    state.firstModule = nullptr;
  }
  // Comes after the manager's Release, which still runs code inside the DLL.
  state.loader.reset();
}

}  // namespace editor
